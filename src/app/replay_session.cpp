/*
 * Wires a replay to a game and can run it without a window. The save store and the player share
 * one cursor over the replay's records.
 */
#include "app/replay_session.h"

#include <chrono>

#include "platform/headless_loop.h"

namespace halvorn::app {

namespace {

Result<std::filesystem::path> ScratchRoot(const TempFolder& folder) {
  if (folder.path().empty()) return Errorf("no scratch folder for the replay's saves");
  return folder.path();
}

}  // namespace

// Members are built in the order the header declares them: scratch_ needs the folder's path, and
// saves_, game_ and player_ take references to earlier members. Moving the records out leaves the
// header's seed readable.
ReplaySession::ReplaySession(const atr::FileSystem& disk, replay::Replay replay,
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
  // Runs before the error check, so the game is ended even when an update failed.
  session.Game().Exit();
  TRY(flow);
  auto summary = session.Game().LastGame();
  if (!summary) return Errorf("the replay ends before a game begins");
  summary->seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return *summary;
}

}  // namespace halvorn::app
