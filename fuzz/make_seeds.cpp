// fuzz_seeds OUTDIR: writes the seed inputs of every harness, OUTDIR/HARNESS/NAME, from the
// open disks built from their sources, so that each harness starts from real files.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

#include "atr/disk_identity.h"
#include "base/host_file.h"
#include "data/game_data.h"
#include "data/packed.h"
#include "file_bundle.h"
#include "game/save_file.h"
#include "game/scenario_frame.h"
#include "open_disk.h"
#include "replay/replay_file.h"
#include "sim/fiber_message_sync.h"

namespace {

using namespace halvorn;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class SeedWriter {
 public:
  explicit SeedWriter(fs::path outdir) : outdir_(std::move(outdir)) {}

  void Write(const std::string& harness, const std::string& name, std::span<const uint8_t> bytes) {
    fs::create_directories(outdir_ / harness);
    if (auto written = WriteHostFile(outdir_ / harness / name, bytes); !written) {
      std::fprintf(stderr, "fuzz_seeds: %s\n", written.error().message.c_str());
      failed_ = true;
    }
  }
  bool Failed() const { return failed_; }

 private:
  fs::path outdir_;
  bool failed_ = false;
};

std::string Extension(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

Bytes Prefixed(uint8_t first, const Bytes& rest) {
  Bytes bytes(rest.size() + 1, first);
  std::copy(rest.begin(), rest.end(), bytes.begin() + 1);
  return bytes;
}

// A map, units or terrain file as its parser sees it: unpacked for game 2, else without the
// two bytes the reader skips.
Bytes Content(const Bytes& stored, data::Game game, size_t skipped) {
  if (game == 2) return data::UnpackFile(stored).value_or(Bytes{});
  return Bytes(stored.begin() + static_cast<std::ptrdiff_t>(std::min(skipped, stored.size())),
               stored.end());
}

// The seeds each file of a disk gives.
void WriteFileSeeds(SeedWriter& seeds, const testing::MemoryDisk& disk, data::Game game) {
  const std::string tag = std::to_string(game) + "-";
  std::vector<fuzz::NamedFile> bundle;
  for (const auto& [name, bytes] : disk.files) {
    bundle.emplace_back(name, bytes);
    const std::string ext = Extension(name);
    if (game == 2 && (name == "MERIDOX.MAP" || ext == "TER" || ext == "UNI")) {
      seeds.Write("packed", tag + name, bytes);
    }
    if (ext == "SCN") seeds.Write("scn", tag + name, bytes);
    if (ext == "GEN") seeds.Write("gen", tag + name, bytes);
    if (ext == "DTA" && name != "GENERIC.DTA" && name != "HEXES.DTA") {
      seeds.Write("dta", tag + name, bytes);
    }
    if (ext == "VAR") seeds.Write("var", tag + name, bytes);
    if (ext == "UNI") seeds.Write("uni", tag + name, Content(bytes, game, 2));
    if (ext == "TER") seeds.Write("ter", tag + name, Content(bytes, game, 0));
    if (name == "MERIDOX.MAP") seeds.Write("map", tag + name, Content(bytes, game, 2));
    if (name == "GENERIC.DTA") {
      seeds.Write("generic", tag + name, Prefixed(static_cast<uint8_t>(game), bytes));
    }
    if (name == "HEXES.DTA") seeds.Write("hexes", tag + name, bytes);
    if (name == "WAR.PIC") seeds.Write("warpic", tag + name, bytes);
    const std::array<std::string, 3> fonts = {"MERIDOXI.FNT", "MERIDOXS.FNT", "FLAG.FNT"};
    for (size_t which = 0; which < fonts.size(); ++which) {
      if (name == fonts[which]) {
        seeds.Write("fonts", tag + name, Prefixed(static_cast<uint8_t>(which), bytes));
      }
    }
  }
  seeds.Write("game_data", tag + "disk", fuzz::BundleFiles(bundle));
}

// The disk as an image, and a save of every scenario and variant as the game starts.
bool WriteDiskSeeds(SeedWriter& seeds, const testing::MemoryDisk& disk, data::Game game) {
  const std::string tag = std::to_string(game) + "-";
  atr::Dos2ImageBuilder image;
  for (const auto& [name, bytes] : disk.files) {
    if (!image.Add(name, bytes)) return false;
  }
  seeds.Write("atr", tag + "disk.atr", image.Image());

  auto gameData = data::LoadGameData(disk);
  if (!gameData) return false;
  for (size_t index = 0; index < gameData->Scenarios.size(); ++index) {
    const auto& scenario = gameData->Scenarios[index];
    auto scenarioData = data::LoadScenarioData(disk, scenario.FilePrefix);
    if (!scenarioData) return false;
    for (size_t variant = 0; variant < scenarioData->Variants.size(); ++variant) {
      data::ScenarioData fresh = *scenarioData;
      sim::Options options;
      Random random(1);
      sim::ThreadMessageSync sync;
      game::GameState state(random, *gameData, fresh, static_cast<int64_t>(index),
                            static_cast<int64_t>(variant), options, sync);
      Bytes saved;
      const game::SaveHeader header{scenario.FilePrefix, static_cast<int64_t>(index), data::kSide0};
      if (!game::WriteSaveFile(header, options, state, saved)) return false;
      seeds.Write("save", tag + scenario.FilePrefix + "-" + std::to_string(variant), saved);
    }
  }
  return true;
}

// Games of the disk's first scenario to play on: saves of it played by the computer on both
// sides for some days, and its own five files as a bundle that replaces them.
bool WritePlaySeeds(SeedWriter& seeds, const testing::MemoryDisk& disk, data::Game game) {
  const std::string tag = std::to_string(game) + "-";
  auto gameData = data::LoadGameData(disk);
  if (!gameData) return false;
  const data::Scenario& scenario = gameData->Scenarios.at(0);
  std::vector<fuzz::NamedFile> bundle;
  for (const char* extension : {".DTA", ".UNI", ".GEN", ".TER", ".VAR"}) {
    const std::string name = scenario.FilePrefix + extension;
    auto bytes = disk.ReadFile(name);
    if (!bytes) return false;
    bundle.emplace_back(name, std::move(*bytes));
  }
  seeds.Write("play_scenario", tag + scenario.FilePrefix,
              Prefixed(static_cast<uint8_t>(game), fuzz::BundleFiles(bundle)));

  // Played as the harness plays a loaded game: on the map framed for the scenario.
  game::FrameScenarioArea(*gameData->Map, scenario);
  auto scenarioData = data::LoadScenarioData(disk, scenario.FilePrefix);
  if (!scenarioData) return false;
  sim::Options options;
  options.AlliedCommander = options.GermanCommander = sim::Commander::Computer;
  Random random(1);
  sim::FiberMessageSync sync;
  game::GameState state(random, *gameData, *scenarioData, 0, 0, options, sync);
  const game::SaveHeader header{scenario.FilePrefix, 0, data::kSide0};
  bool saved = true;
  const auto save = [&](int64_t days) {
    Bytes bytes;
    saved = saved && game::WriteSaveFile(header, options, state, bytes).has_value();
    seeds.Write("play_save", tag + scenario.FilePrefix + "-day" + std::to_string(days), bytes);
  };
  save(0);
  state.Start();
  // Each new day is saved at the first unit update after its midnight, where the game saves
  // too: between two unit updates no procedure is under way.
  int64_t days = 0;
  for (auto message = sync.GetUpdate(); message && days < 3; message = sync.GetUpdate()) {
    if (std::holds_alternative<sim::GameOver>(*message)) break;
    if (state.DaysElapsed() > days && sim::IsUnitUpdate(*message)) {
      days = state.DaysElapsed();
      save(days);
    }
  }
  sync.Close();
  sync.Join();
  return saved;
}

// A short replay of a game on the disk, with a record of every kind.
bool WriteReplaySeed(SeedWriter& seeds, const testing::MemoryDisk& disk, data::Game game) {
  auto identity = atr::IdentifyDisk(disk);
  if (!identity) return false;
  using namespace platform;
  using saves::SaveWriteFailure;
  const replay::Header header{replay::kFormatVersion, "seed", *identity, 1};
  const std::vector<replay::Record> records = {
      CursorEvent{{120, 80}},
      MouseButtonEvent{true},
      replay::Tick{},
      MouseButtonEvent{false},
      KeyEvent{Key::S, true},
      replay::Tick{},
      replay::SavesListed{{"AUTOSAVE", "D-DAY"}},
      replay::SaveRead{Bytes{0x44, 0x44, 0x41, 0x59, 0}},
      replay::SaveRead{std::unexpected(saves::SaveReadFailure::CannotOpen)},
      replay::SaveWritten{},
      replay::SaveWritten{std::unexpected(SaveWriteFailure{SaveWriteFailure::Stage::Write, 2})},
      TouchEvent{3, {10, 20}, true},
      PadEvent{PadControl::Start, true},
      replay::Tick{},
  };
  Bytes bytes = replay::EncodeHeader(header);
  for (const auto& record : records) replay::AppendRecord(bytes, record);
  seeds.Write("replay", std::to_string(game) + "-replay", bytes);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
    return 2;
  }
  SeedWriter seeds(argv[1]);
  for (data::Game game = 0; game < 3; ++game) {
    const auto& disk = fuzz::OpenDisk(game);
    WriteFileSeeds(seeds, disk, game);
    if (!WriteDiskSeeds(seeds, disk, game) || !WriteReplaySeed(seeds, disk, game) ||
        !WritePlaySeeds(seeds, disk, game)) {
      std::fprintf(stderr, "fuzz_seeds: the open disk of game %d does not load\n",
                   static_cast<int>(game));
      return 1;
    }
  }
  return seeds.Failed() ? 1 : 0;
}
