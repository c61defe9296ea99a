#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace halvorn {

// An unbuffered channel between two tasks: Send blocks until a receiver has taken the value.
// A party that has to wait first spins for a short while, watching a change counter without
// taking the lock, so that a quick back-and-forth between two running threads costs no sleep
// and wake-up; after that it parks on a condition variable and uses no CPU. Closing ends every
// pending and later Send (false) and Receive (none).
template <typename T>
class Channel {
 public:
  // True once a receiver took the value; false when the channel was closed first.
  [[nodiscard]] bool Send(T value) {
    std::unique_lock lock(mutex_);
    waitUntil(lock, [&] { return !slot_ || closed_; });
    if (closed_) return false;
    slot_ = std::move(value);
    const uint64_t ticket = ++sent_;
    changed();
    waitUntil(lock, [&] { return taken_ >= ticket || closed_; });
    return taken_ >= ticket;
  }

  // The next value, or none once the channel is closed.
  [[nodiscard]] std::optional<T> Receive() {
    std::unique_lock lock(mutex_);
    waitUntil(lock, [&] { return slot_ || closed_; });
    return take();
  }

  // A value if a sender is waiting with one, else none at once.
  [[nodiscard]] std::optional<T> TryReceive() {
    std::unique_lock lock(mutex_);
    return take();
  }

  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed();
    parked_.notify_all();
  }

  // Opens a closed channel again, empty, for parties that start afresh; nobody may be using it.
  void Reopen() {
    std::lock_guard lock(mutex_);
    slot_.reset();
    sent_ = taken_ = 0;
    closed_ = false;
    changed();
  }

 private:
  static constexpr auto kSpinTime = std::chrono::microseconds(50);
  static constexpr uint32_t kPausesBeforeYield = 1024;

  std::optional<T> take() {
    if (closed_ || !slot_) return std::nullopt;
    std::optional<T> value = std::move(slot_);
    slot_.reset();
    ++taken_;
    changed();
    return value;
  }

  // Called with the lock held after every change of the channel's state.
  void changed() {
    changes_.fetch_add(1, std::memory_order_release);
    if (sleepers_ > 0) parked_.notify_all();
  }

  template <typename Ready>
  void waitUntil(std::unique_lock<std::mutex>& lock, Ready ready) {
    if (ready()) return;
    const uint64_t seen = changes_.load(std::memory_order_acquire);
    lock.unlock();
    const auto deadline = std::chrono::steady_clock::now() + kSpinTime;
    for (uint32_t spin = 1; changes_.load(std::memory_order_acquire) == seen; ++spin) {
      if (spin < kPausesBeforeYield) {
        Relax();
        if (spin % 64 != 0) continue;
      } else {
        // The other party may be waiting for this core: give it up rather than burn it. A
        // yield can last a whole time slice of another program, so the clock is read after
        // every one.
        std::this_thread::yield();
      }
      if (std::chrono::steady_clock::now() > deadline) break;
    }
    lock.lock();
    if (ready()) return;
    ++sleepers_;
    parked_.wait(lock, ready);
    --sleepers_;
  }

  static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }

  std::mutex mutex_;
  std::condition_variable parked_;
  std::atomic<uint64_t> changes_{0};
  std::optional<T> slot_;
  uint64_t sent_ = 0;
  uint64_t taken_ = 0;
  int sleepers_ = 0;
  bool closed_ = false;
};

}  // namespace halvorn
