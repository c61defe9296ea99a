#pragma once

#include <csignal>

namespace halvorn::platform {

// SIGTERM and SIGHUP (a session's end, a system shutdown, a plain kill) ask the window to close,
// as its close button does, so that the program ends as usual and saves what it saves then.
// The handlers are in place while an object lives; the previous ones come back after.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // One of the signals came since the handlers were put in place.
  bool Received() const;

 private:
  struct sigaction previousTerm_ = {};
  struct sigaction previousHangUp_ = {};
};

}  // namespace halvorn::platform
