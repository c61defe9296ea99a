#pragma once

#include <optional>

#include "platform/input.h"
#include "ui/map/map_view.h"

namespace halvorn::ui {

// Scrolls the map view by the pointer: the mouse resting at the view's edge, a drag of the
// mouse or of one finger, and the wheel. A press that moves a few pixels becomes a drag; its
// release is no click and its hold opens no menu.
class MapScroller {
 public:
  // Reads this tick's pointer and scrolls the view.
  void Update(const platform::Input& input, MapView& view);
  // Forgets the pointer: a dialog or a view took it.
  void Reset() { *this = MapScroller(); }
  // The mouse button's press is a drag, held or let go in this tick.
  bool MouseDragging() const { return mouseDrag_ && mouseDrag_->moved; }
  // The touch is a drag.
  bool TouchDragging(int id) const {
    return touchDrag_ && touchDrag_->id == id && touchDrag_->moved;
  }
  // Where a touch that was no drag ended in this tick: a tap let go.
  std::optional<platform::Point> TapEnded() const { return tapEnded_; }

  // Pixels a press moves before it is a drag; ticks the pointer rests at the edge before the
  // view scrolls, then ticks between two steps; the edge's width in pixels.
  static constexpr int kDragStart = 4;
  static constexpr int kEdgeRest = 20;
  static constexpr int kEdgeStep = 6;
  static constexpr int kEdgeWidth = 6;

 private:
  struct Drag {
    int id = 0;
    platform::Point last;  // where the view last followed the pointer
    platform::Point start;
    platform::Point at;  // where the pointer is
    bool moved = false;
  };
  // Follows the pointer by whole tiles; true when the drag has moved.
  static void follow(Drag& drag, platform::Point at, MapView& view);
  void scrollAtEdge(platform::Point cursor, MapView& view);

  std::optional<Drag> mouseDrag_;
  std::optional<Drag> touchDrag_;
  std::optional<platform::Point> tapEnded_;
  int edgeTicks_ = 0;
};

}  // namespace halvorn::ui
