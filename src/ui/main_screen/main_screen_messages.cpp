// The main screen's message loop: what each message of the simulation shows, and how long the
// screen waits after it.
#include <fmt/format.h>

#include <algorithm>

#include "base/overloaded.h"
#include "data/game_rules.h"
#include "data/word_list.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {

namespace {

// Takes messages from the simulation one at a time and turns them into text, icons, animations and
// waits. takeMessages drives takeMessage, which hands each message to showMessage; those from
// units go on to showUnitMessage and showMessageFromUnit. The bool that comes back tells whether
// the next message may follow in the same tick, while idleTicksLeft_ and animation_ hold what the
// screen is still busy with. reachResumablePoint runs the same path in one go until the game can
// be saved.
constexpr int kUnitMoveFrames = 30;
constexpr int kSupplyTruckIcon = 8;
constexpr int64_t kNoMessageTicks = 15;
constexpr int64_t kInitializedTicks = 60;
constexpr int64_t kReinforcementsTicks = 100;

// Indexed by the side's supply level divided by 256 and clamped to 0..2, so the order of the words
// matters.
constexpr std::string_view kSupplyWords[] = {"CRITICAL", "SUFFICIENT", "AMPLE"};

}  // namespace

void MainScreen::takeMessages() {
  // Runs on through messages that need no screen time and stops at the first that does, or when
  // the simulation has ended.
  while (takeMessage()) {
  }
}

bool MainScreen::takeMessage() {
  auto message = sync_->GetUpdate();
  if (!message) {
    // The simulation has ended without a result: nothing more will come.
    gameOver_ = true;
    return false;
  }
  ++messagesTaken_;
  unitUpdatesTaken_ += sim::IsUnitUpdate(*message);
  const bool sameTick = showMessage(*message);
  // Tested after showMessage because a DailyUpdate raises the flag there. The flag stays up over
  // later messages until the game is resumable, and drops before the save, so a refused autosave
  // is not tried again for the same day.
  if (autosaveDue_ && gameState_.IsResumable()) {
    autosaveDue_ = false;
    autosave();
  }
  return sameTick;
}

// Returns whether any message was taken, which tells writeSave that its dialog may have been
// overwritten and must be drawn again. A game that is over or already resumable takes none and
// gives false.
bool MainScreen::reachResumablePoint() {
  if (!started_) startSimulation();
  animation_.reset();
  hurrying_ = true;
  bool took = false;
  // The test of gameOver_ is what ends the loop when the simulation stops before it reaches a
  // resumable state.
  while (!gameOver_ && !gameState_.IsResumable()) {
    (void)takeMessage();
    took = true;
  }
  hurrying_ = false;
  return took;
}

// True lets takeMessages go on within the tick, false ends its run. std::visit compiles only if
// every alternative finds a lambda, so a new message type needs a handler here.
bool MainScreen::showMessage(const sim::Message& message) {
  return std::visit(
      Overloaded{
          [this](std::monostate) {
            idleTicksLeft_ = kNoMessageTicks;
            return false;
          },
          [this](const sim::Initialized&) {
            idleTicksLeft_ = kInitializedTicks;
            showDateTime();
            return false;
          },
          [this](const sim::TimeChanged&) {
            showDateTime();
            if (gameState_.Hour() == 18 && gameState_.Minute() == 0) {
              showStatusReport();
              // The run goes on after this message, so this wait holds only until a later message
              // of the same tick sets its own.
              idleTicksLeft_ = delayTicks();
            }
            return true;
          },
          [this](const sim::WeatherForecast& m) {
            messageBox_.Clear();
            messageBox_.Print(
                fmt::format("WEATHER FORECAST: {}", data::WordAt(rules().Weather, m.Weather)), 2,
                0);
            return true;
          },
          [this](const sim::SupplyDistributionStart&) {
            mapView_.HideIcon();
            messageBox_.Print("* SUPPLY DISTRIBUTION *", 2, 1);
            return true;
          },
          [](const sim::SupplyDistributionEnd&) { return true; },
          [this](const sim::SupplyTruckMove& m) {
            // A move is animated if either end is in view; with both ends off the visible map it
            // costs no time.
            if (skipsWaits() ||
                (!mapView_.AreMapCoordsVisible(m.XY0) && !mapView_.AreMapCoordsVisible(m.XY1))) {
              return true;
            }
            animation_ =
                std::make_unique<IconAnimation>(mapView_, kSupplyTruckIcon, m.XY0, m.XY1, 1);
            return false;
          },
          [this](const sim::UnitMove& m) {
            if (skipsWaits() ||
                (!mapView_.AreMapCoordsVisible(m.XY0) && !mapView_.AreMapCoordsVisible(m.XY1))) {
              return true;
            }
            animation_ = std::make_unique<UnitAnimation>(mapView_, nullptr, m.Unit, m.XY0, m.XY1,
                                                         kUnitMoveFrames);
            return false;
          },
          [this](const sim::UnitAttack& m) {
            if (skipsWaits()) return true;
            animation_ =
                std::make_unique<IconsAnimation>(mapView_, CircleIcons, data::ToMapCoords(m.XY));
            return false;
          },
          [this](const sim::Reinforcements& m) {
            if (m.Sides[playerSide_.Index()]) {
              messageBox_.Clear();
              messageBox_.Print("REINFORCEMENTS!", 2, 1);
              idleTicksLeft_ = kReinforcementsTicks;
            }
            return false;
          },
          [this](const sim::DailyUpdate& m) {
            messageBox_.Print(fmt::format("{} DAYS REMAINING.", m.DaysRemaining), 2, 2);
            // Whole division by 256: a level of 300 gives 1, SUFFICIENT, and 512 or more gives
            // AMPLE. The clamp keeps higher or negative levels inside the three words.
            const int64_t level =
                std::clamp<int64_t>(m.SupplyLevels[playerSide_.Index()] / 256, 0, 2);
            messageBox_.Print(fmt::format("*SUPPLY LEVEL:* {}", kSupplyWords[level]), 2, 3);
            idleTicksLeft_ = delayTicks();
            // The day's events end after this message: the autosave waits for them.
            autosaveDue_ = true;
            return false;
          },
          [this](const sim::GameOver&) {
            gameOver_ = true;
            showStatusReport();
            statusBar_.Print(PromptText(Prompt::Results, padWords_), 2, 0);
            sync_->Stop();
            return false;
          },
          [this](const sim::MessageFromUnit& m) { return showUnitMessage(m); },
      },
      message);
}

// A message of the other side is passed over without ending the tick, unless it is an attack and
// the game's rules have it reported.
bool MainScreen::showUnitMessage(const sim::MessageFromUnit& message) {
  if (sim::Unit(message).Side == playerSide_) {
    showMessageFromUnit(message);
    return false;
  }
  // Where the game's rules say so, the player's attacked unit reports the enemy's attack.
  const auto* attack = std::get_if<sim::WeAreAttacking>(&message);
  if (attack != nullptr && data::GameRulesOf(gameData_.Game).enemyAttacksReported) {
    showMessageFromUnit(sim::EnemyMessage(*attack));
    return false;
  }
  return true;
}

void MainScreen::showMessageFromUnit(const sim::MessageFromUnit& message) {
  messageBox_.Clear();
  messageBox_.Print("*MESSAGE FROM ...*", 2, 0);
  const data::Unit& copy = sim::Unit(message);
  const auto& side = scenarioData_.Units[copy.Side];
  // The message carries its own copy of the unit. The stored unit of the same index is preferred,
  // so name and position are those of now; the copy serves when its index is outside the side's
  // list.
  const data::Unit& unit = copy.Index >= 0 && copy.Index < std::ssize(side)
                               ? side[static_cast<size_t>(copy.Index)]
                               : copy;
  messageBox_.Print(fmt::format("{}:", unit.FullName()), 2, 1);
  messageBox_.Print(fmt::format("\"{}\"", sim::String(message)), 2, 2);
  if (areUnitCoordsVisible(unit.XY)) {
    mapView_.ShowIcon(static_cast<int>(sim::Icon(message)), data::ToMapCoords(unit.XY), 0, -5);
  } else {
    mapView_.HideIcon();
  }
  idleTicksLeft_ = delayTicks() + kNoMessageTicks;
  // Kept for showLastMessageUnit. For a reported enemy attack this is the converted message, not
  // the one the simulation sent.
  lastMessageFromUnit_ = message;
}

bool MainScreen::areUnitCoordsVisible(data::UnitCoords xy) const {
  return mapView_.AreMapCoordsVisible(data::ToMapCoords(xy));
}

std::string MainScreen::dateTimeString() const {
  // Hours 0 to 23 become a twelve-hour clock: 0 gives 12 AM, 12 gives 12 PM and 15 gives 3 PM. The
  // day counts from 0, hence the 1 added to it.
  const int64_t hour = gameState_.Hour();
  return fmt::format("{}:{:02} {} {}, {} {}  {}", hour % 12 == 0 ? 12 : hour % 12,
                     gameState_.Minute(), hour < 12 ? "AM" : "PM", gameState_.Month(),
                     gameState_.Day() + 1, gameState_.Year(), gameState_.Weather());
}

void MainScreen::showDateTime() {
  statusBar_.Clear();
  statusBar_.Print(dateTimeString(), 2, 0);
}

}  // namespace halvorn::ui
