#include "sim/score.h"

#include <gtest/gtest.h>

namespace halvorn::sim {
namespace {

using data::kSide0;
using data::kSide1;

struct ScoreFixture : ::testing::Test {
  data::Data rules;
  CommanderFlags flags = newCommanderFlags(DefaultOptions());
  Options options = DefaultOptions();
  data::Variant variant{.Name = "V", .LengthInDays = 10, .CriticalLocations = {3, 3}, .Data3 = 8};

  Score Make(data::Game game = 0) { return newScore(game, variant, rules, flags, options); }
};

TEST_F(ScoreFixture, AdvantageFollowsTheRatioOfTheScores) {
  auto score = Make();
  EXPECT_EQ(score.WinningSideAndAdvantage(), (WinningSide{kSide0, 0}));  // 1 against 1
  struct Case {
    int64_t side1Losses;  // side 0's score is this + 1
    int64_t side0Losses;  // side 1's score is this + 1
    WinningSide expected;
  };
  for (auto c : {Case{2, 3, {kSide1, 1}}, Case{2, 5, {kSide1, 3}}, Case{2, 8, {kSide1, 4}},
                 Case{5, 2, {kSide0, 3}}}) {
    score.MenLost = {c.side0Losses, c.side1Losses};
    EXPECT_EQ(score.WinningSideAndAdvantage(), c.expected) << c.side1Losses << " " << c.side0Losses;
  }
}

TEST_F(ScoreFixture, ScoresOfZeroOrBelowFollowTheRatio) {
  variant.Data3 = 0;  // side 0 scores 3 x its cities, side 1 its losses + 1 + 3 x its cities
  auto score = Make();
  struct Case {
    std::array<int64_t, 2> citiesHeld;
    int64_t side0MenLost;
    WinningSide expected;
  };
  for (auto c : {
           Case{{0, 0}, 0, {kSide1, 4}},    // 0 against 1: a divisor of 0
           Case{{0, -1}, 2, {kSide0, 4}},   // 0 against 0: a tie for side 0, a divisor of 0
           Case{{0, -5}, 0, {kSide0, 4}},   // 0 against -14: ratio 0
           Case{{2, -5}, 0, {kSide0, 4}},   // 6 against -14: ratio -1
           Case{{-1, -1}, 0, {kSide1, 4}},  // -3 against -2: side 1 leads with ratio 2
           Case{{2, 0}, 3, {kSide0, 1}},    // 6 against 4, as ever: ratio 4
       }) {
    score.CitiesHeld = c.citiesHeld;
    score.MenLost = {c.side0MenLost, 0};
    EXPECT_EQ(score.WinningSideAndAdvantage(), c.expected)
        << c.citiesHeld[0] << " " << c.citiesHeld[1] << " " << c.side0MenLost;
  }
}

TEST_F(ScoreFixture, GameTwoWeighsCitiesByData174) {
  rules.Data174 = 2;
  auto score = Make(2);
  score.CitiesHeld = {3, 0};  // 1 + 6 * 3 / 3 = 7 against 1
  EXPECT_EQ(score.WinningSideAndAdvantage(), (WinningSide{kSide0, 4}));
}

TEST_F(ScoreFixture, FinalResultsFromThePlayersSide) {
  auto score = Make();
  score.MenLost = {7, 0};  // side 1 wins: 8 against 1, advantage 4
  EXPECT_EQ(score.FinalResults(kSide1), (FinalResult{9, 2, 9}));
  EXPECT_EQ(score.FinalResults(kSide0), (FinalResult{0, 2, 0}));
  options.GameBalance = 4;  // the easiest balance for side 0 puts its rank below the table
  EXPECT_EQ(score.FinalResults(kSide0), (FinalResult{0, 4, -4}));
  EXPECT_EQ(RankString(-4), "PRIVATE");

  options.GameBalance = 0;
  score.MenLost = {0, 7};  // side 0 wins with advantage 4: result 10, rank 14 capped at 12
  EXPECT_EQ(score.FinalResults(kSide0), (FinalResult{9, 0, 11}));

  // The second critical-locations test decides when both hold.
  variant.CriticalLocations = {0, 0};
  score = Make();
  EXPECT_EQ(score.FinalResults(kSide0).result, 0);
  EXPECT_EQ(score.FinalResults(kSide1).result, 9);

  // With both sides played, the result is reported for side 1.
  flags.PlayerControlled = {true, true};
  score.CriticalLocationsCaptured = {5, 0};
  variant.CriticalLocations = {3, 3};
  score.Variant = variant;
  EXPECT_EQ(score.FinalResults(kSide0).result, 0);
}

}  // namespace
}  // namespace halvorn::sim
