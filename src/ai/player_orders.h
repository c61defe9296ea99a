#pragma once

#include <vector>

#include "data/units.h"

namespace halvorn::ai {

// The orders the player gave while a procedure of the simulation held copies of units across a
// rendezvous. The procedure writes its copies back later; every write-back makes the player's
// orders again, so that they are the last word. The game state keeps them for as long as the
// procedure runs and forgets them when it ends.
class PlayerOrders {
 public:
  // Keeps the order, objective and local command of `orders` for the unit of its side and index,
  // in place of any kept before.
  void Keep(const data::Unit& orders);
  // Gives `unit` the orders kept for it, if any.
  void ApplyTo(data::Unit& unit) const;
  void Clear() { kept_.clear(); }

 private:
  std::vector<data::Unit> kept_;
};

// Copies what the player's orders set: the order, the objective and the local command.
void CopyOrders(const data::Unit& from, data::Unit& to);

}  // namespace halvorn::ai
