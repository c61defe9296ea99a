/*
 * Gives the interface what it shows for a unit's message: an icon number, a text and the unit
 * concerned. Each function visits the variant, so the message's type alone picks the branch, and
 * only the text of an attack also depends on numbers in the message. Icon and String name every
 * alternative without a catch-all, so a type added to MessageFromUnit does not compile until both
 * handle it.
 */
#include "sim/messages.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/overloaded.h"
#include "data/word_list.h"

namespace halvorn::sim {

namespace {

// From the worst losses to the least, indexed by the clamped value in String; a change in the
// number of entries needs a new upper bound there.
constexpr const char* kLosses[] = {"HEAVY", "MODERATE", "LIGHT", "VERY LIGHT"};

}  // namespace

// The numbers are not unique: 10 and 12 each serve two messages, so an icon cannot be turned back
// into its message.
IconType Icon(const MessageFromUnit& message) {
  return std::visit(Overloaded{
                        [](const WeAreAttacking&) -> IconType { return 9; },
                        [](const WeHaveMetStrongResistance&) -> IconType { return 10; },
                        [](const WeMustSurrender&) -> IconType { return 11; },
                        [](const WeAreInContactWithEnemy&) -> IconType { return 12; },
                        [](const WeHaveCaptured&) -> IconType { return 13; },
                        [](const WeHaveReachedOurObjective&) -> IconType { return 15; },
                        [](const WeHaveExhaustedSupplies&) -> IconType { return 8; },
                        [](const WeAreRetreating&) -> IconType { return 14; },
                        [](const WeHaveBeenOverrun&) -> IconType { return 10; },
                        [](const WeAreUnderFire&) -> IconType { return 12; },
                    },
                    message);
}

std::string String(const MessageFromUnit& message) {
  return std::visit(
      Overloaded{
          [](const WeAreAttacking& m) -> std::string {
            // A higher outcome means lighter losses, in steps of 11: 0 to 10 is HEAVY, 25 gives 2
            // and so LIGHT, and everything from 33 up is held at VERY LIGHT.
            int64_t losses = std::clamp<int64_t>(m.outcome / 11, 0, 3);
            return fmt::format("WE ARE ATTACKING.\nENEMY IS IN {} FORMATION.\nOUR LOSSES ARE {}.",
                               data::WordAt(m.formationNames, m.enemy.Formation), kLosses[losses]);
          },
          [](const WeHaveMetStrongResistance&) -> std::string {
            return "WE HAVE MET STRONG RESISTANCE\nHEAVY LOSSES, ATTACK MUST BE HALTED.";
          },
          [](const WeMustSurrender&) -> std::string { return "WE MUST SURRENDER"; },
          [](const WeAreInContactWithEnemy&) -> std::string {
            return "WE ARE IN CONTACT WITH ENEMY FORCES.";
          },
          [](const WeHaveCaptured& m) -> std::string {
            return fmt::format("WE HAVE CAPTURED {}", m.city.Name);
          },
          [](const WeHaveReachedOurObjective&) -> std::string {
            return "WE HAVE REACHED OUR OBJECTIVE.\nAWAITING FURTHER ORDERS.";
          },
          [](const WeHaveExhaustedSupplies&) -> std::string {
            return "WE HAVE EXHAUSTED OUR SUPPLIES.";
          },
          [](const WeAreRetreating&) -> std::string { return "WE ARE RETREATING."; },
          [](const WeHaveBeenOverrun&) -> std::string { return "WE HAVE BEEN OVERRUN."; },
          [](const WeAreUnderFire&) -> std::string { return "WE ARE UNDER FIRE!"; },
      },
      message);
}

// The reference points into the message, so it must not be used after the message is gone. The
// spelled-out return type keeps the lambda from returning a copy.
const data::Unit& Unit(const MessageFromUnit& message) {
  return std::visit([](const auto& m) -> const data::Unit& { return m.unit; }, message);
}

// The attack's enemy becomes the unit of the new message, so Unit on the result gives the attacked
// side's unit.
WeAreUnderFire EnemyMessage(const WeAreAttacking& message) {
  return {message.enemy};
}

}  // namespace halvorn::sim
