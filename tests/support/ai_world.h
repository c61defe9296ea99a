#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "ai/ai.h"
#include "data/map.h"
#include "support/interface_driver.h"

namespace halvorn::testing {

// A small world for the computer opponent's tests: a 64 x 64 game-0 map of open ground
// (terrain type 1), rules in which every unit type can move and fight, no cities, empty unit
// lists of 64 slots per side, and an AI wired to all of it. Tests change what they need.
struct AIWorld {
  std::shared_ptr<data::Map> map;
  std::shared_ptr<data::Generic> generic;
  data::TerrainTypeMap terrainTypes;
  data::Data rules;
  data::Terrain terrain;
  data::Hexes hexes;
  data::Units units;
  sim::Options options = sim::DefaultOptions();
  sim::CommanderFlags flags;
  sim::Score score;
  Random random{1};
  ai::AI ai;

  explicit AIWorld(data::Game game = 0)
      : map(std::make_shared<data::Map>(data::Map{64, 64, std::vector<uint8_t>(4064, 2)})),
        generic(MakeGeneric(game)),
        terrainTypes(map, generic),
        ai(random, game, flags, rules, terrain, terrainTypes, hexes, units, score) {
    for (int t = 0; t < 16; ++t) {
      rules.UnitCanMove[t] = true;
      rules.UnitUsesSupplies[t] = true;
      rules.UnitScores[t] = 4;
      rules.RecoveryRate[t] = 2;
      rules.Data16High[t] = rules.Data16Low[t] = 4;
      rules.Data200Low[t] = 8;
      rules.UnitResupplyPerType[t] = 40;
      rules.MenCountLimit[t] = rules.TankCountLimit[t] = 200;
      for (int terrainType = 0; terrainType < 7; ++terrainType) {
        rules.MoveSpeedPerTerrainTypeAndUnit[terrainType][t] = 8;
      }
    }
    for (int i = 0; i < 8; ++i) {
      rules.TerrainMenAttack[i] = rules.TerrainTankAttack[i] = 8;
      rules.TerrainMenDefence[i] = rules.TerrainTankDefence[i] = 8;
      rules.FormationMenAttack[i] = rules.FormationTankAttack[i] = 8;
      rules.FormationMenDefence[i] = rules.FormationTankDefence[i] = 8;
      rules.Data192[i] = 8;
    }
    rules.MinutesPerTick = 30;
    rules.UnitUpdatesPerTimeIncrement = 32;
    rules.AvgDailySupplyUse = 2;
    rules.MaxResupplyAmount = 40;
    rules.MaxSupplyTransportCost = 64;
    rules.Data167 = 4;
    units[data::kSide0].resize(64);
    units[data::kSide1].resize(64);
    for (data::Side side : data::kSides) {
      for (int i = 0; i < 64; ++i) {
        units[side][static_cast<size_t>(i)].Side = side;
        units[side][static_cast<size_t>(i)].Index = i;
      }
    }
    flags = sim::newCommanderFlags(options);
    data::Variant variant{
        .Name = "TEST", .LengthInDays = 10, .CriticalLocations = {5, 5}, .Data3 = 8};
    score = sim::newScore(game, variant, rules, flags, options);
  }

  // Puts a unit in the game at xy with 100 men, full supply and morale and a general of 8s.
  data::Unit& Place(data::Side side, int64_t index, data::UnitCoords xy) {
    data::Unit& unit = units[side][static_cast<size_t>(index)];
    unit.IsInGame = true;
    unit.HasSupplyLine = true;
    unit.XY = xy;
    unit.MenCount = 100;
    unit.SupplyLevel = 100;
    unit.Morale = 100;
    unit.General.Attack = unit.General.Defence = unit.General.Movement = 8;
    return unit;
  }

  // The opponent as an update begins: its unit places follow what the test changed in the lists.
  ai::AI& Opponent() {
    ai.places.Sync();
    return ai;
  }

  // Sets the map tile at a unit position (tile numbers of game 0: 2 is open ground of terrain
  // type 1, 1 forest of type 5, 32 sea of type 7).
  void SetTile(data::UnitCoords xy, uint8_t tile) { map->SetTile(data::ToMapCoords(xy), tile); }

  static std::shared_ptr<data::Generic> MakeGeneric(data::Game game) {
    std::vector<uint8_t> bytes(250, 0);
    ByteReader reader(bytes);
    return std::make_shared<data::Generic>(*data::ParseGeneric(reader, game));
  }
};

// Runs `simulation` as the simulation task with a rendezvous of its own and plays the
// interface (see RunAsInterface).
inline std::vector<sim::Message> WithInterface(
    const std::function<void(sim::MessageSync&)>& simulation,
    const std::function<bool(const sim::Message&)>& answer = nullptr) {
  sim::ThreadMessageSync sync;
  return RunAsInterface(sync, TaskOf(sync, [&] { simulation(sync); }), answer);
}

}  // namespace halvorn::testing
