#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "ai/player_orders.h"
#include "ai/unit_places.h"
#include "base/random.h"
#include "data/game.h"
#include "data/game_rules.h"
#include "data/geometry.h"
#include "data/hexes.h"
#include "data/rules.h"
#include "data/terrain.h"
#include "data/terrain_type_map.h"
#include "data/units.h"
#include "sim/message_sync.h"
#include "sim/messages.h"
#include "sim/options.h"
#include "sim/score.h"

namespace halvorn::ai {

using data::OrderType;
using data::Side;
using data::Unit;
using data::UnitCoords;

// A unit's Type and Formation index the per-type and per-formation tables of the rules
// directly: the unit record's reader keeps them to their bits (0..15 and 0..7), and the
// update only ever sets a formation that formationFor gives, which is 0..7 as well.
inline size_t typeIndex(const Unit& unit) {
  return static_cast<size_t>(unit.Type);
}
inline size_t formationIndex(const Unit& unit) {
  return static_cast<size_t>(unit.Formation);
}

// Per-side influence maps on the 16 x 16 grid (a cell covers four map columns and rows) and
// on the 4 x 4 grid of blocks of 4 x 4 cells, indexed [side][x][y].
using Map16 = std::array<std::array<std::array<int64_t, 16>, 16>, 2>;
using Map4 = std::array<std::array<std::array<int64_t, 4>, 4>, 2>;

// True when (x, y) is a cell of a size x size grid.
inline bool onGrid(int64_t x, int64_t y, int64_t size) {
  return x >= 0 && x < size && y >= 0 && y < size;
}

// The one message a unit's update leaves for the caller; a later one replaces an earlier one.
using MessageSlot = std::optional<sim::MessageFromUnit>;

// What UpdateUnit hands back: the unit's message, if any, and whether a message exchange
// inside the update was answered with stop.
struct UnitUpdate {
  MessageSlot message;
  bool quit = false;
};

// What performUnitMovement reports: the hex the advance stopped at (the attack target), and
// whether a stop answer ended it.
struct Movement {
  UnitCoords sxy;
  bool quit = false;
};

// A hex proposed by the path step and the unit's speed into it.
struct Step {
  UnitCoords hex;
  int64_t speed = 0;
};

// An objective hex and its score; X = 0 means none.
struct Objective {
  UnitCoords xy;
  int64_t score = 0;
};

// The computer opponent: advances every unit of both sides through one procedure (orders,
// movement, combat, formation, recovery) and resupplies units for the game state. It works on
// the running game's shared records, which outlive it; its own state is the influence maps
// and the cycle position, all of which a save file holds.
struct AI {
  AI(Random& generator, data::Game gameNumber, sim::CommanderFlags& commanders, data::Data& rules,
     data::Terrain& terrainRecords, data::TerrainTypeMap& terrainTypeMap,
     const data::Hexes& hexTables, data::Units& unitLists, sim::Score& score)
      : places(unitLists),
        rand(&generator),
        game(gameNumber),
        commanderFlags(&commanders),
        scenarioData(&rules),
        terrain(&terrainRecords),
        terrainTypes(&terrainTypeMap),
        hexes(&hexTables),
        units(&unitLists),
        tally(&score) {}

  // The player's orders given while a unit's update or resupply holds copies of units; the game
  // state keeps them there, and storeUnit makes them again.
  PlayerOrders playerOrders;
  // Where the units stand. The opponent changes the lists only through storeUnit, which keeps
  // the places; whoever else moves a unit, or takes it into or out of the game, syncs them.
  UnitPlaces places;

  std::optional<Side> update;     // the side whose influence maps are current, if any
  int64_t lastUpdatedUnit = 127;  // the slot visited last (0..127)
  // The influence maps of both sides as the side in `update` sees them, built by
  // reinitSmallMapsAndSuch from the units and cities; order choice moves a unit's share in them.
  Map16 map0{};   // troops: an eighth of each unit's men and tanks, in its cell
  Map16 map1{};   // worth: spread from supplied units and cities, times the cell coefficient / 8
  Map16 map3{};   // hold: an eighth of each unit's defence (at most 255), and 1 for a city
  Map4 map2_0{};  // troops of each block: map0 summed over its 4 x 4 cells
  Map4 map2_1{};  // worth of each block: map1 summed over its 4 x 4 cells

  // The unit update cycle (unit_update.cpp).
  UnitUpdate UpdateUnit(int64_t weather, bool isNight, sim::MessageSync& sync);
  // Writes a copy of a unit back into its side's list, with the player's orders given while the
  // copy was held.
  void storeUnit(const Unit& unit);
  // Shows the unit on the map when it is in contact with the enemy, seen by it, or of a side
  // whose units the player sees.
  void function29_showUnit(const Unit& unit);
  // Inline: asked for every hex the searches look at.
  bool areUnitCoordsValid(UnitCoords xy) const {
    return terrainTypes->AreCoordsValid(data::ToMapCoords(xy));
  }
  // Whether a unit stands on xy that the side to move may see, `passedOver` counted as out of
  // the game.
  bool ContainsVisibleUnit(UnitCoords xy, const Unit* passedOver = nullptr) const;
  int64_t updateUnitObjective(Unit& unit, int64_t weather);
  // The formation of `Data176`[order][column]; only its low three bits count, so that a rules
  // value can never name a formation outside the tables.
  int64_t formationFor(OrderType order, int column) const;

  // Influence maps and neighbourhood scores (influence_maps.cpp).
  void resetMaps();
  // Rebuilds every influence map as `currentSide` sees the game.
  void reinitSmallMapsAndSuch(Side currentSide);
  int64_t cellWeight(UnitCoords xy, int neighbourIndex) const;
  // The score of the six neighbours of xy by what stands on them, `passedOver` counted as out
  // of the game.
  int64_t NeighbourScore(const data::Hexes::Table& arr, UnitCoords xy, Side side,
                         const Unit* passedOver = nullptr) const;

  // Order choice (order_choice.cpp): the order, and false when the unit already has what it
  // needs and no objective is to be chosen.
  std::pair<OrderType, bool> bestOrder(Unit& unit, int64_t& numEnemyNeighbours);

  // Objective choice (objective_choice.cpp).
  int64_t updateUnitObjectiveAux(Unit& unit, int64_t weather);
  Objective bestAttackObjective(int64_t weather, int64_t numEnemyNeighbours, Unit& unit);
  Objective bestDefenceObjective(Unit& unit);

  // Movement (movement.cpp).
  Movement performUnitMovement(Unit& unit, MessageSlot& message, int64_t& objectiveScore,
                               int64_t weather, sim::MessageSync& sync);
  Step findBestMoveFromTowards(UnitCoords from, UnitCoords towards, int64_t unitType, int variant);
  // Takes over the enemy city the unit stands on: a copy of the city after the change, or
  // none.
  std::optional<data::City> captureCity(const Unit& unit);

  // Combat (combat.cpp): true when a stop answer ended it.
  bool performAttack(Unit& attacker, UnitCoords sxy, int64_t weather, MessageSlot& message,
                     sim::MessageSync& sync);

  // Resupply (resupply.cpp): the unit after its supply run; none when a truck's hand-over was
  // answered stop, which ends the run at once.
  std::optional<Unit> ResupplyUnit(Unit unit, std::array<int64_t, 2>& supplyLevels,
                                   sim::MessageSync& sync);

 private:
  // The steps of the unit update (unit_update.cpp).
  // The unit in a slot of the cycle (side 0's 64, then side 1's); null when the slot is empty or
  // its unit out of the game.
  const Unit* unitInSlot(int64_t slot) const;
  // A unit off the map stops the game.
  void requireOnMap(const Unit& unit) const;
  // The unit leaves the game; the enemy scores its unit score, its side loses its men and tanks.
  void surrender(Unit& unit, MessageSlot& message);
  // The objective, the march, the contact after it and the attack; true when a stop answer
  // ended it.
  bool moveAndFight(Unit& unit, int64_t weather, MessageSlot& message, sim::MessageSync& sync);
  // The unit's contact and attack flags are cleared, and the enemy may lose sight of it (and,
  // where the game's rules spot units at random, catch sight of it); true when it was in
  // contact.
  bool loseContact(Unit& unit);
  // Enemies next to the unit are seen and in contact, and bring the unit into contact again; a
  // strong one becomes the target of a computer's unit.
  void meetNeighbouringEnemies(Unit& unit, bool wasInContact, UnitCoords& sxy,
                               int64_t& objectiveScore, MessageSlot& message);
  // An attacking unit at its target attacks the enemy on sxy when fresh, supplied and in attack
  // formation, and gives up an objective that an own unit next to it holds; true when a stop
  // answer ended the attack.
  bool attackIfReady(Unit& unit, UnitCoords sxy, int64_t objectiveScore, int64_t weather,
                     MessageSlot& message, sim::MessageSync& sync);
  // Formation change: one step with probability speed/15, or the whole way at once when the
  // speed has bit 4 set.
  void changeFormation(Unit& unit);
  // Fatigue falls by the type's recovery rate, doubled out of contact with a supply line.
  void recover(Unit& unit) const;

  // The defence of the unit in the hold map, from its strength there, by the men defence of its
  // formation (at least 8) and of its terrain (influence_maps.cpp).
  int64_t defenceOf(const Unit& unit, int64_t strength) const;

  // The steps of order choice (order_choice.cpp).
  struct Block;
  struct UnitWeight;
  struct CellForces;
  struct CellValue;
  struct CellChoice;
  // The enemy troops in the unit's cell and the eight around it.
  int64_t enemyTroopsAround(const Unit& unit) const;
  // A far march is for supplied units of the types that may leave the front.
  bool mayMarchFar(const Unit& unit) const;
  // Sends the unit in reserve to the most promising block; false when that is its own.
  bool marchFar(Unit& unit);
  // The block around the unit's with the most worth for the least lead in troops.
  Block mostPromisingBlock(const Unit& unit) const;
  // The unit's share of its cell in the troop and hold maps.
  UnitWeight weightInCell(const Unit& unit) const;
  void takeOutOfOwnCell(const Unit& unit, UnitWeight weight);
  void putBackIntoOwnCell(const Unit& unit, UnitWeight weight);
  // The tactical evaluation: the nine cells around the unit, each with the unit in it against
  // the same cell without it.
  CellChoice bestCell(const Unit& unit, UnitWeight weight, int64_t& numEnemyNeighbours) const;
  // The gain of the unit in the cell of SmallMapOffsets(i), and the order the cell suggests.
  CellValue cellValue(const Unit& unit, UnitWeight weight, int i,
                      int64_t& numEnemyNeighbours) const;
  // What the maps hold for the cell at offset d from the unit's, seen from the unit's side.
  CellForces cellForces(const Unit& unit, data::offset d) const;
  // How far the own troops outweigh the enemy's hold, with the general's and the type's bonus.
  int64_t attackRatio(const Unit& unit, const CellForces& cell) const;
  // How far the own hold outweighs the enemy troops near the cell.
  static int64_t holdRatio(const CellForces& cell);
  // The cell's order after one side of the comparison.
  OrderType orderAfterPass(const Unit& unit, const CellForces& cell, OrderType order,
                           int64_t numEnemyNeighbours) const;
  // One side of the comparison: what the cell offers and risks with the own forces of `cell`.
  int64_t passValue(const Unit& unit, const CellForces& cell, bool withUnit) const;
  // In contact with the enemy, the unit could not hold its own cell even with itself in it.
  bool cannotHoldOwnCell(const Unit& unit, const CellForces& cell) const;
  // A strong or worn-out unit only weighs how well it can hold a cell.
  bool weighsOnlyHolding(const Unit& unit) const;
  // The unit has less than a day's supply use, doubled without a supply line.
  bool isShortOfSupply(const Unit& unit) const;
  // Sends the unit to its supply unit, or to that one's when it is out of the game.
  void fallBackOnSupplyUnit(Unit& unit, int64_t numEnemyNeighbours) const;
  // A move is allowed to the unit's type and gains more than four times its fatigue.
  bool movesToBestCell(const Unit& unit, const CellChoice& choice) const;
  std::pair<OrderType, bool> stayInOwnCell(Unit& unit, UnitWeight weight, OrderType ownOrder);
  std::pair<OrderType, bool> moveToCell(Unit& unit, UnitWeight weight, data::offset target,
                                        int64_t numEnemyNeighbours);

  // The steps of movement (movement.cpp).
  // An attacking unit this close to its objective attacks it from where it stands.
  bool isInAttackRange(const Unit& unit, int64_t distance) const;
  // The path step: the pair of neighbours around the direction to the objective first, then the
  // pair one step further out on either side. Sets `step` to the hex and the speed into it;
  // false when the march ends instead, `step` then holding the hex to report.
  bool findPathStep(Unit& unit, int64_t distance, int64_t& objectiveScore, Step& step);
  // The unit stands on its objective: it has none any more, and takes the formation its order
  // has there.
  void clearReachedObjective(Unit& unit) const;
  // The formation on the way; a unit the player does not command, defending next to its
  // objective in contact with the enemy, takes the one it has at the objective.
  int64_t marchFormation(const Unit& unit, int64_t distance) const;
  // A type that moves straight to its objective steps right onto it.
  Step straightStep(const Unit& unit) const;
  // The step ends the search: it can be taken, an attacking unit meets the enemy, or the
  // objective is close.
  static bool acceptsStep(const Unit& unit, Step step);
  // The speed into a hex of the given terrain speed, by formation, contact, fatigue, general
  // and supply.
  int64_t marchSpeed(const Unit& unit, int64_t speed) const;
  int64_t moveCost(const Unit& unit, int64_t speed, int64_t weather) const;
  // Moves the unit onto hex, shown moving when it can be seen; false when answered with stop.
  bool stepInto(Unit& unit, UnitCoords hex, sim::MessageSync& sync);
  // Clears the reached objective, and reports it for a move or defend order the unit did not
  // give itself.
  void arriveAtObjective(Unit& unit, MessageSlot& message) const;
  // After a step with budget left: in contact when next to an enemy.
  void updateContactAfterStep(Unit& unit);

  // The steps of combat (combat.cpp).
  // The enemy unit on sxy; stops the game when there is none.
  Unit defenderAt(const Unit& attacker, UnitCoords sxy) const;
  // Shows the attacker moving into the target hex and back; false when answered with stop.
  bool lunge(Unit& attacker, UnitCoords sxy, sim::MessageSync& sync);
  // A ranged attack of the unit's type is weakened by the weather, and made impossible by
  // weather above 3.
  bool isWeatherBound(const Unit& unit) const;
  int64_t attackScore(const Unit& attacker, int64_t weather) const;
  int64_t defenceScore(const Unit& defender) const;
  void payAttackersCost(Unit& attacker, Unit& defender, int64_t attackerScore,
                        int64_t defenderScore, int64_t weather, MessageSlot& message);
  void payDefendersCost(Unit& defender, int64_t outcome);
  // The unit loses men and tanks at a loss rate (its men rounded with `menBias`, its tanks with
  // 255), and its side's tally counts them.
  void sufferLosses(Unit& unit, int64_t rate, int64_t menBias);
  bool givesWay(const Unit& attacker, const Unit& defender, int64_t outcome) const;
  void retreat(Unit& attacker, Unit& defender, int64_t outcome, MessageSlot& message);
  // A worn-out defender whose supply unit is in the game is overrun.
  bool isOverrun(const Unit& defender) const;
  // The overrun defender leaves the map for its supply unit's hex and comes back later through
  // the arrival rules.
  void leaveForSupplyUnit(Unit& defender, Side attackerSide, MessageSlot& message);
  // The free, passable, city-free neighbour with the best defence, or the vacated hex.
  UnitCoords retreatHex(const Unit& defender, UnitCoords vacated) const;
  // Shows the defender where it retreated to and the attacker pursues it there, unless the
  // game's rules make a retreat break the contact.
  void showRetreatedDefender(Unit& attacker, Unit& defender);
  // The attacker advances into the vacated hex after a decisive outcome.
  void advanceInto(Unit& attacker, UnitCoords vacated, int64_t outcome, MessageSlot& message);
  // The defender's fatigue and morale, its record, and the outcome in the attack message.
  void closeCombat(Unit& defender, int64_t outcome, MessageSlot& message);

  // The rules built into the game played.
  const data::GameRules& gameRules() const { return data::GameRulesOf(game); }

  Random* rand;
  data::Game game;
  sim::CommanderFlags* commanderFlags;
  data::Data* scenarioData;
  data::Terrain* terrain;
  data::TerrainTypeMap* terrainTypes;
  const data::Hexes* hexes;
  data::Units* units;
  sim::Score* tally;
};

}  // namespace halvorn::ai
