/*
 * Opens a replay for the disk it belongs to, wires up the objects that play it and runs it without
 * a window. The player and the save store share one cursor over the records, so input and save
 * answers come from a single sequence.
 */
#include "replay/replay_session.h"

#include <chrono>

#include "base/host_file.h"
#include "platform/headless_loop.h"

namespace halvorn::replay {

namespace {

// No replay file is longer: a session of many hours with every save it read.
constexpr size_t kMaxReplayFileSize = size_t{1} << 30;

// An empty path here would root the saves in the working directory, so it becomes an error that is
// handed to the scratch store as its root.
Result<std::filesystem::path> ScratchRoot(const TempFolder& folder) {
  if (folder.path().empty()) return Errorf("no scratch folder for the replay's saves");
  return folder.path();
}

}  // namespace

Result<Replay> OpenReplay(const std::filesystem::path& file, const atr::FileSystem& disk) {
  auto bytes = ReadHostFile(file, kMaxReplayFileSize);
  if (!bytes) return Errorf("cannot read replay {} ({})", file.string(), bytes.error());
  auto replay = DecodeReplay(*bytes);
  if (!replay) return Errorf("cannot play replay {} ({})", file.string(), replay.error());
  auto identity = atr::IdentifyDisk(disk);
  if (!identity) return Errorf("cannot identify the disk ({})", identity.error());
  if (*identity != replay->header.disk) {
    return Errorf("cannot play replay {} (it was recorded on another disk: {}, this one is {})",
                  file.string(), atr::IdentityHex(replay->header.disk),
                  atr::IdentityHex(*identity));
  }
  return replay;
}

// Members are built in the order the class declares them, each using ones before it. Only the
// records are moved out of the replay, so its seed can still be read for the game.
ReplaySession::ReplaySession(const atr::FileSystem& disk, Replay replay,
                             ui::Game::AudioOpener openAudio, ui::Game::Simulation simulation)
    : cursor_(std::move(replay.records)),
      scratch_(ScratchRoot(scratchFolder_)),
      saves_(cursor_, scratch_),
      game_(disk, replay.header.seed,
            {std::move(openAudio), saves_, ui::Loading::InStep, simulation}),
      player_(game_, cursor_) {}

Result<game::GameSummary> PlayHeadless(ReplaySession& session) {
  const auto start = std::chrono::steady_clock::now();
  platform::HeadlessLoop loop(session.Player());
  Result<platform::Flow> flow = platform::Flow::Continue;
  while (!session.Player().Finished() && flow == platform::Flow::Continue) flow = loop.Update();
  // Comes before the error check, so the game exits even when an update failed.
  session.Game().Exit();
  TRY(flow);
  auto summary = session.Game().LastGame();
  if (!summary) return Errorf("the replay ends before a game begins");
  summary->seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return *summary;
}

}  // namespace halvorn::replay
