/*
 * Lets the player page through recorded days on the map view and message box it borrows from the
 * main screen. Update only moves the day index or the cursor; Draw notices that the index differs
 * from the day last shown and then switches the view's snapshot and the heading. The destructor
 * undoes the switch.
 */
#include "ui/main_screen/flashback.h"

#include <fmt/format.h>

#include "ui/pad/pad_keys.h"

namespace halvorn::ui {

namespace {

// Stands in for a day with no record: a null snapshot would put the units in the game back on the
// map.
const sim::FlashbackUnits kNoUnits;

}  // namespace

Flashback::Flashback(MapView& mapView, MessageBox& messageBox,
                     const sim::FlashbackHistory& flashback)
    : mapView_(mapView), messageBox_(messageBox), flashback_(flashback) {
  messageBox_.Clear();
  messageBox_.Print("FLASHBACK: DAY 1", 2, 0);
  messageBox_.Print("* F2 * NEXT DAY", 2, 1);
  messageBox_.Print("* F3 * PREVIOUS DAY", 2, 2);
  messageBox_.Print("* F4 * RETURN TO GAME", 2, 3);
}

Flashback::~Flashback() {
  mapView_.ShowSnapshot(nullptr);
}

bool Flashback::Update(const platform::Input& input) {
  using platform::Key;
  const PadKeys keys(input, PadScreen::Flashback);
  if (keys.IsKeyJustPressed(Key::F2)) {
    // With three recorded days the index stops at 2, shown as DAY 3; with none it stays at 0.
    if (day_ + 1 < std::ssize(flashback_)) ++day_;
  } else if (keys.IsKeyJustPressed(Key::F3)) {
    if (day_ > 0) --day_;
  } else if (keys.IsKeyJustPressed(Key::F4) || keys.IsKeyJustPressed(Key::Escape)) {
    return true;
  } else {
    const data::MapCoords cursor = mapView_.GetCursorPosition();
    if (keys.IsKeyJustPressed(Key::ArrowDown)) {
      mapView_.SetCursorPosition({cursor.X, cursor.Y + 1});
    } else if (keys.IsKeyJustPressed(Key::ArrowUp)) {
      mapView_.SetCursorPosition({cursor.X, cursor.Y - 1});
    } else if (keys.IsKeyJustPressed(Key::ArrowRight)) {
      mapView_.SetCursorPosition({cursor.X + 1, cursor.Y});
    } else if (keys.IsKeyJustPressed(Key::ArrowLeft)) {
      mapView_.SetCursorPosition({cursor.X - 1, cursor.Y});
    }
  }
  return false;
}

void Flashback::Draw(platform::Image& screen) {
  // The shown day starts at -1, so the first Draw sets the snapshot even for day 0.
  if (shownDay_ != day_) {
    mapView_.ShowSnapshot(day_ < std::ssize(flashback_) ? &flashback_[static_cast<size_t>(day_)]
                                                        : &kNoUnits);
    messageBox_.ClearRow(0);
    messageBox_.Print(fmt::format("FLASHBACK: DAY {}", day_ + 1), 2, 0);
    shownDay_ = day_;
  }
  mapView_.Draw(screen);
}

}  // namespace halvorn::ui
