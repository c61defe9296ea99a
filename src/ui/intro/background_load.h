#pragma once

#include <functional>
#include <optional>
#include <thread>

#include "base/channel.h"
#include "base/result.h"

namespace halvorn::ui {

// How a loading step runs beside the screen that awaits it: in the background while the screen
// goes on ticking (its result arrives in whatever tick it is ready), or in step, its result
// waited for in the tick after the one that began it, so that the same input reaches the same
// screen on the same tick in every run (recording and replaying).
enum class Loading { Background, InStep };

// A loading step on a task of its own, which a screen polls once per tick without waiting.
// The task stores its result before it reports completion, so the screen reads a finished
// record. Dropping the load stops waiting and joins the task; nothing is left running.
template <typename T>
class BackgroundLoad {
 public:
  BackgroundLoad(std::function<Result<T>()> load, Loading loading)
      : loading_(loading), task_([this, load = std::move(load)] {
          result_ = load();
          // Nobody waits any more once the load was dropped.
          (void)done_.Send(true);
        }) {}
  ~BackgroundLoad() {
    done_.Close();
    task_.join();
  }
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  // The result once the step has finished (handed over once), or none while it runs in the
  // background.
  std::optional<Result<T>> Poll() {
    if (!(loading_ == Loading::InStep ? done_.Receive() : done_.TryReceive())) return std::nullopt;
    return std::move(result_);
  }

 private:
  Loading loading_;
  Channel<bool> done_;
  std::optional<Result<T>> result_;
  std::thread task_;
};

}  // namespace halvorn::ui
