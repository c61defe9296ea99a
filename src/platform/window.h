#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/app.h"
#include "platform/pad_reader.h"
#include "platform/timed_notice.h"
#include "platform/window_overlay.h"

struct GLFWwindow;

namespace halvorn::platform {

class GlPresenter;

// The desktop window with its OpenGL context, keyboard, mouse and gamepad. Run drives an app at 60
// updates per second whatever the display's rate, with one draw per frame unless the app's
// frame is still (App::Still) while the input is quiet; between ticks the loop sleeps in the
// window system's event wait, so a still screen costs next to no CPU.
// Alt+Enter and F11 switch full screen on and off; F10 saves the logical screen as a PNG,
// prints where on standard output and says so over the game for a moment. The app sees none
// of these keys. The app's notice (App::Notice) shows in the top right corner; what the window
// writes over the frame is in the window alone, never in a screenshot.
class Window {
 public:
  // Opens the window. Fails with the window system's message when there is no display or no
  // OpenGL context to be had.
  static Result<std::unique_ptr<Window>> Open(const std::string& title, Size size);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs until the window is closed, the player quits (how it ended) or an update fails (its
  // error).
  Result<Ending> Run(App& app);
  // Shows that the game stopped, and why, until a key, a click, a pad's button, the window's
  // close or a quit signal QuitSignals.
  void ShowStopped(std::string_view reason);

 private:
  Window(GLFWwindow* window, Size size);
  void installCallbacks();
  void onKey(int glfwKey, int action, int mods);
  void onCursor(double x, double y);
  void onScroll(double x, double y);
  // The framebuffer's size, kept by the window system's resize callback: asking for it is a
  // round trip to the X server, too dear for every frame.
  Size framebufferSize() const { return framebuffer_; }
  void toggleFullscreen();
  void saveScreenshot();
  // Presents the frame with the overlay over it, unless both are on show already.
  void present(const Overlay& overlay, bool newFrame, Size framebuffer);

  GLFWwindow* window_;
  Size windowedSize_;
  int windowedX_ = 0;
  int windowedY_ = 0;
  std::unique_ptr<GlPresenter> presenter_;
  Input input_;
  PadReader padReader_;
  Image screen_{0, 0};
  Size screenSize_;
  Size framebuffer_;
  // The wheel's turn not yet reported: less than a notch, across and down.
  std::array<double, 2> wheelLeft_{};
  bool fullscreenRequested_ = false;
  bool screenshotRequested_ = false;
  // A key or a mouse button went down since this was last cleared.
  bool pressed_ = false;
  TimedNotice screenshotNotice_;
  Overlay shownOverlay_;
  // The frame with an overlay, as last presented.
  Image composed_{0, 0};
};

}  // namespace halvorn::platform
