/*
 * Turns each tick's mouse, touch and wheel input into scrolls of the map view by whole tiles.
 * Update starts, follows or ends the drags, then applies the wheel and last the view's edges. The
 * answers about drags and taps describe the tick of the latest Update.
 */
#include "ui/map/map_scroller.h"

#include <cstdlib>

namespace halvorn::ui {

void MapScroller::follow(Drag& drag, platform::Point at, MapView& view) {
  drag.at = at;
  // Once moved, a drag stays one even if the pointer returns to its start.
  if (!drag.moved && std::abs(at.x - drag.start.x) < kDragStart &&
      std::abs(at.y - drag.start.y) < kDragStart) {
    return;
  }
  drag.moved = true;
  // The map follows the pointer: a tile's width of pointer to the right shows a column more on
  // the left.
  const MapView::Size tile = view.TileSizeOnScreen();
  const int columns = (drag.last.x - at.x) / tile.width;
  const int rows = (drag.last.y - at.y) / tile.height;
  if (columns == 0 && rows == 0) return;
  view.ScrollBy(columns, rows);
  // Only the pixels turned into tiles are used up: with tiles 16 wide, 20 pixels scroll one column
  // and leave 4 for the next step.
  drag.last.x -= columns * tile.width;
  drag.last.y -= rows * tile.height;
}

void MapScroller::scrollAtEdge(platform::Point cursor, MapView& view) {
  const MapView::Rect r = view.ScreenRect();
  const bool inside =
      r.x <= cursor.x && cursor.x < r.x + r.width && r.y <= cursor.y && cursor.y < r.y + r.height;
  const int columns = cursor.x < r.x + kEdgeWidth              ? -1
                      : cursor.x >= r.x + r.width - kEdgeWidth ? 1
                                                               : 0;
  const int rows = cursor.y < r.y + kEdgeWidth               ? -1
                   : cursor.y >= r.y + r.height - kEdgeWidth ? 1
                                                             : 0;
  if (!inside || (columns == 0 && rows == 0)) {
    edgeTicks_ = 0;
    return;
  }
  ++edgeTicks_;
  // Scrolls on ticks 20, 26, 32 and so on of the rest.
  if (edgeTicks_ >= kEdgeRest && (edgeTicks_ - kEdgeRest) % kEdgeStep == 0) {
    view.ScrollBy(columns, rows);
  }
}

void MapScroller::Update(const platform::Input& input, MapView& view) {
  const platform::Point cursor = input.Cursor();
  if (input.MouseButtonDuration() == 1) mouseDrag_ = Drag{0, cursor, cursor, cursor};
  if (mouseDrag_ && input.MouseButtonDuration() > 0) follow(*mouseDrag_, cursor, view);
  // A drag lasts through the tick of its release, so that the release is no click.
  if (mouseDrag_ && input.MouseButtonDuration() == 0 && !input.IsMouseButtonJustReleased()) {
    mouseDrag_.reset();
  }

  tapEnded_.reset();
  // The old touch ends before a new one is taken up, so one tick can hold both. The tap's place is
  // the last one followed.
  if (touchDrag_ && input.TouchDuration(touchDrag_->id) == 0) {
    if (!touchDrag_->moved) tapEnded_ = touchDrag_->at;
    touchDrag_.reset();
  }
  // Further fingers are ignored while one is being followed.
  if (!touchDrag_ && !input.JustPressedTouchIDs().empty()) {
    const int id = input.JustPressedTouchIDs().front();
    const platform::Point at = input.TouchPosition(id);
    touchDrag_ = Drag{id, at, at, at};
  }
  if (touchDrag_) follow(*touchDrag_, input.TouchPosition(touchDrag_->id), view);

  const platform::Point wheel = input.Wheel();
  if (wheel.x != 0 || wheel.y != 0) view.ScrollBy(wheel.x, 2 * wheel.y);

  if (input.MouseButtonDuration() == 0) {
    scrollAtEdge(cursor, view);
  } else {
    edgeTicks_ = 0;
  }
}

}  // namespace halvorn::ui
