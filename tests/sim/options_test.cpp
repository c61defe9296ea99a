/*
 * Checks the game options, their speed steps and the per-side flags derived from them. Flags are
 * built from an Options value, taken through their serialized form and switched between sides;
 * options are written to six bytes and read back. A failed read must leave its target equal to the
 * defaults.
 */
#include "sim/options.h"

#include <gtest/gtest.h>

namespace halvorn::sim {
namespace {

// A lower number is a faster speed: Faster counts down to 1 and Slower up to 3, each staying put
// at its end.
TEST(Options, SpeedStepsStopAtTheEnds) {
  EXPECT_EQ(Speed{1}.Faster(), Speed{1});
  EXPECT_EQ(Speed{3}.Faster(), Speed{2});
  EXPECT_EQ(Speed{1}.Slower(), Speed{2});
  EXPECT_EQ(Speed{3}.Slower(), Speed{3});
  EXPECT_EQ(Speed{2}.DelayTicks(), 120);
  EXPECT_EQ(Speed{3}.String(), "SLOW");
  EXPECT_EQ(Speed{7}.String(), "Speed(7)");
}

TEST(Options, CommanderFlagsFollowCommandersAndIntelligence) {
  // Under limited intelligence sight follows the players: with one player only that side's entry
  // is true, with none both are, with two only side 0's. The row with full intelligence has both
  // entries of both pairs true.
  struct Case {
    Commander side0, side1;
    Intelligence intelligence;
    std::array<bool, 2> canSee, hasIntelligence;
  };
  const Case cases[] = {
      {Commander::Player,
       Commander::Computer,
       Intelligence::Limited,
       {true, false},
       {false, false}},
      {Commander::Computer,
       Commander::Player,
       Intelligence::Limited,
       {false, true},
       {false, false}},
      {Commander::Computer,
       Commander::Computer,
       Intelligence::Limited,
       {true, true},
       {false, false}},
      {Commander::Player, Commander::Player, Intelligence::Limited, {true, false}, {false, false}},
      {Commander::Player, Commander::Computer, Intelligence::Full, {true, true}, {true, true}},
  };
  for (const auto& c : cases) {
    Options options;
    options.AlliedCommander = c.side0;
    options.GermanCommander = c.side1;
    options.Intelligence = c.intelligence;
    auto flags = newCommanderFlags(options);
    EXPECT_EQ(flags.PlayerControlled,
              (std::array<bool, 2>{c.side0 == Commander::Player, c.side1 == Commander::Player}));
    EXPECT_EQ(flags.PlayerCanSeeUnits, c.canSee);
    EXPECT_EQ(flags.PlayerHasIntelligence, c.hasIntelligence);

    CommanderFlags restored;
    restored.Deserialize(flags.Serialize());
    EXPECT_EQ(restored, flags);
    auto switched = flags;
    // Two switches cancel out, which would also hold if a switch did nothing; a test of its own
    // checks a single one.
    switched.SwitchSides();
    switched.SwitchSides();
    EXPECT_EQ(switched, flags);
  }
  CommanderFlags allTrue;
  // A serialized 0 reads back as true here, so a clear bit stands for true.
  allTrue.Deserialize(0);
  EXPECT_EQ(allTrue.PlayerHasIntelligence, (std::array<bool, 2>{true, true}));
}

// A side switch swaps the two entries of each of the three pairs, and only those.
TEST(CommanderFlags, ASideSwitchSwapsEachPair) {
  CommanderFlags flags;
  flags.PlayerControlled = {true, false};
  flags.PlayerCanSeeUnits = {false, true};
  flags.PlayerHasIntelligence = {true, false};
  flags.SwitchSides();
  EXPECT_EQ(flags.PlayerControlled, (std::array<bool, 2>{false, true}));
  EXPECT_EQ(flags.PlayerCanSeeUnits, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(flags.PlayerHasIntelligence, (std::array<bool, 2>{false, true}));
}

TEST(Options, SixBytesRoundTripAndAShortReadChangesNothing) {
  Options options;
  options.GermanCommander = Commander::Player;
  options.GameBalance = 4;
  options.Speed = {3};
  std::vector<uint8_t> bytes;
  options.Write(bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 1, 0, 4, 3}));
  Options read;
  ByteReader reader(bytes);
  ASSERT_TRUE(read.Read(reader));
  EXPECT_EQ(read, options);

  // One byte short: only the speed, the last of the six, is missing.
  ByteReader shortReader{std::span(bytes).first(5)};
  Options unchanged;
  EXPECT_FALSE(unchanged.Read(shortReader));
  EXPECT_EQ(unchanged, DefaultOptions());
}

// Each field's first value out of range is refused, and nothing is read.
TEST(Options, AValueOutOfItsRangeIsRefused) {
  const std::vector<uint8_t> cases[] = {
      {2, 0, 0, 0, 2, 2}, {0, 2, 0, 0, 2, 2}, {0, 0, 2, 0, 2, 2}, {0, 0, 0, 2, 2, 2},
      {0, 0, 0, 0, 5, 2}, {0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 2, 4},
  };
  for (const auto& bytes : cases) {
    ByteReader reader(bytes);
    Options unchanged;
    EXPECT_FALSE(unchanged.Read(reader)) << static_cast<int>(bytes[4]);
    EXPECT_EQ(unchanged, DefaultOptions());
  }
  // The highest value each field accepts: 1 for the first four bytes, 4 for the balance, 3 for the
  // speed. One more in any of them is refused above.
  const std::vector<uint8_t> highest = {1, 1, 1, 1, 4, 3};
  ByteReader reader(highest);
  Options read;
  EXPECT_TRUE(read.Read(reader));
}

}  // namespace
}  // namespace halvorn::sim
