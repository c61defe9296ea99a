// Whole recorded games of the open disks (tests/replays) played back with no window, as
// `halvorn -replay FILE -headless DISK` plays them: seconds per game and ticks per second.

#include <benchmark/benchmark.h>

#include <string>

#include "app/replay_session.h"
#include "atr/open_disk.h"
#include "platform/audio.h"
#include "replay/open_replay.h"

namespace {

using namespace halvorn;

void BM_ReplayWholeGame(benchmark::State& state) {
  const std::string game = std::to_string(state.range(0));
  auto disk = atr::OpenDisk(std::string(HALVORN_OPENDISK_DIR) + "/game" + game + ".atr");
  if (!disk) {
    state.SkipWithError(disk.error().message.c_str());
    return;
  }
  const std::string file = std::string(HALVORN_REPLAY_DIR) + "/game" + game + ".hvr";
  int64_t ticks = 0;
  for (auto _ : state) {
    auto replay = replay::OpenReplay(file, **disk);
    if (!replay) {
      state.SkipWithError(replay.error().message.c_str());
      return;
    }
    app::ReplaySession session(**disk, std::move(*replay), platform::OpenNullAudioOutput,
                               ui::Game::Simulation::AsFiber);
    auto summary = app::PlayHeadless(session);
    if (!summary || !summary->gameOver) {
      state.SkipWithError(summary ? "the replay does not reach the end of its game"
                                  : summary.error().message.c_str());
      return;
    }
    ticks += session.Player().Ticks();
  }
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayWholeGame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
