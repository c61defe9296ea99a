#pragma once

#include <string_view>

#include "base/result.h"
#include "platform/image.h"
#include "platform/input.h"

namespace halvorn::platform {

// A size in pixels.
struct Size {
  int width = 0;
  int height = 0;

  bool operator==(const Size&) const = default;
};

// What an update leaves the loop to do: go on (what an update that says nothing else means), or
// end because the player quit.
enum class Flow { Continue, Quit };

// How a window's loop ended: the window was closed (or the program asked to stop), or the
// player quit.
enum class Ending { Closed, Quit };

// What a loop drives: 60 updates per second, one draw per frame onto the logical screen.
class App {
 public:
  virtual ~App() = default;

  // The logical screen's size for a window (or headless surface) of the given size.
  virtual Size Layout(int outsideWidth, int outsideHeight) = 0;
  // One tick. Quit or an error ends the loop, which hands it back to its caller.
  virtual Result<Flow> Update(const Input& input) = 0;
  // Draws the frame onto the logical screen.
  virtual void Draw(Image& screen) = 0;
  // True when the last update, its input quiet (Input::Quiet), left the frame last drawn as
  // it was: a window then neither draws nor presents it again.
  virtual bool Still() const { return false; }
  // A word on the app's state that a window shows over the frame (in a corner, in its own
  // font), never drawn into the frame itself; empty for none.
  virtual std::string_view Notice() const { return {}; }
};

// Updates per second of every loop.
inline constexpr int kTicksPerSecond = 60;

}  // namespace halvorn::platform
