/*
 * Tests a game's state against its rules and reports the first breach as a sentence. The clock
 * comes first, then each side's score, supplies and units, then the verdict; BrokenUnitInvariant
 * handles the rules of a single unit. The first failure returns at once, so one message may hide
 * others. Nothing is changed, and the caller supplies the earlier score that losses are compared
 * with.
 */
#include "game/invariants.h"

#include <fmt/format.h>

#include "data/numeric.h"

namespace halvorn::game {

namespace {

std::optional<std::string> BrokenUnitInvariant(const data::Unit& unit, const data::Map& map) {
  const std::string name = unit.FullName();
  // The check uses map coordinates converted from XY, but the message gives the unit's own
  // unconverted XY.
  if (!map.AreCoordsValid(data::ToMapCoords(unit.XY))) {
    return fmt::format("{} stands off the map at {},{}", name, unit.XY.X, unit.XY.Y);
  }
  if (unit.MenCount < 0 || unit.TankCount < 0) {
    return fmt::format("{} has {} men and {} tanks", name, unit.MenCount, unit.TankCount);
  }
  if (unit.SupplyLevel < 0) return fmt::format("{} has supply {}", name, unit.SupplyLevel);
  // The upper bound is exclusive here and in the other range checks: fatigue 255 passes, 256
  // fails.
  if (!data::InRange(unit.Fatigue, 0, 256)) {
    return fmt::format("{} has fatigue {}", name, unit.Fatigue);
  }
  if (unit.Morale < 0) return fmt::format("{} has morale {}", name, unit.Morale);
  if (!data::InRange(unit.Formation, 0, 8) || !data::InRange(unit.TargetFormation, 0, 8)) {
    return fmt::format("{} has formation {} and target formation {}", name, unit.Formation,
                       unit.TargetFormation);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BrokenInvariant(const GameState& game, const data::Map& map,
                                           const sim::Score& before) {
  // Days run from 0 to 29 in every month. The message shows these raw counts, so its month and day
  // are one lower than in DateText.
  if (!data::InRange(game.Minute(), 0, 60) || !data::InRange(game.Hour(), 0, 24) ||
      !data::InRange(game.Day(), 0, 30) || !data::InRange(game.MonthIndex(), 0, 12)) {
    return fmt::format("the clock reads {}-{} {}:{}", game.MonthIndex(), game.Day(), game.Hour(),
                       game.Minute());
  }
  const sim::Score& score = game.Score();
  for (data::Side side : data::kSides) {
    const size_t s = side.Index();
    // Equal counts pass, since a side may lose nothing between two checks.
    if (score.MenLost[s] < before.MenLost[s] || score.TanksLost[s] < before.TanksLost[s]) {
      return fmt::format("side {}'s losses fell", side);
    }
    if (score.CriticalLocationsCaptured[s] < 0) {
      return fmt::format("side {} captured {} critical locations", side,
                         score.CriticalLocationsCaptured[s]);
    }
    if (game.SupplyLevels()[s] < 0) {
      return fmt::format("side {} has supply {}", side, game.SupplyLevels()[s]);
    }
    for (const data::Unit& unit : game.Units()[side]) {
      // A unit not in the game is spared the range checks, but its hex is still looked up below.
      if (unit.IsInGame) {
        if (auto broken = BrokenUnitInvariant(unit, map)) return broken;
      }
      // Who stands on each unit's hex, by the opponent's places and by the lists.
      const data::Unit* seen = game.Opponent().places.UnitOfSideAt(unit.XY, side);
      const data::Unit* listed = game.Units().UnitOfSideAt(unit.XY, side);
      // Pointers are compared, so both lookups must give the very same unit object, or both none.
      // The unit found need not be the one in the loop: a unit still waiting to appear may have
      // another on its hex.
      if (seen != listed) {
        return fmt::format("the opponent sees {} at {},{}, the lists {}",
                           seen ? seen->FullName() : "no unit", unit.XY.X, unit.XY.Y,
                           listed ? listed->FullName() : "no unit");
      }
    }
  }
  const sim::WinningSide winner = game.WinningSideAndAdvantage();
  if (!data::InRange(winner.advantage, 0, 5)) {
    return fmt::format("the verdict is side {} with advantage {}", winner.side, winner.advantage);
  }
  return std::nullopt;
}

}  // namespace halvorn::game
