/*
 * Records SIGTERM and SIGHUP in a process-wide flag that can be polled, while an object of the
 * class lives.
 */
#include "platform/quit_signals.h"

namespace halvorn::platform {

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void OnQuitSignal(int) {
  quitSignalled = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
  // Cleared before the handlers go in; clearing it afterwards could lose a signal that had just
  // arrived.
  quitSignalled = 0;
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &previousTerm_);
  sigaction(SIGHUP, &action, &previousHangUp_);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGTERM, &previousTerm_, nullptr);
  sigaction(SIGHUP, &previousHangUp_, nullptr);
}

bool QuitSignals::Received() const {
  return quitSignalled != 0;
}

}  // namespace halvorn::platform
