/*
 * Weighs both sides' losses and cities into a winner with an advantage of 0 to 4, then turns that
 * into a result and a rank for one side. FinalResults starts from WinningSideAndAdvantage, lets
 * captured critical locations override it, and corrects the rank for the game balance. RankString
 * turns the returned rank into its text.
 */
#include "sim/score.h"

#include <algorithm>

#include "data/game_rules.h"

namespace halvorn::sim {

using data::kSide0;
using data::kSide1;

// The score keeps the addresses of the scenario data, flags and options, so these must outlive it,
// and later changes to them show in its results.
Score newScore(data::Game game, const data::Variant& variant, const data::Data& scenarioData,
               const CommanderFlags& commanderFlags, const Options& options) {
  Score score;
  score.Game = game;
  score.Variant = variant;
  score.ScenarioData = &scenarioData;
  score.CommanderFlags = &commanderFlags;
  score.Options = &options;
  score.CitiesHeld = variant.CitiesHeld;
  return score;
}

WinningSide Score::WinningSideAndAdvantage() const {
  // Each side scores from the other's losses. Data3 scales side 0 in eighths, and multiplying
  // first keeps the fraction: 10 * 12 / 8 is 15.
  int64_t side0Score = (MenLost[1] + TanksLost[1] + 1) * Variant.Data3 / 8;
  int64_t side1Score = MenLost[0] + TanksLost[0] + 1;
  if (data::GameRulesOf(Game).cityScoreFromRules) {
    // The added 1 keeps the divisor from being 0 when Data174 is 0.
    side0Score += 6 * CitiesHeld[0] / (ScenarioData->Data174 + 1);
    side1Score += 6 * CitiesHeld[1] / (ScenarioData->Data174 + 1);
  } else {
    side0Score += 3 * CitiesHeld[0];
    side1Score += 3 * CitiesHeld[1];
  }
  // Ties count for side 0. The ratio is the winner's score over the other's, in thirds; below
  // 3 (possible when scores fall to 0 or below, cities lost beyond a variant's count) it gives
  // the full advantage, and so does a divisor of 0, where the ratio has no value.
  WinningSide winner = side1Score > side0Score ? WinningSide{kSide1, 4} : WinningSide{kSide0, 4};
  const int64_t leading = winner.side == kSide1 ? side1Score : side0Score;
  const int64_t trailing = winner.side == kSide1 ? side0Score : side1Score;
  if (trailing == 0) return winner;
  // Scores of 200 and 120 give 600 / 120 = 5, an advantage of 2; equal positive scores give 3, an
  // advantage of 0.
  const int64_t ratio = 3 * leading / trailing;
  if (ratio >= 3) winner.advantage = std::min<int64_t>(ratio - 3, 4);
  return winner;
}

FinalResult Score::FinalResults(data::Side playerSide) const {
  const WinningSide winner = WinningSideAndAdvantage();
  // A scale of 1 to 10 seen from side 0: 6 and up when it wins, 5 and down when side 1 does. Side
  // 1 reads it mirrored, so its win by 2 is 3 here and 8 for itself.
  const int64_t absoluteAdvantage =
      winner.side == kSide0 ? 6 + winner.advantage : 5 - winner.advantage;
  if (CommanderFlags->PlayerControlled[0] && CommanderFlags->PlayerControlled[1]) {
    playerSide = kSide1;
  }
  int64_t result = playerSide == kSide0 ? absoluteAdvantage : 11 - absoluteAdvantage;
  const int64_t c0 = CriticalLocationsCaptured[0], c1 = CriticalLocationsCaptured[1];
  // A big enough lead in critical locations sets the result to an end of the scale, whatever the
  // losses and cities say.
  if (c0 - c1 >= Variant.CriticalLocations[0]) result = playerSide == kSide0 ? 10 : 1;
  if (c1 - c0 >= Variant.CriticalLocations[1]) result = playerSide == kSide1 ? 10 : 1;
  // The number grows as the balance favours playerSide, and each step takes 2 off the rank; at an
  // even 2 the rank equals the result.
  const int64_t difficulty = playerSide == kSide0 ? Options->GameBalance : 4 - Options->GameBalance;
  const int64_t rank = std::min<int64_t>(result - 2 * difficulty + 4, 12);
  return {result - 1, difficulty, rank - 1};
}

std::string_view RankString(int64_t rank) {
  // FinalResults caps the rank only from above: result 1 at difficulty 4 returns -4, which gets
  // the first text here.
  return rankStrings[static_cast<size_t>(std::clamp<int64_t>(rank, 0, rankStrings.size() - 1))];
}

}  // namespace halvorn::sim
