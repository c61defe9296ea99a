#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/input.h"
#include "saves/folder_save_store.h"
#include "saves/save_files.h"
#include "support/open_disk_scenario.h"
#include "support/widget_probes.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::testing {

// A game on the first scenario and variant of an open disk, played on the main screen tick by
// tick with scripted keys.
struct MainScreenWorld : testing::OpenDiskScenario {
  sim::Options options;
  Random rand{11};
  std::optional<sim::FinalResult> result;
  saves::FolderSaveStore saves{saves::PlayerSavesRoot()};
  std::optional<ui::MainScreen> screen;
  platform::Input input;

  explicit MainScreenWorld(data::Game game = 0,
                           const std::function<void(MainScreenWorld&)>& prepare = nullptr)
      : OpenDiskScenario(game) {
    if (prepare) prepare(*this);
    screen.emplace(*gameData, 0, *scenario, 0, options, rand, saves,
                   [this](int64_t r, int64_t d, int64_t k) {
                     result = {r, d, k};
                   });
  }

  // One tick with the keys held down in it (released in the next tick).
  Result<platform::Flow> Tick(std::initializer_list<platform::Key> keys = {}) {
    for (platform::Key key : keys) input.Apply(platform::KeyEvent{key, true});
    input.Tick();
    auto updated = screen->Update(input);
    for (platform::Key key : keys) input.Apply(platform::KeyEvent{key, false});
    return updated;
  }

  // A key pressed in one tick and released in the next: two ticks.
  Result<platform::Flow> Press(platform::Key key) {
    TRY(Tick({key}));
    return Tick();
  }

  // Ticks until the condition holds after a tick; false when the game ends first or it never
  // does within the bound.
  bool TickUntil(const std::function<bool()>& condition, int bound = 400'000) {
    for (int i = 0; i < bound; ++i) {
      if (!Tick()) return false;
      if (condition()) return true;
    }
    return false;
  }

  // Points the mouse into the cursor's tile and presses the button (released by the caller).
  void PressButtonAtCursor() {
    const ui::ScreenPoint corner =
        screen->View().MapCoordsToScreenCoords(screen->View().GetCursorPosition());
    input.Apply(
        platform::CursorEvent{{static_cast<int>(corner.x) + 4, static_cast<int>(corner.y) + 4}});
    input.Apply(platform::MouseButtonEvent{true});
  }

  data::UnitCoords CursorXY() const {
    return data::ToUnitCoords(screen->View().GetCursorPosition());
  }

  // Takes every unit out of the game, before the simulation has begun (it waits for its first
  // answer until the hundredth tick).
  void ClearUnits() {
    for (data::Side side : data::kSides) {
      for (data::Unit& unit : scenario->Units[side]) unit.IsInGame = false;
    }
  }

  // Puts a unit of the side's list on the cursor's tile.
  data::Unit& PlaceAtCursor(data::Side side, size_t index) {
    data::Unit& unit = scenario->Units[side][index];
    unit.IsInGame = true;
    unit.XY = CursorXY();
    return unit;
  }

  std::string Row(int row) const { return Text(screen->Messages().Row(row)); }
  std::string Status() const { return Text(screen->StatusBar().Row(0)); }

  platform::Image Frame() {
    platform::Image frame(336, 240);
    screen->Draw(frame);
    return frame;
  }
};

}  // namespace halvorn::testing
