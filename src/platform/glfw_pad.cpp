/*
 * Polls GLFW's joystick slots in order and copies the first usable gamepad into a PadState,
 * starting afresh on each call.
 */
#include "platform/glfw_pad.h"

#include <GLFW/glfw3.h>

namespace halvorn::platform {

// Buttons and axes are copied index by index, so PadState must follow GLFW's order; these checks
// cover only the counts.
static_assert(PadState::kButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1);
static_assert(PadState::kAxisCount == GLFW_GAMEPAD_AXIS_LAST + 1);

std::optional<PadState> ReadGlfwPad() {
  for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
    GLFWgamepadstate glfwState;
    // A pad can vanish between the two calls, so the second result is tested as well.
    if (glfwJoystickIsGamepad(joystick) != GLFW_TRUE ||
        glfwGetGamepadState(joystick, &glfwState) != GLFW_TRUE) {
      continue;
    }
    PadState state;
    for (int i = 0; i < PadState::kButtonCount; ++i) {
      state.buttons[static_cast<size_t>(i)] = glfwState.buttons[i] == GLFW_PRESS;
    }
    for (int i = 0; i < PadState::kAxisCount; ++i) {
      state.axes[static_cast<size_t>(i)] = glfwState.axes[i];
    }
    return state;
  }
  return std::nullopt;
}

}  // namespace halvorn::platform
