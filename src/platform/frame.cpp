/*
 * The caller's screen keeps its pixel buffer between frames while the laid-out size stays the
 * same, and is replaced otherwise.
 */
#include "platform/frame.h"

namespace halvorn::platform {

void DrawFrame(App& app, Size window, Image& screen) {
  const Size size = app.Layout(window.width, window.height);
  if (screen.Width() != size.width || screen.Height() != size.height) {
    screen = Image(size.width, size.height);
  } else {
    // A new Image starts transparent, so only a reused one still holds the previous frame.
    screen.Fill(Color{});
  }
  app.Draw(screen);
}

}  // namespace halvorn::platform
