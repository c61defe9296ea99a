// The main screen's reports in the message box: a unit, its general, a city, the status of the
// war, and the unit of the last message.
#include <fmt/format.h>

#include "data/game_rules.h"
#include "data/word_list.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {

namespace {

// Writes reports into the message box about what lies under the cursor, the state of the war and
// the unit of the last message. The reports on a unit and its general start from unitAtCursor,
// show nothing while the units are hidden, and hold back what the player may not know of the
// enemy. Counts are stored in small units and multiplied by the scenario's factors for display,
// and words come from the scenario's lists or from ratingWord. Each text report clears the box
// before it prints.
std::string_view ratingWord(int64_t value) {
  if (value <= 9) return "POOR";
  if (value <= 11) return "FAIR";
  if (value <= 13) return "GOOD";
  return "EXCELLNT";
}

}  // namespace

std::optional<data::Unit> MainScreen::unitAtCursor() const {
  return scenarioData_.Units.FindUnitAt(data::ToUnitCoords(mapView_.GetCursorPosition()));
}

void MainScreen::showUnitInfo() {
  if (areUnitsHidden_) return;
  const auto unit = unitAtCursor();
  if (!unit) return;
  messageBox_.Clear();
  const bool own = unit->Side == playerSide_;
  const data::MapCoords objective = data::ToMapCoords(unit->Objective);
  // An objective X of 0 means that the unit has none, so no arrow is shown; any icon left from
  // before is hidden instead.
  if (own && unit->Objective.X > 0 && mapView_.AreMapCoordsVisible(objective)) {
    mapView_.ShowAnimatedIcon(ArrowIcons, objective, 0, -5);
  } else {
    mapView_.HideIcon();
  }
  // An enemy unit is described only while it is in contact. The box is already cleared and the
  // icon hidden by then, so nothing of an earlier report stays.
  if (!own && !unit->InContactWithEnemy) {
    messageBox_.Print("* NO INFORMATION *", 2, 0);
    return;
  }
  const data::Data& d = rules();
  int64_t men = unit->MenCount, tanks = unit->TankCount;
  if (!own) {
    // Enemy strength is rounded down to tens before the multiplier: a count of 47 is shown as 40
    // times the factor. Below 10 it becomes 0 and its part is left out of the text.
    men -= men % 10;
    tanks -= tanks % 10;
  }
  men *= d.MenMultiplier;
  tanks *= d.TanksMultiplier;
  std::string text = own ? "" : "* ENEMY UNIT *\n";
  text += fmt::format("*WHO * {}\n*    * ", unit->FullName());
  if (men >= 1) text += fmt::format("{} MEN, ", men);
  if (tanks > 0) text += fmt::format("{} {}, ", tanks, data::WordAt(d.Equipments, unit->Type));
  if (own) {
    // A divisor of 0 counts as 1.
    int64_t supplyDays = unit->SupplyLevel / std::max<int64_t>(d.AvgDailySupplyUse + d.Data163, 1);
    // A second whole division, by the divisor of the game's rules, so fractions of a day are
    // dropped at both steps.
    supplyDays /= data::GameRulesOf(gameData_.Game).supplyDaysDivisor;
    text += fmt::format("\n*    * {} DAYS SUPPLY.{}", supplyDays,
                        unit->HasSupplyLine ? "" : " (NO SUPPLY LINE!)");
  }
  text += fmt::format("\n*FORM* {}", data::WordAt(d.Formations, unit->Formation));
  if (own) {
    // Effectiveness goes down in steps of 10 as fatigue rises: fatigue 0 gives 256 / 25 = 10,
    // shown as 100, and fatigue 56 gives 200 / 25 = 8, shown as 80. Dividing before multiplying is
    // what makes the steps.
    text += fmt::format(" *EXP* {} *EFF* {}", data::WordAt(d.Experience, unit->Morale / 27),
                        (256 - unit->Fatigue) / 25 * 10);
    text +=
        fmt::format("\n*ORDR* {}{}", unit->Order, unit->HasLocalCommand ? " (LOCAL COMMAND)" : "");
  }
  messageBox_.Print(text, 2, 0);
}

void MainScreen::showGeneralInfo() {
  if (areUnitsHidden_) return;
  const auto unit = unitAtCursor();
  if (!unit) return;
  messageBox_.Clear();
  // Unlike in showUnitInfo, contact makes no difference here: the general of an enemy unit is not
  // shown.
  if (unit->Side != playerSide_) {
    messageBox_.Print("* NO INFORMATION *", 2, 0);
    return;
  }
  const data::General& general = unit->General;
  messageBox_.Print(
      fmt::format("*GENERAL * {:<12}({})", general.Name, rules().SideName(unit->Side)), 2, 0);
  // In these three rows a value of 9 reads POOR, 10 and 11 FAIR, 12 and 13 GOOD, and 14 or more
  // EXCELLNT.
  messageBox_.Print(fmt::format("*ATTACK  * {}", ratingWord(general.Attack)), 2, 1);
  messageBox_.Print(fmt::format("*DEFEND  * {}", ratingWord(general.Defence)), 2, 2);
  messageBox_.Print(fmt::format("*MOVEMENT* {}", ratingWord(general.Movement)), 2, 3);
}

// Works with the units hidden too, since it reads only the terrain.
void MainScreen::showCityInfo() {
  messageBox_.Clear();
  const data::City* city =
      scenarioData_.Terrain.FindCityAt(data::ToUnitCoords(mapView_.GetCursorPosition()));
  if (city == nullptr) {
    messageBox_.Print("NONE", 2, 0);
    return;
  }
  messageBox_.Print(city->Name, 2, 0);
  messageBox_.Print(
      fmt::format("{} VICTORY POINTS, {}", city->VictoryPoints, rules().SideName(city->Owner)), 2,
      1);
}

void MainScreen::showStatusReport() {
  messageBox_.Clear();
  const auto& headings = data::GameRulesOf(gameData_.Game).statusReportHeadings;
  // Pads each side's value to 10 characters to line up the columns. The parameters are generic
  // because the first row holds names and the others numbers.
  const auto row = [](std::string_view heading, auto a, auto b) {
    return fmt::format("{}{:<10}{:<10}", heading, a, b);
  };
  const int64_t men = rules().MenMultiplier, tanks = rules().TanksMultiplier;
  const std::string rows[] = {
      row(headings[0], rules().SideName(data::kSide0), rules().SideName(data::kSide1)),
      row(headings[1], gameState_.MenLost(data::kSide0) * men,
          gameState_.MenLost(data::kSide1) * men),
      row(headings[2], gameState_.TanksLost(data::kSide0) * tanks,
          gameState_.TanksLost(data::kSide1) * tanks),
      row(headings[3], gameState_.CitiesHeld(data::kSide0), gameState_.CitiesHeld(data::kSide1)),
  };
  // The four rows fill 0 to 3; the line on the advantage goes below them in row 4.
  for (int i = 0; i < 4; ++i) messageBox_.Print(rows[i], 2, i);
  const sim::WinningSide winner = gameState_.WinningSideAndAdvantage();
  messageBox_.Print(
      fmt::format("{} {} ADVANTAGE.", sim::advantageStrings[static_cast<size_t>(winner.advantage)],
                  rules().SideName(winner.side)),
      2, 4);
}

void MainScreen::showLastMessageUnit() {
  // Nothing to show before the first unit message, or after a load, which resets it.
  if (!lastMessageFromUnit_) return;
  const data::MapCoords xy = data::ToMapCoords(sim::Unit(*lastMessageFromUnit_).XY);
  mapView_.SetCursorPosition(xy);
  // The cursor and the view move first, so that the icon is placed on a part of the map brought
  // into view.
  mapView_.BringIntoView(xy);
  mapView_.ShowIcon(static_cast<int>(sim::Icon(*lastMessageFromUnit_)), xy, 0, -5);
}

}  // namespace halvorn::ui
