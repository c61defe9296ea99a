/*
 * Keeps at most one whole copy per unit in an unsorted list, searched from the front, and hands
 * back only three fields of it, so a kept copy's position or supply never overwrites newer values.
 */
#include "ai/player_orders.h"

#include <algorithm>

namespace halvorn::ai {

namespace {

// The index alone is not enough, since each side's list counts from zero.
bool SameUnit(const data::Unit& a, const data::Unit& b) {
  return a.Side == b.Side && a.Index == b.Index;
}

}  // namespace

void CopyOrders(const data::Unit& from, data::Unit& to) {
  to.Order = from.Order;
  to.Objective = from.Objective;
  to.HasLocalCommand = from.HasLocalCommand;
}

void PlayerOrders::Keep(const data::Unit& orders) {
  auto kept = std::ranges::find_if(kept_, [&](const data::Unit& u) { return SameUnit(u, orders); });
  if (kept == kept_.end()) {
    kept_.push_back(orders);
  } else {
    *kept = orders;
  }
}

void PlayerOrders::ApplyTo(data::Unit& unit) const {
  auto kept = std::ranges::find_if(kept_, [&](const data::Unit& u) { return SameUnit(u, unit); });
  if (kept != kept_.end()) CopyOrders(*kept, unit);
}

}  // namespace halvorn::ai
