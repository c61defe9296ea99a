#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace halvorn::sim {

// An unbuffered channel between two tasks: Send blocks until a receiver has taken the value.
// A party that has to wait first spins briefly, so a quick back-and-forth costs no sleep and
// wake-up, then parks on a condition variable, using no CPU while it waits for long. Closing
// ends every pending and later Send (false) and Receive (none).
template <typename T>
class Channel {
 public:
  // True once a receiver took the value; false when the channel was closed first.
  bool Send(T value) {
    std::unique_lock lock(mutex_);
    waitUntil(lock, [&] { return !slot_ || closed_; });
    if (closed_) return false;
    slot_ = std::move(value);
    const uint64_t ticket = ++sent_;
    wake();
    waitUntil(lock, [&] { return taken_ >= ticket || closed_; });
    return taken_ >= ticket;
  }

  // The next value, or none once the channel is closed.
  std::optional<T> Receive() {
    std::unique_lock lock(mutex_);
    waitUntil(lock, [&] { return slot_ || closed_; });
    return take();
  }

  // A value if a sender is waiting with one, else none at once.
  std::optional<T> TryReceive() {
    std::unique_lock lock(mutex_);
    return take();
  }

  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    wakeAll_.notify_all();
  }

 private:
  static constexpr int kSpins = 2000;

  std::optional<T> take() {
    if (closed_ || !slot_) return std::nullopt;
    std::optional<T> value = std::move(slot_);
    slot_.reset();
    ++taken_;
    wake();
    return value;
  }

  template <typename Ready>
  void waitUntil(std::unique_lock<std::mutex>& lock, Ready ready) {
    for (int spin = 0; spin < kSpins && !ready(); ++spin) {
      lock.unlock();
      std::this_thread::yield();
      lock.lock();
    }
    if (ready()) return;
    ++sleepers_;
    wakeAll_.wait(lock, ready);
    --sleepers_;
  }

  void wake() {
    if (sleepers_ > 0) wakeAll_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wakeAll_;
  std::optional<T> slot_;
  uint64_t sent_ = 0;
  uint64_t taken_ = 0;
  int sleepers_ = 0;
  bool closed_ = false;
};

}  // namespace halvorn::sim
