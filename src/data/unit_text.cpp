/*
 * Builds readable text for orders and for a whole unit, the latter as one labelled field per line.
 */
#include <array>

#include "data/units.h"

namespace halvorn::data {
namespace {

// Doubled braces are fmt's way to write a single one: X 12 and Y 7 give {12 7}.
std::string Coords(UnitCoords xy) {
  return fmt::format("{{{} {}}}", xy.X, xy.Y);
}

}  // namespace

std::string ToString(OrderType order) {
  switch (order) {
    case OrderType::Reserve:
      return "RESERVE";
    case OrderType::Defend:
      return "DEFEND";
    case OrderType::Attack:
      return "ATTACK";
    case OrderType::Move:
      return "MOVE";
  }
  // Reached for a value outside the four cases, which prints as its number, such as OrderType(7).
  return fmt::format("OrderType({})", static_cast<int64_t>(order));
}

std::string Unit::FullString() const {
  // The array's type and length follow from its entries, so a new line of text needs only a new
  // string here. The arrival fields and the objective are both printed, though ParseUnit fills in
  // only one of them, depending on IsInGame. Variants appear as eight binary digits, bit 7 first:
  // 5 prints as 00000101.
  const std::array lines = {
      fmt::format("Side: {}", Side),
      fmt::format("In contact with enemy: {}", InContactWithEnemy),
      fmt::format("Is under attack: {}", IsUnderAttack),
      fmt::format("State2: {}", State2),
      fmt::format("Has supply line: {}", HasSupplyLine),
      fmt::format("State4: {}", State4),
      fmt::format("Has local command: {}", HasLocalCommand),
      fmt::format("Seen by enemy: {}", SeenByEnemy),
      fmt::format("Is in game: {}", IsInGame),
      fmt::format("X,Y: {}", Coords(XY)),
      fmt::format("Formation: {}", Formation),
      fmt::format("Supply unit: {}", SupplyUnit),
      fmt::format("Long range attack: {}", LongRangeAttack),
      fmt::format("Type: {} ({})", TypeName, Type),
      fmt::format("ColorPalette: {}", ColorPalette),
      fmt::format("Name: {} ({})", Name, NameIndex),
      fmt::format("Target formation: {}", TargetFormation),
      fmt::format("Order bit4: {}", OrderBit4),
      fmt::format("Order: {}", Order),
      fmt::format("General: {} ({})", General.Name, GeneralIndex),
      fmt::format("Supply level: {}", SupplyLevel),
      fmt::format("Morale: {}", Morale),
      fmt::format("Variants: {:08b}", VariantBitmap),
      fmt::format("Half-days until appear: {}", HalfDaysUntilAppear),
      fmt::format("Inv appear probability: {}", InvAppearProbability),
      fmt::format("Fatigue: {}", Fatigue),
      fmt::format("ObjectiveX,ObjectiveY: {}", Coords(Objective)),
  };
  // The newline goes between entries, so the text does not end with one.
  return fmt::format("{}", fmt::join(lines, "\n"));
}

}  // namespace halvorn::data
