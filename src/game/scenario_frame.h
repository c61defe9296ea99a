#pragma once

#include "data/map.h"
#include "data/scenario.h"

namespace halvorn::game {

// Draws border tiles around a scenario's playing area into the map, in place: tile 12 on the
// rows above and below the area, tile 10 on the column to its left and tile 12 on the column to
// its right. Every game of the scenario is played on the framed map, on screen or headless, so
// that the border is the same obstacle for every game. Positions off the map are left out (an
// area touching the map's edge must not spill into the next row).
void FrameScenarioArea(data::Map& map, const data::Scenario& scenario);

}  // namespace halvorn::game
