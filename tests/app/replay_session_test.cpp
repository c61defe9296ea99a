// Sessions recorded as the window plays them, then played back: the same frames, the same game.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/replay_session.h"
#include "base/host_file.h"
#include "game/game_summary.h"
#include "platform/headless_loop.h"
#include "replay/open_replay.h"
#include "support/headless_script.h"
#include "support/memory_disk.h"
#include "support/replay_script.h"
#include "support/scoped_home.h"
#include "support/temp_dir.h"

namespace halvorn::replay {
namespace {

using platform::HeadlessLoop;
using testing::FrameHash;
using testing::Frames;

// Plays the replay in the file with no window: the frames at the ticks checked, and the ticks
// it played.
struct Played {
  Frames frames;
  // Ticks of the replay itself; the closing step that only finds the end is left out.
  int ticks = 0;
  // The last game's summary as JSON with its seconds set to 0, or empty when the session has no
  // last game.
  std::string summary;
};
// A checked tick that the replay never reaches leaves no entry in frames, and a replay that does
// not open gives an empty result, so callers must compare frames with what they expect.
Played Play(const atr::FileSystem& disk, const std::filesystem::path& file,
            const std::set<int>& checked) {
  auto replay = OpenReplay(file, disk);
  // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded here
  // and the return below keeps the missing replay from being read.
  EXPECT_TRUE(replay) << replay.error().message;
  Played played;
  if (!replay) return played;
  app::ReplaySession session(disk, std::move(*replay), testing::NullAudio(),
                             ui::Game::Simulation::AsFiber);
  HeadlessLoop loop(session.Player());
  while (!session.Player().Finished()) {
    // Only the frames compared are drawn: drawing changes nothing of the game.
    auto updated = loop.Update();
    EXPECT_TRUE(updated) << updated.error().message;
    // A failed update may never bring the player to its end, so the loop has to be left here.
    if (!updated) break;
    if (!checked.contains(loop.Ticks())) continue;
    loop.Draw();
    played.frames[loop.Ticks()] = FrameHash(loop.Screen());
  }
  played.ticks = loop.Ticks() - 1;  // the last step found the replay at its end
  auto summary = session.Game().LastGame();
  // The running time differs between recording and playback, so it is cleared before the summaries
  // are compared as text.
  if (summary) summary->seconds = 0;
  played.summary = summary ? game::SummaryJson(*summary) : "";
  return played;
}

// Every save file in the player's save folders, with its bytes.
std::map<std::string, std::vector<uint8_t>> AllSaves(const testing::ScopedHome& home) {
  std::map<std::string, std::vector<uint8_t>> saves;
  // With an error code, a save folder that does not exist gives an empty map instead of an
  // exception.
  std::error_code error;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(home.Home() / ".halvorn", error)) {
    if (entry.is_regular_file()) {
      // The key is the file name without folder or extension, so files that share a stem share one
      // entry. A file that cannot be read counts as empty.
      saves[entry.path().stem().string()] =
          ReadHostFile(entry.path()).value_or(std::vector<uint8_t>{});
    }
  }
  return saves;
}

TEST(ReplaySession, ARecordedSessionPlaysBackFrameForFrameOnEveryOpenDisk) {
  for (data::Game gameNumber : {0, 1, 2}) {
    SCOPED_TRACE(gameNumber);
    testing::ScopedHome home;
    testing::TempDir dir;
    testing::MemoryDisk disk = testing::OpenDisk(gameNumber);
    const testing::SessionScript script = testing::ThroughEveryScreen();
    const testing::Recorded recorded =
        testing::RecordSession(disk, script, dir.path() / "session.hvr");
    // Every checked tick must have given a frame. Otherwise a frame missing from both recording
    // and playback would pass the comparison below.
    ASSERT_EQ(recorded.frames.size(), script.checked.size());

    // Taken after recording and before playback. The REPLAY save shows that the recorded session
    // did save, so the last comparison is not between two empty maps.
    const auto playerSaves = AllSaves(home);
    EXPECT_TRUE(playerSaves.contains("REPLAY"));

    const Played played = Play(disk, dir.path() / "session.hvr", script.checked);
    EXPECT_EQ(played.ticks, script.ticks);
    EXPECT_EQ(played.frames, recorded.frames);
    EXPECT_EQ(played.summary, recorded.summary);
    // The replay's saves went to its scratch folder, not to the player's.
    EXPECT_EQ(AllSaves(home), playerSaves);
  }
}

TEST(ReplaySession, AReplayCutWhileRecordingPlaysUpToTheCut) {
  testing::ScopedHome home;
  testing::TempDir dir;
  testing::MemoryDisk disk = testing::OpenDisk(0);
  const testing::SessionScript script = testing::ThroughEveryScreen();
  const int cut = 700;
  const testing::Recorded recorded =
      testing::RecordSession(disk, script, dir.path() / "session.hvr", cut);
  std::set<int> checked;
  for (int tick : script.checked) {
    // Ticks after 700 are not in the cut file, and looking up their frames with at() would throw.
    if (tick <= cut) checked.insert(tick);
  }
  const Played played = Play(disk, dir.path() / "session.hvr.cut", checked);
  EXPECT_EQ(played.ticks, cut);
  // Compared tick by tick, as the full recording may also hold frames from after the cut.
  for (int tick : checked) EXPECT_EQ(played.frames.at(tick), recorded.frames.at(tick)) << tick;
}

TEST(ReplaySession, RefusalsNameTheFileAndWhatIsWrong) {
  testing::ScopedHome home;
  testing::TempDir dir;
  testing::MemoryDisk disk = testing::OpenDisk(0);
  testing::SessionScript script = testing::ThroughEveryScreen();
  // These replays are only opened, never played, so a short session is enough.
  script.ticks = 30;
  testing::RecordSession(disk, script, dir.path() / "good.hvr");
  auto good = ReadHostFile(dir.path() / "good.hvr");
  ASSERT_TRUE(good);
  std::vector<uint8_t> otherVersion = *good;
  // The file starts with the eight letters HALVREPL at indexes 0 to 7, and the format version
  // follows at index 8. Writing 9 there gives the "version 9" of the expected message.
  otherVersion[8] = 9;
  std::vector<uint8_t> damaged = *good;
  damaged.back() = 0xEE;  // no record has that type
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const atr::FileSystem* disk;
    std::string message;
  };
  // Declared before the cases, which keep only a pointer to it.
  testing::MemoryDisk otherDisk = testing::OpenDisk(1);
  const Case cases[] = {
      {"other-disk.hvr", *good, &otherDisk, "it was recorded on another disk: "},
      {"other-version.hvr", otherVersion, &disk,
       "(replay format version 9, this engine reads version 1)"},
      {"damaged.hvr", damaged, &disk, "(damaged replay file at byte "},
      {"not-a-replay.hvr", {'h', 'e', 'l', 'l', 'o'}, &disk, "(not a replay file)"},
  };
  for (const Case& c : cases) {
    const auto file = dir.write(c.name, c.bytes);
    auto opened = OpenReplay(file, *c.disk);
    ASSERT_FALSE(opened) << c.name;
    // Each refusal starts with the file's path and holds its reason in brackets. The reasons are
    // matched as fragments, leaving out details such as the byte position.
    EXPECT_TRUE(opened.error().message.starts_with("cannot play replay " + file.string() + " ("))
        << opened.error().message;
    EXPECT_NE(opened.error().message.find(c.message), std::string::npos) << opened.error().message;
    EXPECT_EQ(opened.error().message.find('\n'), std::string::npos) << c.name;
  }
  auto missing = OpenReplay(dir.path() / "missing.hvr", disk);
  ASSERT_FALSE(missing);
  // A file that cannot be read at all has its own wording, "cannot read" in place of "cannot
  // play".
  EXPECT_TRUE(missing.error().message.starts_with("cannot read replay "));
}

}  // namespace
}  // namespace halvorn::replay
