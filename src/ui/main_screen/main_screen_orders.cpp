// Orders and objectives of the player's units: by key at the cursor, or from the order menu
// that holding the mouse button or a touch on a unit, or the pad's A, opens.
#include <fmt/format.h>

#include "data/geometry.h"
#include "data/palette.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {

namespace {

// Gives orders to the player's units and sets their objectives. With the menu, choose opens
// pickOrder, the entry comes back through orderPicked, and the next choose sets the objective if
// the order was a move or an attack. By key, tryGiveOrderAtMapCoords gives the order and
// trySetObjective the objective. Both ways share orderedUnit_, the unit last given an order, and
// change a copy of the unit that reaches the game through GiveOrders.
const std::vector<std::string> kOrderMenu = {"MOVE", "ATTACK", "DEFEND", "RESERVE", "CANCEL"};

// The texts must match those of kOrderMenu. CANCEL matches none and gives no order.
std::optional<data::OrderType> menuOrder(const std::string& entry) {
  if (entry == "MOVE") return data::OrderType::Move;
  if (entry == "ATTACK") return data::OrderType::Attack;
  if (entry == "DEFEND") return data::OrderType::Defend;
  if (entry == "RESERVE") return data::OrderType::Reserve;
  return std::nullopt;
}

}  // namespace

// Clears the message box even when a unit is found, so the caller can print from the top row.
std::optional<data::Unit> MainScreen::findFriendlyUnit(data::UnitCoords xy) {
  messageBox_.Clear();
  auto unit = scenarioData_.Units.FindUnitOfSideAt(xy, playerSide_);
  if (!unit) messageBox_.Print("NO FRIENDLY UNIT.", 2, 0);
  return unit;
}

void MainScreen::pickOrder(data::UnitCoords xy) {
  auto unit = findFriendlyUnit(xy);
  if (!unit) return;
  // The list is 7 characters wide, the length of RESERVE, with a row for each of the 5 entries.
  // The callback holds its own copy of the unit because the local one ends with this call.
  listBox_.emplace(32, 22, 7, 5, kOrderMenu, gameData_.Sprites.GameFont,
                   [this, unit = *unit](const std::string& entry) { orderPicked(entry, unit); });
  listBox_->SetTextColor(sideColor());
  // No background: the menu's rows show the map beneath.
  listBox_->SetBackgroundColor(data::kColorTransparent);
}

void MainScreen::choose() {
  // With the units hidden, the first press only brings them back; this works after the end of the
  // game too.
  if (areUnitsHidden_) {
    toggleHideUnits();
    return;
  }
  if (gameOver_) return;
  const data::MapCoords cursor = mapView_.GetCursorPosition();
  if (awaitsObjective()) {
    trySetObjective(cursor);
  } else {
    pickOrder(data::ToUnitCoords(cursor));
  }
}

bool MainScreen::awaitsObjective() const {
  if (gameOver_ || !orderedUnit_ || !orderedFromMenu_) return false;
  // The order is read from the stored unit because orderedUnit_ was copied before giveOrder
  // changed anything and still shows the old order.
  const data::OrderType order = storedUnit(*orderedUnit_).Order;
  return order == data::OrderType::Move || order == data::OrderType::Attack;
}

void MainScreen::orderPicked(const std::string& entry, const data::Unit& unit) {
  // Closes the menu for CANCEL as well, which leaves an earlier orderedUnit_ in place.
  closeDialog_ = true;
  if (auto order = menuOrder(entry)) {
    giveOrder(*order, unit);
    orderedUnit_ = unit;
    orderedFromMenu_ = true;
  }
}

void MainScreen::tryGiveOrderAtMapCoords(data::MapCoords xy, data::OrderType order) {
  auto unit = findFriendlyUnit(data::ToUnitCoords(xy));
  if (!unit) return;
  giveOrder(order, *unit);
  orderedUnit_ = unit;
  // After an order by key, choose opens the menu again instead of taking the cursor as the
  // objective.
  orderedFromMenu_ = false;
}

// Takes the unit by value: nothing changes in the game until GiveOrders at the end. A move keeps
// its old objective until setObjective replaces it.
void MainScreen::giveOrder(data::OrderType order, data::Unit unit) {
  unit.Order = order;
  unit.HasLocalCommand = false;
  switch (order) {
    case data::OrderType::Reserve:
      // An objective X of 0 marks a unit without objective; its Y stays.
      unit.Objective.X = 0;
      messageBox_.Print("RESERVE", 2, 0);
      break;
    case data::OrderType::Defend:
      unit.Objective = unit.XY;
      messageBox_.Print("DEFENDING", 2, 0);
      break;
    case data::OrderType::Attack:
      unit.Objective.X = 0;
      messageBox_.Print("ATTACKING", 2, 0);
      break;
    case data::OrderType::Move:
      messageBox_.Print("MOVE WHERE ?", 2, 0);
      break;
  }
  gameState_.GiveOrders(unit);
}

void MainScreen::trySetObjective(data::MapCoords xy) {
  if (!orderedUnit_) {
    messageBox_.Clear();
    messageBox_.Print("GIVE ORDERS FIRST!", 2, 0);
    return;
  }
  // Starts from the stored unit, so that the order just given is not overwritten by the older copy
  // in orderedUnit_.
  setObjective(storedUnit(*orderedUnit_), data::ToUnitCoords(xy));
}

void MainScreen::setObjective(data::Unit unit, data::UnitCoords xy) {
  unit.Objective = xy;
  unit.HasLocalCommand = false;
  messageBox_.Clear();
  messageBox_.Print(fmt::format("*WHO * {}", unit.FullName()), 2, 0);
  messageBox_.Print("OBJECTIVE HERE.", 2, 1);
  const int64_t distance = data::hexDistance(unit.XY.X - xy.X, unit.XY.Y - xy.Y);
  if (distance > 0) {
    messageBox_.Print(fmt::format("DISTANCE: {} MILES.", distance * rules().HexSizeInMiles), 2, 2);
  }
  gameState_.GiveOrders(unit);
  // Ends the wait for an objective: the next choose opens the order menu, and a further objective
  // needs a new order.
  orderedUnit_.reset();
}

// The index must be one from the side's list; it is not checked here.
const data::Unit& MainScreen::storedUnit(const data::Unit& unit) const {
  return scenarioData_.Units[unit.Side][static_cast<size_t>(unit.Index)];
}

}  // namespace halvorn::ui
