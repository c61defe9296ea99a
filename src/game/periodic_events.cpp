/*
 * Runs the hourly, half-daily and daily changes of a game: supply use, resupply, reinforcements,
 * replacements, weather and rule patches. every12Hours is reached from everyHour at noon and from
 * everyDay once a day. A false result means that an exchange or a supply run was cut short, and it
 * is passed up at once without doing the remaining steps. All random draws come from the shared
 * rand, so changing the order of draws or loops changes the course of a game.
 */
#include "data/game_rules.h"
#include "data/numeric.h"
#include "game/game_state.h"

namespace halvorn::game {

using data::Rand;

bool GameState::everyHour() {
  updateNight();
  if (hour == 12 && !every12Hours()) return false;
  // One draw decides for all units of both sides. An AvgDailySupplyUse of 6 gives 6 chances in 24
  // each hour, about 6 points a day per unit.
  if (Rand(rand, 24) < scenarioData->AvgDailySupplyUse) {
    for (data::Side side : data::kSides) {
      for (data::Unit& unit : (*units)[side]) {
        if (unit.IsInGame && scenarioData->UnitUsesSupplies[static_cast<size_t>(unit.Type)] &&
            unit.SupplyLevel > 0) {
          unit.SupplyLevel -= 1;
        }
      }
    }
  }
  return true;
}

bool GameState::every12Hours() {
  for (data::Side side : data::kSides) {
    // Added on every run, though supplies are handed out on only one of the two: a rate of 10
    // brings 40 points a day.
    supplyLevels[side.Index()] += 2 * scenarioData->ResupplyRate[side.Index()];
  }
  HideAllUnits();
  // Supply is distributed once a day: at midnight, or at noon where the game's rules say so.
  const bool resupply = data::GameRulesOf(game).suppliesAtNoon ? !isNight : isNight;
  if (resupply && !handOver(sim::SupplyDistributionStart{})) return false;

  std::array<bool, 2> reinforcements = {};
  // The unit lists keep their storage for the whole game (a load writes into it), so a unit's
  // reference stays valid across the messages of its supply run.
  for (data::Side side : data::kSides) {
    for (data::Unit& unit : (*units)[side]) {
      if (unit.IsInGame) {
        // Without a supply run, units in the game are skipped, but waiting units still count down.
        if (!resupply) continue;
        // Stays alive until the resupplied unit is stored back into the lists at the end of this
        // block.
        HoldingCopies holding(*this);
        auto resupplied = ai.ResupplyUnit(unit, supplyLevels, sync);
        if (!resupplied) return false;
        ai.storeUnit(*resupplied);
      } else if (unit.HalfDaysUntilAppear > 0 && --unit.HalfDaysUntilAppear == 0) {
        const bool occupied = units->IsUnitAt(unit.XY);
        // An InvAppearProbability of 4 means one chance in 4 per try, and 0 means certain. No
        // number is drawn for 0 or for an occupied hex.
        const bool shouldSpawnUnit = !occupied && (unit.InvAppearProbability == 0 ||
                                                   Rand(rand, unit.InvAppearProbability) == 0);
        const data::City* city = terrain->FindCityAt(unit.XY);
        const bool blocked = city && city->Owner != unit.Side;
        if (shouldSpawnUnit && !blocked) {
          unit.IsInGame = true;
          ai.places.Sync();
          reinforcements[side.Index()] = true;
        } else {
          // Tries again in half a day. Left at 0, the counter would fail the test above and the
          // unit would never appear.
          unit.HalfDaysUntilAppear = 1;
        }
      }
    }
  }

  for (data::Side side : data::kSides) {
    const int64_t menRate = scenarioData->MenReplacementRate[side.Index()];
    const int64_t tankRate = scenarioData->TankReplacementRate[side.Index()];
    for (data::Unit& unit : (*units)[side]) {
      if (!unit.HasSupplyLine) continue;
      const size_t type = static_cast<size_t>(unit.Type);
      // Strengths are bytes, as on the disk and in a save.
      if (unit.MenCount < scenarioData->MenCountLimit[type] && menRate + 32 > 0) {
        // A rate of 40 draws from 0 to 71 and so adds 0, 1 or 2 men; a rate of 0 adds none. The
        // limit is tested before the addition, so the result may pass it.
        unit.MenCount = data::Clamp(unit.MenCount + Rand(rand, menRate + 32) / 32, 0, 255);
      }
      if (unit.TankCount < scenarioData->TankCountLimit[type] && tankRate + 32 > 0) {
        unit.TankCount = data::Clamp(unit.TankCount + Rand(rand, tankRate + 32) / 32, 0, 255);
      }
    }
  }
  ShowAllVisibleUnits();
  if (resupply && !handOver(sim::SupplyDistributionEnd{})) return false;
  if (reinforcements[0] || reinforcements[1]) {
    return handOver(sim::Reinforcements{reinforcements});
  }
  return true;
}

bool GameState::everyDay() {
  daysElapsed += 1;
  int64_t numActiveUnits = 0;
  sim::FlashbackUnits today;
  for (data::Side side : data::kSides) {
    for (const data::Unit& unit : (*units)[side]) {
      if (unit.IsInGame || !unit.HasSupplyLine) numActiveUnits += 1;
      if (unit.IsInGame) today.push_back({unit.XY, unit.ColorPalette, unit.Type});
    }
  }
  // With 32 updates and 40 active units this gives 32 * 40 / 128 + 1 = 11; the 1 keeps the number
  // above zero when few units are active.
  numUnitsToUpdatePerTimeIncrement =
      scenarioData->UnitUpdatesPerTimeIncrement * numActiveUnits / 128 + 1;
  // Stored before every12Hours runs, so units that appear in that run are first seen in the next
  // day's entry.
  flashback.push_back(std::move(today));

  const int64_t rnd = Rand(rand, 256);
  if (rnd < 140) {
    // Each quarter of the year has four entries: month 7 with a draw of 80 picks 2 + 2 * 4 = 10.
    // Draws of 140 and more keep the weather as it is.
    weather = scenarioData->PossibleWeather[static_cast<size_t>(rnd / 35 + (month / 3) * 4)];
  }
  if (!handOver(sim::WeatherForecast{weather}) || !every12Hours()) return false;

  for (const data::DataUpdate& patch : scenarioData->DataUpdates) {
    if (patch.Day == daysElapsed) scenarioData->UpdateData(patch.Offset, patch.Value);
  }
  if (!handOver(sim::DailyUpdate{SelectedVariant().LengthInDays - daysElapsed + 1, supplyLevels})) {
    return false;
  }
  ai.update.reset();
  return true;
}

void GameState::patchRulesUpToToday() {
  // Needs daysElapsed to be loaded already. Patches are replayed day by day, so the latest one to
  // an offset wins, as it did in play.
  scenarioData->MoveSpeedPerTerrainTypeAndUnit = startingMoveSpeeds;
  for (int64_t today = 1; today <= daysElapsed; ++today) {
    for (const data::DataUpdate& patch : scenarioData->DataUpdates) {
      if (patch.Day == today) scenarioData->UpdateData(patch.Offset, patch.Value);
    }
  }
}

}  // namespace halvorn::game
