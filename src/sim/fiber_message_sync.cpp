#include "sim/fiber_message_sync.h"

#include <boost/context/protected_fixedsize_stack.hpp>
#include <memory>

// Which sanitizer the build runs under: gcc says so with __SANITIZE_*__, clang with
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define HALVORN_ADDRESS_SANITIZER 1
#endif
#if defined(__SANITIZE_THREAD__)
#define HALVORN_THREAD_SANITIZER 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVORN_ADDRESS_SANITIZER 1
#endif
#if __has_feature(thread_sanitizer)
#define HALVORN_THREAD_SANITIZER 1
#endif
#endif
#if defined(HALVORN_ADDRESS_SANITIZER)
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(HALVORN_THREAD_SANITIZER)
#include <sanitizer/tsan_interface.h>
#endif

#include "base/fatal.h"

namespace halvorn::sim {

namespace {

namespace ctx = boost::context;

// The simulation's stack: roomy (the sanitizers' builds use much more of it), with a guard page
// below, and only the pages it touches are ever given memory.
constexpr size_t kStackSize = size_t{8} << 20;

// Allocates the fiber's stack and notes where it lies, for the sanitizers.
struct NotedStack {
  ctx::protected_fixedsize_stack stack{kStackSize};
  ctx::stack_context* noted;

  ctx::stack_context allocate() {
    *noted = stack.allocate();
    return *noted;
  }
  void deallocate(ctx::stack_context& context) noexcept { stack.deallocate(context); }
};

}  // namespace

FiberMessageSync::FiberMessageSync() = default;

FiberMessageSync::~FiberMessageSync() {
  Close();
  Join();
}

void FiberMessageSync::Start(std::function<void()> task) {
  if (task_) Fatal("the simulation task of a rendezvous started twice");
  task_ = std::move(task);
#if defined(HALVORN_THREAD_SANITIZER)
  fiberTsanFiber_ = __tsan_create_fiber(0);
#endif
  fiber_ =
      ctx::fiber(std::allocator_arg, NotedStack{.noted = &stack_}, [this](ctx::fiber&& interface) {
        interface_ = std::move(interface);
#if defined(HALVORN_ADDRESS_SANITIZER)
        __sanitizer_finish_switch_fiber(nullptr, &interfaceStackBottom_, &interfaceStackSize_);
#endif
        task_();
        ended_ = true;
    // The last switch away: the fiber's stack goes with it.
#if defined(HALVORN_ADDRESS_SANITIZER)
        __sanitizer_start_switch_fiber(nullptr, interfaceStackBottom_, interfaceStackSize_);
#endif
#if defined(HALVORN_THREAD_SANITIZER)
        __tsan_switch_to_fiber(interfaceTsanFiber_, 0);
#endif
        return std::move(interface_);
      });
}

void FiberMessageSync::resume() {
  if (!task_ || ended_ || running_) return;
  running_ = true;
#if defined(HALVORN_ADDRESS_SANITIZER)
  __sanitizer_start_switch_fiber(&interfaceFakeStack_, static_cast<char*>(stack_.sp) - stack_.size,
                                 stack_.size);
#endif
#if defined(HALVORN_THREAD_SANITIZER)
  interfaceTsanFiber_ = __tsan_get_current_fiber();
  __tsan_switch_to_fiber(fiberTsanFiber_, 0);
#endif
  fiber_ = std::move(fiber_).resume();
#if defined(HALVORN_ADDRESS_SANITIZER)
  __sanitizer_finish_switch_fiber(interfaceFakeStack_, nullptr, nullptr);
#endif
  running_ = false;
#if defined(HALVORN_THREAD_SANITIZER)
  if (ended_) {
    __tsan_destroy_fiber(fiberTsanFiber_);
    fiberTsanFiber_ = nullptr;
  }
#endif
}

void FiberMessageSync::suspend() {
#if defined(HALVORN_ADDRESS_SANITIZER)
  __sanitizer_start_switch_fiber(&fiberFakeStack_, interfaceStackBottom_, interfaceStackSize_);
#endif
#if defined(HALVORN_THREAD_SANITIZER)
  __tsan_switch_to_fiber(interfaceTsanFiber_, 0);
#endif
  interface_ = std::move(interface_).resume();
#if defined(HALVORN_ADDRESS_SANITIZER)
  __sanitizer_finish_switch_fiber(fiberFakeStack_, &interfaceStackBottom_, &interfaceStackSize_);
#endif
}

bool FiberMessageSync::SendUpdate(Message message) {
  if (closed_) return false;
  message_ = std::move(message);
  return Wait();
}

bool FiberMessageSync::Wait() {
  while (!answer_ && !closed_) suspend();
  if (closed_) return false;
  const bool answer = *answer_;
  answer_.reset();
  return answer;
}

std::optional<Message> FiberMessageSync::GetUpdate() {
  if (closed_ || ended_) return std::nullopt;
  answer_ = true;
  resume();
  std::optional<Message> message = std::move(message_);
  message_.reset();
  return message;
}

void FiberMessageSync::Stop() {
  if (closed_ || ended_) return;
  answer_ = false;
  resume();
}

void FiberMessageSync::Close() {
  closed_ = true;
  message_.reset();
  // From the interface: the task sees the close at once and runs to its end. From the
  // simulation itself (its last step) there is nothing more to do.
  if (!running_) Join();
}

void FiberMessageSync::Join() {
  // Before a close the task would wait for answers for ever.
  if (!closed_) Fatal("the simulation task of a rendezvous joined before its close");
  while (task_ && !ended_ && !running_) resume();
}

void FiberMessageSync::Reopen() {
  if (running_ || (task_ && !ended_)) Fatal("a rendezvous reopened while its task runs");
  task_ = nullptr;
  fiber_ = {};
  message_.reset();
  answer_.reset();
  closed_ = ended_ = false;
}

}  // namespace halvorn::sim
