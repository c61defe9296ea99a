#include "platform/glfw_keys.h"

#include <GLFW/glfw3.h>

namespace halvorn::platform {

namespace {

Key Offset(Key first, int by) {
  return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

std::optional<Key> KeyFromGlfw(int glfwKey) {
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return Offset(Key::A, glfwKey - GLFW_KEY_A);
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) {
    return Offset(Key::Digit0, glfwKey - GLFW_KEY_0);
  }
  if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) {
    return Offset(Key::F1, glfwKey - GLFW_KEY_F1);
  }
  switch (glfwKey) {
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ENTER:
      return Key::Enter;
    case GLFW_KEY_KP_ENTER:
      return Key::Enter;
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    case GLFW_KEY_BACKSPACE:
      return Key::Backspace;
    case GLFW_KEY_DELETE:
      return Key::Delete;
    case GLFW_KEY_TAB:
      return Key::Tab;
    case GLFW_KEY_HOME:
      return Key::Home;
    case GLFW_KEY_END:
      return Key::End;
    case GLFW_KEY_LEFT:
      return Key::ArrowLeft;
    case GLFW_KEY_RIGHT:
      return Key::ArrowRight;
    case GLFW_KEY_UP:
      return Key::ArrowUp;
    case GLFW_KEY_DOWN:
      return Key::ArrowDown;
    case GLFW_KEY_COMMA:
      return Key::Comma;
    case GLFW_KEY_PERIOD:
      return Key::Period;
    case GLFW_KEY_SLASH:
      return Key::Slash;
    case GLFW_KEY_MINUS:
      return Key::Minus;
    case GLFW_KEY_LEFT_SHIFT:
      return Key::ShiftLeft;
    case GLFW_KEY_RIGHT_SHIFT:
      return Key::ShiftRight;
    case GLFW_KEY_LEFT_CONTROL:
      return Key::ControlLeft;
    case GLFW_KEY_RIGHT_CONTROL:
      return Key::ControlRight;
    case GLFW_KEY_LEFT_ALT:
      return Key::AltLeft;
    case GLFW_KEY_RIGHT_ALT:
      return Key::AltRight;
    default:
      return std::nullopt;
  }
}

}  // namespace halvorn::platform
