/*
 * Opens the GLFW window, turns its events into the app's input and runs the app tick by tick.
 * GLFW's callbacks find the Window through its user pointer and leave events in input_ and
 * requests in flags. Run takes the due ticks from the clock, updates the app for each, then acts
 * on the flags and draws and presents at most once. screen_ holds the app's frame without notices,
 * and composed_ is made from it for show. Open brings up GLFW and the context before it makes a
 * Window, and the destructor takes them down in reverse.
 */
#include "platform/window.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/frame.h"
#include "platform/gl_presenter.h"
#include "platform/glfw_keys.h"
#include "platform/glfw_pad.h"
#include "platform/quit_signals.h"
#include "platform/screen_fit.h"
#include "platform/screenshot.h"
#include "platform/stop_screen.h"
#include "platform/tick_clock.h"

namespace halvorn::platform {

namespace {

// GLFW reports errors through a callback; the last one becomes the message of a failed call.
std::string lastGlfwError;

// GLFW's description lives only until the callback returns, so its text is copied.
void RememberGlfwError(int, const char* description) {
  lastGlfwError = description;
}

// How long the window says that a screenshot was saved: a second and a half.
constexpr int kScreenshotNoticeTicks = 90;

// HALVORN_PAD_SWAP_AB=1 reads the pad's A and B buttons the other way round.
bool padSwapsAB() {
  const char* setting = std::getenv("HALVORN_PAD_SWAP_AB");
  // Compared as text: unset, empty or a value such as "true" leaves the buttons as they are.
  return setting != nullptr && std::string_view(setting) == "1";
}

Window& Of(GLFWwindow* window) {
  return *static_cast<Window*>(glfwGetWindowUserPointer(window));
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Open(const std::string& title, Size size) {
  // GLFW allows this before glfwInit, and it must come first for a failed start to have a message.
  glfwSetErrorCallback(RememberGlfwError);
  if (glfwInit() != GLFW_TRUE) return Errorf("cannot start GLFW ({})", lastGlfwError);
  // Mappings for pads the window system's own list lacks, in the form other programs (and
  // game launchers) pass them.
  if (const char* mappings = std::getenv("SDL_GAMECONTROLLERCONFIG"); mappings != nullptr) {
    glfwUpdateGamepadMappings(mappings);
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  GLFWwindow* window = glfwCreateWindow(size.width, size.height, title.c_str(), nullptr, nullptr);
  if (window == nullptr) {
    // There is no Window yet whose destructor would do this. The message is our own copy and
    // outlives GLFW.
    glfwTerminate();
    return Errorf("cannot open a window with an OpenGL context ({})", lastGlfwError);
  }
  glfwMakeContextCurrent(window);
  // Applies to the current context, so it follows glfwMakeContextCurrent. Swaps then wait for the
  // display's refresh.
  glfwSwapInterval(1);
  std::unique_ptr<Window> result(new Window(window, size));
  // The callbacks keep the Window's address, which stays the same when the unique_ptr is moved to
  // the caller.
  result->installCallbacks();
  return result;
}

Window::Window(GLFWwindow* window, Size size)
    : window_(window),
      windowedSize_(size),
      presenter_(std::make_unique<GlPresenter>()),
      padReader_(padSwapsAB()) {}

Window::~Window() {
  presenter_.reset();  // its texture goes while the context lives
  glfwDestroyWindow(window_);
  glfwTerminate();
}

void Window::installCallbacks() {
  // Set before any callback is installed, since Of dereferences this pointer unchecked.
  glfwSetWindowUserPointer(window_, this);
  glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int mods) {
    Of(w).onKey(key, action, mods);
  });
  glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
    // Every button counts as a press for ShowStopped, but only the left one reaches the input.
    // With |= a release does not wipe out an earlier press.
    Of(w).pressed_ |= action == GLFW_PRESS;
    if (button == GLFW_MOUSE_BUTTON_LEFT)
      Of(w).input_.Apply(MouseButtonEvent{action == GLFW_PRESS});
  });
  glfwSetCursorPosCallback(window_,
                           [](GLFWwindow* w, double x, double y) { Of(w).onCursor(x, y); });
  glfwSetScrollCallback(window_, [](GLFWwindow* w, double x, double y) { Of(w).onScroll(x, y); });
  glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { Of(w).presenter_->Invalidate(); });
  // The callback reports changes only, so the size at the start is asked for once.
  glfwGetFramebufferSize(window_, &framebuffer_.width, &framebuffer_.height);
  glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int width, int height) {
    Of(w).framebuffer_ = {width, height};
  });
}

void Window::onKey(int glfwKey, int action, int mods) {
  // A repeat is not GLFW_PRESS: without this return a held key would reach the input as let go.
  if (action == GLFW_REPEAT) return;
  const bool pressed = action == GLFW_PRESS;
  pressed_ |= pressed;
  if (glfwKey == GLFW_KEY_F11 || (glfwKey == GLFW_KEY_ENTER && (mods & GLFW_MOD_ALT) != 0)) {
    // The switch is left to Run. With |= the key's release, arriving in the same poll, keeps the
    // request, and two presses in one poll make one switch.
    fullscreenRequested_ |= pressed;
    return;
  }
  if (glfwKey == GLFW_KEY_F10) {
    screenshotRequested_ |= pressed;
    return;
  }
  if (auto key = KeyFromGlfw(glfwKey)) input_.Apply(KeyEvent{*key, pressed});
}

void Window::onCursor(double x, double y) {
  // Window coordinates to framebuffer pixels, then to logical pixels.
  int windowWidth = 0;
  int windowHeight = 0;
  glfwGetWindowSize(window_, &windowWidth, &windowHeight);
  const Size framebuffer = framebufferSize();
  // Keeps the divisions below from a zero size, as a minimized window can have.
  if (windowWidth <= 0 || windowHeight <= 0) return;
  // The two units differ on scaled displays: x = 100 in a window 640 wide with a framebuffer 1280
  // wide gives fx = 200. With place.x = 40 and a scale of 2 that is logical pixel 80.
  const double fx = x * framebuffer.width / windowWidth;
  const double fy = y * framebuffer.height / windowHeight;
  const ScreenPlacement place = FitScreen(screenSize_, framebuffer);
  // Floor, not a plain cast: half a logical pixel left of the picture is -0.5 and must give -1,
  // where a cast would give 0, a pixel inside it.
  input_.Apply(CursorEvent{{static_cast<int>(std::floor((fx - place.x) / place.scale)),
                            static_cast<int>(std::floor((fy - place.y) / place.scale))}});
}

void Window::onScroll(double x, double y) {
  // A touchpad scrolls by fractions of a notch: they add up to whole ones. The window system
  // counts up as positive, the game down.
  wheelLeft_[0] += x;
  wheelLeft_[1] -= y;
  // Takes the whole notches out and leaves the rest with its sign: three turns of 0.4 make 1.2,
  // which reports 1 and keeps 0.2, while -1.25 reports -1 and keeps -0.25.
  const auto notches = [](double& left) {
    const double whole = std::trunc(left);
    left -= whole;
    return static_cast<int>(whole);
  };
  const int dx = notches(wheelLeft_[0]);
  const int dy = notches(wheelLeft_[1]);
  if (dx != 0 || dy != 0) input_.Apply(WheelEvent{dx, dy});
}

void Window::toggleFullscreen() {
  // A window that has a monitor is in full screen, so it goes back to the remembered place and
  // size.
  if (glfwGetWindowMonitor(window_) != nullptr) {
    glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedSize_.width,
                         windowedSize_.height, GLFW_DONT_CARE);
    return;
  }
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
  if (mode == nullptr) return;
  // Asked before the switch, as afterwards GLFW would tell the full screen's place and size.
  glfwGetWindowPos(window_, &windowedX_, &windowedY_);
  glfwGetWindowSize(window_, &windowedSize_.width, &windowedSize_.height);
  glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

void Window::saveScreenshot() {
  if (auto path = SaveScreenshot(screen_)) {
    fmt::print("Screenshot saved to {}\n", path->string());
    // Standard output into a pipe or file is buffered, and the path would otherwise appear late.
    std::fflush(stdout);
    screenshotNotice_.Show("SCREENSHOT SAVED", kScreenshotNoticeTicks);
  } else {
    fmt::print(stderr, "Cannot save screenshot: {}\n", path.error());
    screenshotNotice_.Show("SCREENSHOT FAILED", kScreenshotNoticeTicks);
  }
}

void Window::present(const Overlay& overlay, bool newFrame, Size framebuffer) {
  // A still frame on show, its overlay unchanged, is left as it is: no upload, no buffer swap.
  if (!newFrame && overlay == shownOverlay_) return;
  shownOverlay_ = overlay;
  // The overlay goes on a fresh copy of the clean frame each time, so an old notice goes away even
  // when the app's frame is not drawn again.
  const Image* shown = &screen_;
  if (!overlay.Empty()) {
    composed_ = ComposeOverlay(screen_, overlay);
    shown = &composed_;
  }
  if (presenter_->Present(*shown, framebuffer)) glfwSwapBuffers(window_);
}

Result<Ending> Window::Run(App& app) {
  TickClock clock(TickClock::Clock::now());
  const QuitSignals signals;
  while (glfwWindowShouldClose(window_) != GLFW_TRUE && !signals.Received()) {
    const int due = clock.Take(TickClock::Clock::now());
    if (due == 0) {
      const std::chrono::duration<double> wait = clock.NextTick() - TickClock::Clock::now();
      // An event ends the wait early. Its callback has then stored it, and the loop asks the clock
      // again.
      if (wait.count() > 0) glfwWaitEventsTimeout(wait.count());
      continue;
    }
    glfwPollEvents();
    for (const InputEvent& event : padReader_.Read(ReadGlfwPad())) input_.Apply(event);
    bool still = true;
    // Late ticks are all made up before one draw: with due = 3 there are three updates and one
    // frame.
    for (int i = 0; i < due; ++i) {
      input_.Tick();
      if (TRY(app.Update(input_)) == Flow::Quit) return Ending::Quit;
      // One tick that was not still is enough to draw, even if the last of the batch was.
      still = still && input_.Quiet() && app.Still();
    }
    // Comes before a new screenshot's notice is set, so that notice gets its full 90 ticks.
    screenshotNotice_.Pass(due);
    if (std::exchange(fullscreenRequested_, false)) toggleFullscreen();
    const Size framebuffer = framebufferSize();
    // A still frame on show is not drawn again.
    const bool newFrame = !still || !presenter_->Shows(framebuffer);
    if (newFrame) {
      DrawFrame(app, framebuffer, screen_);
      screenSize_ = {screen_.Width(), screen_.Height()};
    }
    // After the draw, so the file has the newest frame, and before present, so the notice shows in
    // this pass.
    if (std::exchange(screenshotRequested_, false)) saveScreenshot();
    present({std::string(app.Notice()), std::string(screenshotNotice_.Text())}, newFrame,
            framebuffer);
  }
  return Ending::Closed;
}

void Window::ShowStopped(std::string_view reason) {
  const QuitSignals signals;
  // Forgets presses made during play, which would close the stop screen at once.
  pressed_ = false;
  Size size;
  Image screen(0, 0);
  presenter_->Invalidate();
  while (glfwWindowShouldClose(window_) != GLFW_TRUE && !signals.Received() && !pressed_) {
    const Size framebuffer = framebufferSize();
    if (StopScreenSize(framebuffer) != size) {
      size = StopScreenSize(framebuffer);
      screen = StopScreen(size, reason);
      // Keeps onCursor's conversion in step with the picture now on show.
      screenSize_ = size;
    }
    if (presenter_->Present(screen, framebuffer)) glfwSwapBuffers(window_);
    // Woken by any event, and at least ten times a second to look for a signal.
    glfwWaitEventsTimeout(0.1);
    for (const InputEvent& event : padReader_.Read(ReadGlfwPad())) {
      const auto* pad = std::get_if<PadEvent>(&event);
      // Only a button going down counts: letting go of one held when the game stopped does not end
      // the wait.
      pressed_ |= pad != nullptr && pad->down;
    }
  }
}

}  // namespace halvorn::platform
