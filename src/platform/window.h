#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "platform/app.h"
#include "platform/pad_reader.h"

struct GLFWwindow;

namespace halvorn::platform {

class GlPresenter;

// The desktop window with its OpenGL context, keyboard, mouse and gamepad. Run drives an app at 60
// updates per second whatever the display's rate, with one draw per frame unless the app's
// frame is still (App::Still) while the input is quiet; between ticks the loop sleeps in the
// window system's event wait, so a still screen costs next to no CPU.
// Alt+Enter and F11 switch full screen on and off; F10 saves the logical screen as a PNG and
// prints where on standard output. The app sees none of these keys.
class Window {
 public:
  // Opens the window. Fails with the window system's message when there is no display or no
  // OpenGL context to be had.
  static Result<std::unique_ptr<Window>> Open(const std::string& title, Size size);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs until the window is closed (none) or an update fails (its error).
  std::optional<Error> Run(App& app);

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
  void saveScreenshot() const;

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
};

}  // namespace halvorn::platform
