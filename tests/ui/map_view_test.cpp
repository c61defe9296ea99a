#include "ui/map/map_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "support/main_screen_view.h"
#include "support/open_disk_scenario.h"

namespace halvorn::ui {
namespace {

using data::kSide0;
using data::kSides;
using data::Side;

// The main screen's view over the whole map of the open disk of game 0, no unit in the game.
struct ViewWorld : testing::OpenDiskScenario {
  std::unique_ptr<MapView> view;

  ViewWorld() {
    for (Side side : kSides) {
      for (auto& unit : scenario->Units[side]) unit.IsInGame = false;
    }
    view = testing::MainScreenView(*this);
  }
};

TEST(MapView, TheCursorStaysInTheAreaAndInView) {
  ViewWorld world;
  MapView& view = *world.view;
  view.SetCursorPosition({-5, -3});
  EXPECT_EQ(view.GetCursorPosition(), (data::MapCoords{0, 0}));
  // Column 0 of an even row lies at screen x 0: outside, but its middle is inside.
  EXPECT_EQ(view.MapCoordsToScreenCoords({0, 0}), (ScreenPoint{0, 72}));
  view.SetCursorPosition({19, 1});  // the last column shown whole
  EXPECT_EQ(view.MapCoordsToScreenCoords({19, 1}).x, 312);
  view.SetCursorPosition({20, 1});  // one tile on: the view scrolls by one tile
  EXPECT_EQ(view.MapCoordsToScreenCoords({20, 1}).x, 312);
  // A tile counts as in view when at least its middle shows (as column 0 of an even row).
  auto middleShows = [&](data::MapCoords tile) {
    const ScreenPoint corner = view.MapCoordsToScreenCoords(tile);
    return view.AreScreenCoordsVisible(corner.x + 8, corner.y);
  };
  view.SetCursorPosition({0, 40});
  EXPECT_TRUE(middleShows({0, 40}));
  view.SetCursorPosition({99, 62});
  EXPECT_EQ(view.GetCursorPosition(), (data::MapCoords{63, 62}));
  EXPECT_TRUE(view.AreMapCoordsVisible({63, 62}));  // its corner, not its middle
  // An odd row has no tile 63: the cursor stops on its last tile.
  view.SetCursorPosition({99, 99});
  EXPECT_EQ(view.GetCursorPosition(), (data::MapCoords{62, 63}));
  EXPECT_TRUE(middleShows({62, 63}));
}

TEST(MapView, AClickOnATilesCornerNamesThatTile) {
  ViewWorld world;
  MapView& view = *world.view;
  view.SetCursorPosition({30, 30});
  for (data::MapCoords tile : {data::MapCoords{30, 30}, {31, 31}, {25, 26}, {28, 33}}) {
    const ScreenPoint corner = view.MapCoordsToScreenCoords(tile);
    const data::UnitCoords clicked = view.ScreenCoordsToUnitCoords(corner.x, corner.y);
    EXPECT_EQ(clicked.Y, tile.Y);
    EXPECT_EQ(clicked.X, 2 * tile.X + tile.Y % 2) << tile.X << " " << tile.Y;
  }
}

TEST(MapView, OnlyUnitsTheTerrainTypeMapShowsAreDrawn) {
  ViewWorld world;
  MapView& view = *world.view;
  view.SetCursorPosition({10, 9});
  platform::Image empty(336, 240);
  view.Draw(empty);

  data::Unit& unit = world.scenario->Units[kSide0][0];
  unit.IsInGame = true;
  unit.XY = {12, 4};  // map tile (6, 4)
  platform::Image hidden(336, 240);
  view.Draw(hidden);
  EXPECT_TRUE(hidden == empty);

  world.gameData->TerrainTypeMap.showUnit(unit);
  platform::Image shown(336, 240);
  view.Draw(shown);
  const ScreenPoint at = view.MapCoordsToScreenCoords({6, 4});
  const platform::Image& sprite = view.GetSpriteForUnit(unit);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(shown.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y),
                sprite.At(x / 2, y));
    }
  }
}

// A day's snapshot is drawn in place of the units in the game: its units at their recorded
// places, whatever stands there now.
TEST(MapView, ASnapshotIsDrawnInPlaceOfTheUnitsInTheGame) {
  ViewWorld world;
  MapView& view = *world.view;
  view.SetCursorPosition({10, 9});
  platform::Image empty(336, 240);
  view.Draw(empty);

  data::Unit& now = world.scenario->Units[kSide0][0];
  now.IsInGame = true;
  now.XY = {12, 4};
  world.gameData->TerrainTypeMap.showUnit(now);
  const sim::FlashbackUnits snapshot = {{{16, 6}, now.ColorPalette, now.Type}};
  view.ShowSnapshot(&snapshot);
  platform::Image past(336, 240);
  view.Draw(past);
  const auto tileShows = [&](data::MapCoords tile, const platform::Image& expected) {
    const ScreenPoint at = view.MapCoordsToScreenCoords(tile);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int sx = static_cast<int>(at.x) + x, sy = static_cast<int>(at.y) + y;
        if (!(past.At(sx, sy) == expected.At(x / 2, y))) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(tileShows({8, 6}, view.GetSpriteForUnit(now)));
  // The unit that stands on (6, 4) today is not drawn.
  const ScreenPoint today = view.MapCoordsToScreenCoords({6, 4});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int sx = static_cast<int>(today.x) + x, sy = static_cast<int>(today.y) + y;
      ASSERT_EQ(past.At(sx, sy), empty.At(sx, sy));
    }
  }
}

}  // namespace
}  // namespace halvorn::ui

namespace halvorn::ui {
namespace {

int Brightness(Color c) {
  return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// On every kind of tile of the open disks, by day and by night, the cursor's pixels stand out
// from what they cover: drawn on the tile and beside it, the pixels that differ around the tile
// are the cursor's, and their brightness differs from what shows there without it.
TEST(MapView, TheCursorStandsOutOnEveryTile) {
  constexpr int kLeast = 80;
  for (data::Game game : {0, 1, 2}) {
    testing::OpenDiskScenario world(game);
    for (Side side : kSides) {
      for (auto& unit : world.scenario->Units[side]) unit.IsInGame = false;
    }
    auto view = testing::MainScreenView(world);
    const data::Map& map = *world.gameData->Map;
    for (bool night : {false, true}) {
      view->SetIsNight(night);
      std::set<int64_t> seen;
      for (int64_t y = 2; y < map.Height - 2; ++y) {
        for (int64_t x = 5; x < map.Width - 6; ++x) {
          const int64_t tile = map.GetTile({x, y});
          if (seen.contains(tile)) continue;
          view->SetCursorPosition({x, y});
          const MapView::Area area = view->VisibleArea();
          const data::MapCoords beside{x + 4 <= area.maxX - 1 ? x + 4 : x - 4, y};
          platform::Image on(336, 240), off(336, 240);
          view->Draw(on);
          view->SetCursorPosition(beside);
          if (view->VisibleArea().minX != area.minX || view->VisibleArea().minY != area.minY) {
            continue;  // the view moved: another tile of the kind will do
          }
          seen.insert(tile);
          view->Draw(off);
          const ScreenPoint corner = view->MapCoordsToScreenCoords({x, y});
          int64_t cursorSum = 0, coveredSum = 0, count = 0;
          for (int py = static_cast<int>(corner.y) - 2; py < corner.y + 10; ++py) {
            for (int px = static_cast<int>(corner.x) - 12; px < corner.x + 28; ++px) {
              if (on.At(px, py) == off.At(px, py)) continue;
              cursorSum += Brightness(on.At(px, py));
              coveredSum += Brightness(off.At(px, py));
              ++count;
            }
          }
          ASSERT_GT(count, 0) << "game " << game << " tile " << tile;
          EXPECT_GE(std::abs(cursorSum - coveredSum) / count, kLeast)
              << "game " << game << (night ? " night" : " day") << " tile " << tile << " at " << x
              << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace halvorn::ui
