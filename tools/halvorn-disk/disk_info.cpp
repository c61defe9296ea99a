#include "disk_info.h"

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/escaped_bytes.h"
#include "data/game_data.h"

namespace halvorn::disk {

namespace {

// Text from the disk with every byte outside printable ASCII, and every backslash, shown as
// \xNN, so that a damaged disk cannot send control sequences to the terminal.
std::string Printable(std::string_view text) {
  return EscapedBytes(text, KeptBytes::Printable);
}

// Units that exist: in the game from the start or arriving later, as opposed to empty slots.
int CountUnits(const std::vector<data::Unit>& side) {
  int count = 0;
  for (const auto& unit : side) count += unit.IsInGame || unit.MenCount > 0 || unit.TankCount > 0;
  return count;
}

std::string ScenarioLine(size_t number, const data::Scenario& s) {
  return fmt::format(
      "scenario {}: \"{}\" prefix {}, starts {:02}:{:02} day {} month {} year {}, weather {}, "
      "supply {}/{}, area x {}-{} y {}-{}",
      number, Printable(s.Name), Printable(s.FilePrefix), s.StartHour, s.StartMinute,
      s.StartDay + 1, s.StartMonth + 1, s.StartYear, s.StartWeather, s.StartSupplyLevels[0],
      s.StartSupplyLevels[1], s.MinX, s.MaxX, s.MinY, s.MaxY);
}

std::string LoadLine(size_t number, const data::Scenario& s,
                     const Result<data::ScenarioData>& loaded) {
  std::string head = fmt::format("scenario {} {}: ", number, Printable(s.FilePrefix));
  if (!loaded) return head + "error: " + Printable(loaded.error().message);
  std::string variants;
  for (const auto& v : loaded->Variants) {
    variants += fmt::format("{}\"{}\" {} days", variants.empty() ? "" : ", ", Printable(v.Name),
                            v.LengthInDays);
  }
  return head + fmt::format("ok, {} variants ({}), units {}/{}, {} cities", loaded->Variants.size(),
                            variants, CountUnits(loaded->Units[data::kSide0]),
                            CountUnits(loaded->Units[data::kSide1]), loaded->Terrain.Cities.size());
}

}  // namespace

Result<void> PrintInfo(const atr::FileSystem& disk, std::FILE* out) {
  auto game = TRY(data::LoadGameData(disk));
  std::string text = fmt::format("game {}\n", game.Game);
  for (size_t i = 0; i < game.Scenarios.size(); ++i) {
    text += ScenarioLine(i, game.Scenarios[i]) + "\n";
  }
  for (size_t i = 0; i < game.Scenarios.size(); ++i) {
    const auto& scenario = game.Scenarios[i];
    text +=
        LoadLine(i, scenario, data::LoadPlayableScenario(disk, game, scenario.FilePrefix)) + "\n";
  }
  if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0) {
    return Errorf("cannot write output");
  }
  return {};
}

}  // namespace halvorn::disk
