/*
 * Plays one configured game from loading the disk to the summary. The scenario comes from the
 * configuration or from a save's header, and the game state is built on it. The loop then takes
 * messages from the sync object until the game ends, the day limit is reached or an invariant
 * breaks. A save is read by one reader in a fixed order: header, options, game. Trace and save
 * files are optional outputs, and a failure in either ends the run with an error instead of a
 * summary.
 */
#include "sim_runner.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string_view>

#include <fmt/format.h>

#include "base/host_file.h"
#include "data/game_data.h"
#include "game/game_state.h"
#include "game/invariants.h"
#include "game/save_file.h"
#include "game/scenario_frame.h"
#include "sim/fiber_message_sync.h"
#include "sim_report.h"

namespace halvorn::simrun {

namespace {

// The side a save file names as the player's: the first side the player commands.
data::Side PlayerSide(const sim::Options& options) {
  // With no player on either side the result is kSide0 as well.
  return options.AlliedCommander == sim::Commander::Player   ? data::kSide0
         : options.GermanCommander == sim::Commander::Player ? data::kSide1
                                                             : data::kSide0;
}

// How the screen numbers a list of COUNT things named NOUN: "its 3 variants are numbered 1 to 3".
std::string Numbering(int64_t count, std::string_view noun) {
  // The plural is made by adding "s", so the noun must be one that takes it.
  if (count == 1) return fmt::format("its one {} is numbered 1", noun);
  return fmt::format("its {} {}s are numbered 1 to {}", count, noun, count);
}

// A run refused for what the configuration asks for.
std::unexpected<RunError> BadChoice(std::string message) {
  // The true marks the error as a bad choice; errors made with Errorf convert with the default,
  // false.
  return std::unexpected(RunError(Error{std::move(message)}, true));
}

}  // namespace

std::expected<game::GameSummary, RunError> RunSimulation(const atr::FileSystem& disk,
                                                         const SimConfig& config) {
  // Refused before the disk is read, since the answer does not depend on it.
  if (!config.loadFile.empty() && (config.scenario || config.variant)) {
    return BadChoice(std::string(kChoiceWithSave));
  }
  auto gameData = TRY(data::LoadGameData(disk));

  // Indexes from 0 into the disk's lists; the messages give the screen's numbers, from 1.
  int64_t scenarioIndex = config.scenario.value_or(1) - 1;
  // Stays 0 when a save is loaded, because a variant named with a save was refused above.
  const int64_t variantIndex = config.variant.value_or(1) - 1;
  std::vector<uint8_t> saved;
  // Declared outside the block because options.Read and game.Load go on with the same reader
  // further down.
  ByteReader savedReader(saved);
  if (!config.loadFile.empty()) {
    // The limit is one byte above the largest save, so that a file that is too long can show
    // itself in the size check below.
    auto bytes = ReadHostFile(config.loadFile, game::kMaxSaveFileSize + 1);
    if (!bytes) return Errorf("cannot load save file {} ({})", config.loadFile, bytes.error());
    if (bytes->size() > game::kMaxSaveFileSize) {
      return Errorf("cannot load save file {} (longer than any save)", config.loadFile);
    }
    saved = std::move(*bytes);
    // The first reader was made on the empty vector, so a new one is needed once the bytes are in
    // place.
    savedReader = ByteReader(saved);
    auto header = game::ReadSaveHeader(savedReader);
    if (!header) {
      return Errorf("cannot load save file {} ({})", config.loadFile, header.error().error);
    }
    if (!game::SaveBelongsTo(*header, gameData.Scenarios, header->scenarioIndex)) {
      return Errorf("save file {} belongs to no scenario of this disk", config.loadFile);
    }
    scenarioIndex = header->scenarioIndex;
  }
  const auto scenarioCount = static_cast<int64_t>(gameData.Scenarios.size());
  // Checks an index from either source. With 3 scenarios, number 4 becomes index 3 and is refused,
  // and number 0 becomes index -1; the message adds the 1 back.
  if (scenarioIndex < 0 || scenarioIndex >= scenarioCount) {
    return BadChoice(fmt::format("there is no scenario {} on the disk: {}", scenarioIndex + 1,
                                 Numbering(scenarioCount, "scenario")));
  }
  const data::Scenario& scenario = gameData.Scenarios[static_cast<size_t>(scenarioIndex)];
  game::FrameScenarioArea(*gameData.Map, scenario);
  auto scenarioData = TRY(data::LoadPlayableScenario(disk, gameData, scenario.FilePrefix));
  const auto variantCount = static_cast<int64_t>(scenarioData.Variants.size());
  // This has to wait until here because the number of variants is known only from the scenario's
  // own data.
  if (variantIndex < 0 || variantIndex >= variantCount) {
    return BadChoice(fmt::format("there is no variant {} of scenario {}: {}", variantIndex + 1,
                                 scenarioIndex + 1, Numbering(variantCount, "variant")));
  }

  sim::Options options = config.options;
  if (!config.loadFile.empty()) {
    // The save's options replace the configured ones. They must be read before the game is built
    // with them, and before game.Load takes what follows in the save.
    if (auto read = options.Read(savedReader); !read) {
      return Errorf("cannot load save file {} ({})", config.loadFile, read.error());
    }
  }
  Random random(config.seed);
  sim::FiberMessageSync sync;
  // random and sync are declared before the game, so they are destroyed after it.
  game::GameState game(random, gameData, scenarioData, scenarioIndex, variantIndex, options, sync);
  if (!config.loadFile.empty()) {
    if (auto loaded = game.Load(savedReader); !loaded) {
      return Errorf("cannot load save file {} ({})", config.loadFile, loaded.error());
    }
  }

  std::ofstream trace;
  if (!config.traceFile.empty()) {
    // Opened before play, so that a path that cannot be created fails before any time goes into
    // the game.
    trace.open(config.traceFile, std::ios::trunc);
    if (!trace) return Errorf("cannot create trace file {}", config.traceFile);
  }

  game::GameSummary summary;
  std::optional<std::string> broken;
  // The score as of the last check, handed to BrokenInvariant with the next message. The first
  // message is measured against the score before the start.
  sim::Score checked = game.Score();
  const auto start = std::chrono::steady_clock::now();
  {
    game.Start();
    // Every message is answered at once; game data is read only while the simulation waits.
    for (auto message = sync.GetUpdate(); message; message = sync.GetUpdate()) {
      // Counted before the checks, so that an invariant error names the message it broke at,
      // counting from 1.
      summary.messages += 1;
      summary.unitUpdates += sim::IsUnitUpdate(*message);
      if (trace.is_open()) trace << TraceLine(*message, game) << '\n';
      if (config.checkInvariants) {
        broken = game::BrokenInvariant(game, *gameData.Map, checked);
        // Leaves the loop instead of returning, so that the sync object is still closed and
        // joined.
        if (broken) break;
        checked = game.Score();
      }
      if (std::holds_alternative<sim::GameOver>(*message)) {
        summary.gameOver = true;
        break;
      }
      // The day limit ends the game where a save holds it: after that day's events.
      if (config.days && game.DaysElapsed() >= *config.days && game.IsResumable()) break;
    }
    // Each way out of the loop leads here, also those that stop while the simulation could go on.
    // The state is summarized and saved only after the join.
    sync.Close();
    sync.Join();
  }
  // Covers play with its tracing and checks, but neither loading nor saving.
  summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (broken) {
    return Errorf("invariant broken on {} after message {}: {}", game::DateText(game),
                  summary.messages, *broken);
  }
  // Writes are buffered, so a failure may show only at this flush.
  if (trace.is_open() && !trace.flush())
    return Errorf("cannot write trace file {}", config.traceFile);

  summary.scenarioName = scenario.Name;
  summary.seed = config.seed;
  game::SummarizeState(game, summary);

  if (!config.saveFile.empty()) {
    std::vector<uint8_t> bytes;
    game::SaveHeader header{scenario.FilePrefix, scenarioIndex, PlayerSide(options)};
    // The save is first built in memory; the file is not touched if that fails.
    TRY(game::WriteSaveFile(header, options, game, bytes));
    TRY(WriteHostFile(config.saveFile, bytes));
  }
  return summary;
}

}  // namespace halvorn::simrun
