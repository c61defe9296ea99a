/*
 * Draws a frame one tile outside the scenario's inclusive bounds, dropping positions off the map.
 */
#include "game/scenario_frame.h"

namespace halvorn::game {

namespace {

constexpr uint8_t kRowTile = 12;
constexpr uint8_t kLeftTile = 10;
constexpr uint8_t kRightTile = 12;

}  // namespace

void FrameScenarioArea(data::Map& map, const data::Scenario& s) {
  auto set = [&map](int64_t x, int64_t y, uint8_t tile) {
    if (map.AreCoordsValid({x, y})) map.SetTile({x, y}, tile);
  };
  // The rows reach one tile past both ends and so cover the corners: a MinX of 5 starts them at 4.
  for (int64_t x = s.MinX - 1; x <= s.MaxX + 1; ++x) {
    set(x, s.MinY - 1, kRowTile);
    set(x, s.MaxY + 1, kRowTile);
  }
  for (int64_t y = s.MinY; y <= s.MaxY; ++y) {
    set(s.MinX - 1, y, kLeftTile);
    set(s.MaxX + 1, y, kRightTile);
  }
}

}  // namespace halvorn::game
