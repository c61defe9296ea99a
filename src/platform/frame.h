#pragma once

#include "platform/app.h"

namespace halvorn::platform {

// One frame of any loop: the logical screen laid out for the window's size (made anew when that
// size changes), cleared to transparent, and drawn by the app.
void DrawFrame(App& app, Size window, Image& screen);

}  // namespace halvorn::platform
