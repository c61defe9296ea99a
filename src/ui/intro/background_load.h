#pragma once

#include <functional>
#include <optional>
#include <thread>

#include "base/channel.h"
#include "base/result.h"

namespace halvorn::ui {

// A loading step on a task of its own, which a screen polls once per tick without waiting.
// The task stores its result before it reports completion, so the screen reads a finished
// record. Dropping the load stops waiting and joins the task; nothing is left running.
template <typename T>
class BackgroundLoad {
 public:
  explicit BackgroundLoad(std::function<Result<T>()> load)
      : task_([this, load = std::move(load)] {
          result_ = load();
          done_.Send(true);
        }) {}
  ~BackgroundLoad() {
    done_.Close();
    task_.join();
  }
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  // The result once the step has finished (handed over once), or none while it runs.
  std::optional<Result<T>> Poll() {
    if (!done_.TryReceive()) return std::nullopt;
    return std::move(result_);
  }

 private:
  Channel<bool> done_;
  std::optional<Result<T>> result_;
  std::thread task_;
};

}  // namespace halvorn::ui
