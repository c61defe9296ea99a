#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "data/coords.h"
#include "data/terrain.h"
#include "data/units.h"

namespace halvorn::sim {

// An index into the 24 message icons of the disk.
using IconType = int64_t;

// Messages a unit sends about itself; each holds a copy of the unit taken when it was made.
struct WeAreAttacking {
  data::Unit unit;
  data::Unit enemy;
  int64_t outcome = 0;  // 0..128, as in the combat's UnitAttack
  std::vector<std::string> formationNames;
};
struct WeHaveMetStrongResistance {
  data::Unit unit;
};
struct WeMustSurrender {
  data::Unit unit;
};
struct WeAreInContactWithEnemy {
  data::Unit unit;
};
struct WeHaveCaptured {
  data::Unit unit;
  data::City city;
};
struct WeHaveReachedOurObjective {
  data::Unit unit;
};
struct WeHaveExhaustedSupplies {
  data::Unit unit;
};
struct WeAreRetreating {
  data::Unit unit;
};
struct WeHaveBeenOverrun {
  data::Unit unit;
};
struct WeAreUnderFire {
  data::Unit unit;
};

using MessageFromUnit =
    std::variant<WeAreAttacking, WeHaveMetStrongResistance, WeMustSurrender,
                 WeAreInContactWithEnemy, WeHaveCaptured, WeHaveReachedOurObjective,
                 WeHaveExhaustedSupplies, WeAreRetreating, WeHaveBeenOverrun, WeAreUnderFire>;

IconType Icon(const MessageFromUnit& message);
std::string String(const MessageFromUnit& message);
const data::Unit& Unit(const MessageFromUnit& message);
// The attacked unit's view of an attack: WeAreUnderFire from the enemy.
WeAreUnderFire EnemyMessage(const WeAreAttacking& message);

// Events of the game state and the steps of a unit's update.
struct Initialized {};
struct TimeChanged {};
struct SupplyDistributionStart {};
struct SupplyDistributionEnd {};
struct Reinforcements {
  std::array<bool, 2> Sides = {};
};
struct WeatherForecast {
  int64_t Weather = 0;
};
struct DailyUpdate {
  int64_t DaysRemaining = 0;
  std::array<int64_t, 2> SupplyLevels = {};
};
struct GameOver {};
struct SupplyTruckMove {
  data::MapCoords XY0, XY1;
};
struct UnitMove {
  data::Unit Unit;
  data::MapCoords XY0, XY1;
};
struct UnitAttack {
  data::UnitCoords XY;
  int64_t Outcome = 0;
};

// Whatever the simulation hands the interface: an event, a unit's message, or nothing (a unit
// update with nothing to say still takes one exchange).
using Message = std::variant<std::monostate, Initialized, TimeChanged, SupplyDistributionStart,
                             SupplyDistributionEnd, Reinforcements, WeatherForecast, DailyUpdate,
                             GameOver, SupplyTruckMove, UnitMove, UnitAttack, MessageFromUnit>;

// The message ends a unit's update: it is the unit's message, or the nothing of a silent one.
inline bool IsUnitUpdate(const Message& message) {
  return std::holds_alternative<std::monostate>(message) ||
         std::holds_alternative<MessageFromUnit>(message);
}

}  // namespace halvorn::sim
