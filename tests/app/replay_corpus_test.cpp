// The regression replays of tests/replays, recorded with the real program in a window (see
// scripts/record-replays): each plays back to the frames and the summary kept beside it in
// gameN.expected. With HALVORN_UPDATE_REPLAYS naming a folder, the test writes the
// expectations anew instead, and the frames they name into that folder as PNGs for review.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay_session.h"
#include "platform/headless_loop.h"
#include "platform/png.h"
#include "replay/open_replay.h"
#include "support/headless_script.h"
#include "support/replay_script.h"

namespace halvorn::replay {
namespace {

// Frames by tick (as hex hashes) and the summary of the last game, its time left out.
struct Expectations {
  std::map<int, std::string> frames;
  std::string summary;

  bool operator==(const Expectations&) const = default;
};

std::string Path(int game, const char* ending) {
  return fmt::format("{}/game{}{}", HALVORN_REPLAY_DIR, game, ending);
}

Expectations ReadExpectations(int game) {
  Expectations expected;
  std::ifstream in(Path(game, ".expected"));
  for (std::string kind; in >> kind;) {
    if (kind == "frame") {
      int tick = 0;
      in >> tick >> expected.frames[tick];
    } else if (kind == "summary") {
      std::getline(in >> std::ws, expected.summary);
    }
  }
  return expected;
}

void WriteExpectations(int game, const Expectations& expected) {
  std::ofstream out(Path(game, ".expected"));
  for (const auto& [tick, hash] : expected.frames) out << "frame " << tick << ' ' << hash << '\n';
  out << "summary " << expected.summary << '\n';
}

// The ticks of a replay whose frames are kept when the expectations are written anew: eight
// spread over it and its last.
std::map<int, std::string> SpreadTicks(const Replay& replay) {
  int ticks = 0;
  for (const Record& record : replay.records) ticks += std::holds_alternative<Tick>(record);
  std::map<int, std::string> frames;
  for (int i = 1; i <= 8; ++i) frames[ticks * i / 9] = "";
  frames[ticks] = "";
  return frames;
}

// Plays the replay with no window, drawing the frames of the ticks asked for.
Expectations Play(int game, Replay replay, std::map<int, std::string> frames,
                  const char* pngFolder) {
  testing::MemoryDisk disk = testing::OpenDisk(game);
  app::ReplaySession session(disk, std::move(replay), testing::NullAudio(),
                             ui::Game::Simulation::AsFiber);
  platform::HeadlessLoop loop(session.Player());
  while (!session.Player().Finished()) {
    auto updated = loop.Update();
    if (frames.contains(loop.Ticks())) {
      loop.Draw();
      frames[loop.Ticks()] = fmt::format("{:016x}", testing::FrameHash(loop.Screen()));
      if (pngFolder != nullptr) {
        (void)platform::WritePng(loop.Screen(),
                                 fmt::format("{}/game{}-{}.png", pngFolder, game, loop.Ticks()));
      }
    }
    if (updated != platform::Flow::Continue) {
      EXPECT_EQ(updated, platform::Flow::Quit);  // as the recorded session ended
      break;
    }
  }
  auto summary = session.Game().LastGame();
  EXPECT_TRUE(summary);
  if (!summary) return {frames, ""};
  auto json = nlohmann::json::parse(game::SummaryJson(*summary));
  json.erase("seconds");
  return {frames, json.dump()};
}

TEST(ReplayCorpus, EveryRecordedSessionPlaysBackAsItWasRecorded) {
  const char* update = std::getenv("HALVORN_UPDATE_REPLAYS");
  for (int game : {0, 1, 2}) {
    SCOPED_TRACE(game);
    testing::MemoryDisk disk = testing::OpenDisk(game);
    auto replay = OpenReplay(Path(game, ".hvr"), disk);
    ASSERT_TRUE(replay) << replay.error().message;
    if (update != nullptr) {
      auto spread = SpreadTicks(*replay);
      WriteExpectations(game, Play(game, std::move(*replay), spread, update));
      continue;
    }
    const Expectations expected = ReadExpectations(game);
    ASSERT_FALSE(expected.frames.empty());
    const Expectations played = Play(game, std::move(*replay), expected.frames, nullptr);
    EXPECT_EQ(played.frames, expected.frames);
    EXPECT_EQ(played.summary, expected.summary);
    EXPECT_NE(played.summary.find("\"gameOver\":true"), std::string::npos);
  }
}

}  // namespace
}  // namespace halvorn::replay
