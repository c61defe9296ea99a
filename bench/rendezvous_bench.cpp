// The cost of one exchange between the simulation and the interface in a burst: a message
// handed over and its answer taken back, with the task on a thread of its own and as a fiber,
// against a plain mutex-and-condition-variable handshake doing the same two hand-overs.

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "sim/fiber_message_sync.h"
#include "sim/message_sync.h"

namespace {

template <typename Sync>
void BM_MessageSyncRoundTrip(benchmark::State& state) {
  Sync sync;
  sync.Start([&] {
    if (!sync.Wait()) return;
    while (sync.SendUpdate(std::monostate{})) {
    }
  });
  for (auto _ : state) benchmark::DoNotOptimize(sync.GetUpdate());
  sync.Close();
  sync.Join();
}
BENCHMARK_TEMPLATE(BM_MessageSyncRoundTrip, halvorn::sim::ThreadMessageSync)->UseRealTime();
BENCHMARK_TEMPLATE(BM_MessageSyncRoundTrip, halvorn::sim::FiberMessageSync)->UseRealTime();

// Two hand-overs per round trip, each through one mutex and one condition variable, the
// waiting side parking at once.
class Handshake {
 public:
  void Put(int side) {
    std::unique_lock lock(mutex_);
    turn_ = side;
    changed_.notify_one();
  }
  bool WaitFor(int side) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return turn_ == side || closed_; });
    return !closed_;
  }
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int turn_ = 0;
  bool closed_ = false;
};

void BM_MutexConditionVariableRoundTrip(benchmark::State& state) {
  Handshake handshake;
  std::thread simulation([&] {
    while (handshake.WaitFor(1)) handshake.Put(0);
  });
  for (auto _ : state) {
    handshake.Put(1);
    handshake.WaitFor(0);
  }
  handshake.Close();
  simulation.join();
}
BENCHMARK(BM_MutexConditionVariableRoundTrip)->UseRealTime();

}  // namespace
