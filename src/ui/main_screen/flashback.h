#pragma once

#include "platform/image.h"
#include "platform/input.h"
#include "sim/flashback.h"
#include "ui/map/map_view.h"
#include "ui/widgets/message_box.h"

namespace halvorn::ui {

// A look back at where the units stood on each earlier day, on the main screen's own map view
// and message box: F2 and F3 step through the recorded days, F4 or Escape return to the game,
// and the arrows move the cursor. The map view draws the day's recorded units meanwhile.
class Flashback {
 public:
  // The view, the box and the history must outlive the flashback.
  Flashback(MapView& mapView, MessageBox& messageBox, const sim::FlashbackHistory& flashback);
  // Gives the map view back its units in the game.
  ~Flashback();
  Flashback(const Flashback&) = delete;
  Flashback& operator=(const Flashback&) = delete;

  // True when the player asks to return to the game.
  bool Update(const platform::Input& input);
  void Draw(platform::Image& screen);

  int Day() const { return day_; }

 private:
  MapView& mapView_;
  MessageBox& messageBox_;
  const sim::FlashbackHistory& flashback_;
  int day_ = 0;
  int shownDay_ = -1;
};

}  // namespace halvorn::ui
