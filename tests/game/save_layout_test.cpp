#include <gtest/gtest.h>

#include <algorithm>

#include "game/save_file.h"
#include "support/game_state_world.h"

namespace halvorn::game {
namespace {

using testing::GameStateWorld;

constexpr size_t kUnitsSize = 2048, kRulesImageSize = 255, kStateRecordSize = 3233;
// The record size derived from the fields' encodings and the influence maps' types is the one
// of the layout written out below.
static_assert(game::kStateRecordSize == kStateRecordSize);

// Puts a little-endian word at `offset`.
void Word(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// A state record with a distinct value in every field that the game can show, written by hand
// from the layout: clock 07:45 on day 5 of month 4 of 1944, three days gone, weather 2, night,
// commander flags 0x15, supply 300 and 2, losses, cities held -3 and 7, critical locations 1
// and 0, variant 0, 2 of 6 units updated in this tick, slot 70 visited last, side 1's maps
// current, and one entry of each influence map.
std::vector<uint8_t> GoldenStateRecord() {
  std::vector<uint8_t> record(kStateRecordSize, 0);
  for (auto [offset, value] : {std::pair<size_t, uint8_t>{0, 45},
                               {1, 7},
                               {2, 5},
                               {3, 4},
                               {4, 0x98},
                               {5, 0x07},
                               {6, 3},
                               {7, 2},
                               {8, 1},
                               {9, 0x15}}) {
    record[offset] = value;
  }
  Word(record, 10, 300);
  Word(record, 12, 2);
  Word(record, 14, 0x1234);  // men lost
  Word(record, 16, 5);
  Word(record, 18, 6);  // tanks lost
  Word(record, 20, 0x0800);
  Word(record, 22, 0xFFFD);  // cities held, signed
  Word(record, 24, 7);
  record[26] = 1;
  record[28] = 0;                                     // variant
  record[29] = 2;                                     // units updated
  record[30] = 6;                                     // units to update per tick
  record[31] = 70;                                    // last updated unit
  record[32] = 1;                                     // the side whose maps are current
  Word(record, 33 + 2 * (256 + 2 * 16 + 3), 0xFFFF);  // map0[1][2][3] = -1
  Word(record, 1057 + 2 * (15 * 16), 0x0102);         // map1[0][15][0]
  Word(record, 2081 + 2 * (256 + 1), 5);              // map3[1][0][1]
  Word(record, 3105 + 2 * (1 * 4 + 2), 0xFFFE);       // map2_0[0][1][2] = -2
  Word(record, 3169 + 2 * (16 + 3 * 4 + 3), 7);       // map2_1[1][3][3]
  return record;
}

TEST(SaveLayout, EveryFieldSitsAtItsOffset) {
  GameStateWorld world;
  for (auto [owner, points] : {std::pair{data::kSide0, 5}, {data::kSide1, 63}, {data::kSide1, 0}}) {
    data::City city;
    city.Owner = owner;
    city.VictoryPoints = points;
    world.scenario.Terrain.Cities.push_back(city);
  }
  auto game = world.Start();
  std::vector<uint8_t> saved;
  ASSERT_TRUE(game->Save(saved));
  // Three cities take a count and a byte each: the owner in bit 6, the points below it.
  EXPECT_EQ(std::vector<uint8_t>(saved.begin() + kUnitsSize, saved.begin() + kUnitsSize + 4),
            (std::vector<uint8_t>{3, 5, 0x40 | 63, 0x40}));
  const size_t stateRecord = kUnitsSize + 4 + kRulesImageSize;

  const std::vector<uint8_t> golden = GoldenStateRecord();
  std::ranges::copy(golden, saved.begin() + static_cast<ptrdiff_t>(stateRecord));
  ByteReader reader(saved);
  ASSERT_TRUE(game->Load(reader));
  EXPECT_EQ(game->Minute(), 45);
  EXPECT_EQ(game->Hour(), 7);
  EXPECT_EQ(game->Day(), 5);
  EXPECT_EQ(game->MonthIndex(), 4);
  EXPECT_EQ(game->Year(), 1944);
  EXPECT_EQ(game->DaysElapsed(), 3);
  EXPECT_TRUE(game->IsNight());
  EXPECT_EQ(game->CommanderFlags().Serialize(), 0x15);
  EXPECT_EQ(game->SupplyLevels(), (std::array<int64_t, 2>{300, 2}));
  const sim::Score& score = game->Score();
  EXPECT_EQ(score.MenLost, (std::array<int64_t, 2>{0x1234, 5}));
  EXPECT_EQ(score.TanksLost, (std::array<int64_t, 2>{6, 0x0800}));
  EXPECT_EQ(score.CitiesHeld, (std::array<int64_t, 2>{-3, 7}));
  EXPECT_EQ(score.CriticalLocationsCaptured, (std::array<int64_t, 2>{1, 0}));
  const ai::AI& opponent = game->Opponent();
  EXPECT_EQ(opponent.lastUpdatedUnit, 70);
  EXPECT_EQ(opponent.update, data::kSide1);
  EXPECT_EQ(opponent.map0[1][2][3], -1);
  EXPECT_EQ(opponent.map1[0][15][0], 0x0102);
  EXPECT_EQ(opponent.map3[1][0][1], 5);
  EXPECT_EQ(opponent.map2_0[0][1][2], -2);
  EXPECT_EQ(opponent.map2_1[1][3][3], 7);

  std::vector<uint8_t> again;
  ASSERT_TRUE(game->Save(again));
  EXPECT_EQ(
      std::vector<uint8_t>(again.begin() + static_cast<ptrdiff_t>(stateRecord),
                           again.begin() + static_cast<ptrdiff_t>(stateRecord + golden.size())),
      golden);

  // The tick goes on from the third of its six unit updates.
  const auto messages = world.Play(*game, 1);
  const auto firstTick = std::ranges::find_if(messages, testing::Is<sim::TimeChanged>);
  EXPECT_EQ(std::count_if(messages.begin(), firstTick, testing::Is<std::monostate>), 4);
}

// A save file is its parts one after another, in the order a save writes them and the main
// screen numbers its steps by.
TEST(SaveLayout, AFileIsItsHeaderTheOptionsThenTheGame) {
  GameStateWorld world;
  auto game = world.Start();
  sim::Options options;
  options.GameBalance = 3;
  auto parts = MakeSaveFileParts({"DDAY", 1, data::kSide1}, options, *game);
  ASSERT_TRUE(parts);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(game->Save(saved));
  const std::array<std::vector<uint8_t>, kSavePartCount> expected = {
      std::vector<uint8_t>{'D', 'D', 'A', 'Y'}, {0}, {1}, {1}, {0, 1, 1, 0, 3, 2}, saved};
  EXPECT_EQ(parts->bytes, expected);
}

// Reading a header names the first part that is missing or wrong.
TEST(SaveLayout, AHeaderReadNamesThePartThatIsMissingOrWrong) {
  struct Case {
    std::vector<uint8_t> bytes;
    SavePart part;
  };
  const Case cases[] = {
      {{'D', 'D'}, SavePart::Zero},
      {{'D', 'D', 0}, SavePart::Index},
      {{'D', 'D', 0, 1}, SavePart::Side},
      {{'D', 'D', 0, 1, 2}, SavePart::Side},
  };
  for (const Case& c : cases) {
    ByteReader reader(c.bytes);
    auto header = ReadSaveHeader(reader);
    ASSERT_FALSE(header) << c.bytes.size();
    EXPECT_EQ(header.error().part, c.part) << c.bytes.size();
  }
  const std::vector<uint8_t> whole = {'D', 'D', 0, 1, 1, 9};
  ByteReader reader(whole);
  auto header = ReadSaveHeader(reader);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->filePrefix, "DD");
  EXPECT_EQ(header->scenarioIndex, 1);
  EXPECT_EQ(header->playerSide, data::kSide1);
  EXPECT_EQ(reader.Remaining(), 1u);  // the options start after the side
}

}  // namespace
}  // namespace halvorn::game
