/*
 * Translates GLFW key codes in two stages: runs of consecutive codes are shifted by arithmetic,
 * and the remaining keys are matched one by one. The function keeps no state, so the same code
 * gives the same answer at any time.
 */
#include "platform/glfw_keys.h"

#include <GLFW/glfw3.h>

namespace halvorn::platform {

namespace {

// Nothing checks the result, so the caller must keep `by` within the run that starts at `first`.
Key Offset(Key first, int by) {
  return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

// The arithmetic needs Key to list its letters, digits, function keys and numpad digits in the
// same unbroken order as GLFW. GLFW_KEY_C, for example, is 2 past GLFW_KEY_A and becomes the key 2
// past Key::A. Reordering or inserting enumerators within such a run in Key would silently shift
// the keys after that point.
std::optional<Key> KeyFromGlfw(int glfwKey) {
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return Offset(Key::A, glfwKey - GLFW_KEY_A);
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) {
    return Offset(Key::Digit0, glfwKey - GLFW_KEY_0);
  }
  // GLFW numbers its function keys up to F25; those above F12 match no case below and give no key.
  if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) {
    return Offset(Key::F1, glfwKey - GLFW_KEY_F1);
  }
  // Numpad digits stay distinct from the digits of the main row, so an app can bind them
  // separately.
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) {
    return Offset(Key::Numpad0, glfwKey - GLFW_KEY_KP_0);
  }
  switch (glfwKey) {
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ENTER:
      return Key::Enter;
    // The keypad's enter is reported as the main one, unlike the other keypad keys, so an app
    // cannot tell the two apart.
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
    // Left and right modifiers are separate keys here; Input joins the two sides when it is asked
    // about Shift or Control.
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
    case GLFW_KEY_SEMICOLON:
      return Key::Semicolon;
    case GLFW_KEY_APOSTROPHE:
      return Key::Quote;
    case GLFW_KEY_LEFT_BRACKET:
      return Key::BracketLeft;
    case GLFW_KEY_RIGHT_BRACKET:
      return Key::BracketRight;
    case GLFW_KEY_BACKSLASH:
      return Key::Backslash;
    case GLFW_KEY_EQUAL:
      return Key::Equal;
    case GLFW_KEY_GRAVE_ACCENT:
      return Key::Backquote;
    case GLFW_KEY_INSERT:
      return Key::Insert;
    case GLFW_KEY_PAGE_UP:
      return Key::PageUp;
    case GLFW_KEY_PAGE_DOWN:
      return Key::PageDown;
    case GLFW_KEY_CAPS_LOCK:
      return Key::CapsLock;
    case GLFW_KEY_NUM_LOCK:
      return Key::NumLock;
    case GLFW_KEY_SCROLL_LOCK:
      return Key::ScrollLock;
    case GLFW_KEY_PRINT_SCREEN:
      return Key::PrintScreen;
    case GLFW_KEY_PAUSE:
      return Key::Pause;
    case GLFW_KEY_MENU:
      return Key::ContextMenu;
    case GLFW_KEY_LEFT_SUPER:
      return Key::MetaLeft;
    case GLFW_KEY_RIGHT_SUPER:
      return Key::MetaRight;
    case GLFW_KEY_KP_DECIMAL:
      return Key::NumpadDecimal;
    case GLFW_KEY_KP_DIVIDE:
      return Key::NumpadDivide;
    case GLFW_KEY_KP_MULTIPLY:
      return Key::NumpadMultiply;
    case GLFW_KEY_KP_SUBTRACT:
      return Key::NumpadSubtract;
    case GLFW_KEY_KP_ADD:
      return Key::NumpadAdd;
    case GLFW_KEY_KP_EQUAL:
      return Key::NumpadEqual;
    // GLFW_KEY_UNKNOWN, which is -1, also ends here, since it lies below every range tested above.
    default:
      return std::nullopt;
  }
}

}  // namespace halvorn::platform
