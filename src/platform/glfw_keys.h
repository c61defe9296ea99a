#pragma once

#include <optional>

#include "platform/key.h"

namespace halvorn::platform {

// The framework's key for a GLFW key code; none for keys it does not report.
std::optional<Key> KeyFromGlfw(int glfwKey);

}  // namespace halvorn::platform
