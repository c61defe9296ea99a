#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "data/game.h"
#include "data/rules.h"

namespace halvorn::data {

// An entry of a scenario's variant list that stands for a variant drawn at random.
struct RandomVariantEntry {
  int scenario = 0;  // the scenario, counted from 0
  int entry = 0;     // its entry in the variant list, counted from 0
  int count = 0;     // the entry stands for one of variants 1 ... count, equally likely
};

// What the three games do differently, one named rule per difference. A scenario's own numbers
// are in its rules (Data); these are the rules built into each game, the same for all its
// scenarios. GameRulesOf gives the row of a game.
struct GameRules {
  // The disk.

  // MERIDOX.MAP and the .UNI and .TER files are packed (data/packed.h) rather than plain after
  // their leading bytes: ReadMap, ReadUnits, ReadTerrain and mkdisk's StoreGameFile.
  bool packedFiles = false;
  // The terrain type (0-7) of each tile number 0-47: ParseGeneric puts it into Generic.
  std::array<int64_t, 48> tileTerrainTypes = {};

  // The clock and supply.

  // Supply is shared out at noon, not at midnight: GameState::every12Hours.
  bool suppliesAtNoon = false;

  // Sight and contact.

  // An updated unit is caught sight of when a draw below the rules' Data175 is 8 or more:
  // AI::loseContact.
  bool unitsSpottedAtRandom = false;
  // A long-range attack leaves the attacker out of contact and unseen; only a close attack
  // brings it into contact: AI::performAttack.
  bool rangedAttackerStaysHidden = false;
  // A defender that gives way drops out of contact and sight (shown only to a side that sees
  // every unit), and the attacker does not pursue it: AI::showRetreatedDefender.
  bool retreatBreaksContact = false;

  // Combat.

  // The rules column that marks a type weather-bound: its long-range attacks weaken with the
  // weather and are given up above weather 3, and it takes up no long-range target in weather
  // 2 or worse: AI::isWeatherBound.
  Data::Flags<16> Data::*weatherBoundColumn = &Data::Data32_8;
  // The highest outcome of an attack: AI::performAttack.
  int64_t maxCombatOutcome = 0;
  // A long-range attack can make the defender give way as a close one can, except a defender
  // whose type has UnitMask1, which never does; otherwise no defender gives way to a long-range
  // attack: AI::givesWay.
  bool rangedAttacksPushBack = false;
  // An overrun defender comes back after this many half days, and then with a chance of 1 in
  // this many each half day: AI::leaveForSupplyUnit.
  int64_t overrunReturnHalfDays = 0;
  // The fatigue an overrun defender is left with; none: it keeps its own:
  // AI::leaveForSupplyUnit.
  std::optional<int64_t> overrunFatigue;

  // Orders and objectives.

  // A ranged unit takes up a long-range target its side has caught sight of, rather than one
  // already under attack: AI::updateUnitObjectiveAux.
  bool rangedTargetsSpotted = false;
  // How much the weather counts against an enemy's hold when a unit chooses whom to attack: this
  // many halves of the weather for a type the weather does not slow, twice that for one it
  // slows: AI::bestAttackObjective.
  int64_t attackChoiceWeatherHalves = 0;
  // A unit that chooses where to defend by the cities also weighs its neighbours:
  // AI::bestDefenceObjective.
  bool defenceChoiceWeighsNeighbours = false;
  // A type with UnitMask0 stays in place: it neither marches far nor moves to a better cell,
  // and every other type may march far; otherwise a type scoring above 7 does not march far:
  // AI::mayMarchFar, AI::movesToBestCell.
  bool unitMask0TypesStay = false;
  // A unit marching far aims 2 x (a draw below this) columns right of the target block's
  // centre; 0: at the centre, with no draw: AI::marchFar.
  int64_t marchObjectiveSpread = 0;

  // Movement.

  // The move cost of a step before the weather: AI::moveCost.
  int64_t baseMoveCost = 0;
  // What each level of weather adds to the move cost of a type the weather slows: AI::moveCost.
  int64_t weatherMoveCost = 0;
  // A unit whose march speed is 0 or less ends its move, and a step costs the move cost over
  // the march speed; otherwise over the march speed + 1, so such a unit still moves:
  // AI::performUnitMovement, AI::moveCost.
  bool stallsWithoutMarchSpeed = false;
  // A type that moves straight to its objective does so only in formation 0; out of it a type
  // with UnitMask5 stands still: AI::findPathStep.
  bool straightMoveNeedsFormation0 = false;

  // The score.

  // A city's victory point scores 6 / (the rules' Data174 + 1) for its holder, not 3:
  // Score::WinningSideAndAdvantage.
  bool cityScoreFromRules = false;

  // The interface.

  // A unit's report shows its days of supply divided by this: MainScreen::showUnitInfo.
  int64_t supplyDaysDivisor = 1;
  // The player's unit reports the enemy's attack on it: MainScreen::showUnitMessage.
  bool enemyAttacksReported = false;
  // The headings of the status report's four rows: MainScreen::showStatusReport.
  std::array<std::string_view, 4> statusReportHeadings = {};
  // The sides' names on the options' two command rows: OptionSelection.
  std::array<std::string_view, 2> commandSideNames = {};
  // The play balance's five labels, from the best for side 1 to the best for side 0:
  // OptionSelection.
  std::array<std::string_view, 5> balanceLabels = {};
  // The variant list's entries that stand for a variant drawn at random: PickVariant.
  std::span<const RandomVariantEntry> randomVariantEntries;
};

// The rules of a game 0 ... 2. Any other number stops the program: a game number read from
// outside is checked where it is read.
const GameRules& GameRulesOf(Game game);

}  // namespace halvorn::data
