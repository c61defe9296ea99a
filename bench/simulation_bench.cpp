// Throughput of whole headless games on the open disks: unit updates, messages and game days
// per second of the first scenario's first variant, the computer commanding both sides.

#include <benchmark/benchmark.h>

#include <string>

#include "atr/open_disk.h"
#include "sim_runner.h"

namespace {

// The disk is opened before the timed loop, so its loading stays out of the measurement; each pass
// then plays one game through RunSimulation and adds its summary to the totals.
void BM_HeadlessGame(benchmark::State& state) {
  const std::string path =
      std::string(HALVORN_OPENDISK_DIR) + "/game" + std::to_string(state.range(0)) + ".atr";
  auto disk = halvorn::atr::OpenDisk(path);
  if (!disk) {
    state.SkipWithError(disk.error().message.c_str());
    return;
  }
  halvorn::simrun::SimConfig config;
  config.options.AlliedCommander = halvorn::sim::Commander::Computer;
  config.options.GermanCommander = halvorn::sim::Commander::Computer;
  config.options.Intelligence = halvorn::sim::Intelligence::Full;
  int64_t unitUpdates = 0, messages = 0, days = 0;
  for (auto _ : state) {
    config.seed = static_cast<uint64_t>(state.iterations());
    auto summary = halvorn::simrun::RunSimulation(**disk, config);
    // SkipWithError only marks the run as failed and does not leave the function, so the return
    // has to end the loop.
    if (!summary) {
      state.SkipWithError(summary.error().message.c_str());
      return;
    }
    unitUpdates += summary->unitUpdates;
    messages += summary->messages;
    days += summary->daysElapsed;
  }
  // kIsRate divides a total by the measured time of the whole run: 3 games of 20 days each in 2
  // seconds give 30 days/s.
  state.counters["unitUpdates/s"] =
      benchmark::Counter(static_cast<double>(unitUpdates), benchmark::Counter::kIsRate);
  state.counters["messages/s"] =
      benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
  state.counters["days/s"] =
      benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
}
// The arguments 0 to 2 pick game0.atr to game2.atr. Real time makes the rates count wall clock
// time, not just the CPU time of this thread.
BENCHMARK(BM_HeadlessGame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
