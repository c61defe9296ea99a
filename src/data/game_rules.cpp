/*
 * Holds the rules built into the three games as one constant table and hands out its rows. The
 * table is indexed by the game number, so the rows must stay in game order, and within a row the
 * fields must follow their order of declaration in GameRules. A field left out of a row takes its
 * default from there. The weather-bound column is a pointer to a member, so it names a column
 * without holding data and has to be applied to a scenario's Data. The random variant entries are
 * a view of a constant array that lasts as long as the program.
 */
#include "data/game_rules.h"

#include "base/fatal.h"

namespace halvorn::data {
namespace {

// Game 2's variant lists: the fifth entry of the third scenario is one of variants 1 to 3,
// the eighth of the fourth one of variants 1 to 6.
constexpr std::array<RandomVariantEntry, 2> kGame2RandomVariants = {{
    {.scenario = 2, .entry = 4, .count = 3},
    {.scenario = 3, .entry = 7, .count = 6},
}};

// clang-format off
constexpr std::array<GameRules, kGamesCount> kGameRules = {{
    // Game 0: western Europe, Second World War.
    {
        .packedFiles = false,
        .tileTerrainTypes = {2, 5, 1, 0, 1, 5, 1, 6, 7, 6, 7, 1, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 2, 2, 2, 2, 2, 2, 7, 7, 7, 5, 3, 3},
        .suppliesAtNoon = false,
        .unitsSpottedAtRandom = false,
        .rangedAttackerStaysHidden = false,
        .retreatBreaksContact = false,
        .weatherBoundColumn = &Data::Data32_8,
        .maxCombatOutcome = 63,
        .rangedAttacksPushBack = false,
        .overrunReturnHalfDays = 6,
        .overrunFatigue = std::nullopt,
        .rangedTargetsSpotted = false,
        .attackChoiceWeatherHalves = 1,
        .defenceChoiceWeighsNeighbours = true,
        .unitMask0TypesStay = false,
        .marchObjectiveSpread = 0,
        .baseMoveCost = 1024,
        .weatherMoveCost = 128,
        .stallsWithoutMarchSpeed = false,
        .straightMoveNeedsFormation0 = false,
        .cityScoreFromRules = false,
        .supplyDaysDivisor = 1,
        .enemyAttacksReported = false,
        .statusReportHeadings = {"*STATUS REPORT* ", "* TROOPS LOST * ", "* TANKS  LOST * ",
                                 "* CITIES HELD * "},
        .commandSideNames = {"Allied", "German"},
        .balanceLabels = {"++GERMAN", "+GERMAN", "FAIR", "+ALLIED", "++ALLIED"},
        .randomVariantEntries = {},
    },
    // Game 1: North Africa, Second World War.
    {
        .packedFiles = false,
        .tileTerrainTypes = {2, 3, 5, 3, 6, 2, 3, 3, 0, 4, 7, 0, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 2, 2, 2, 2, 2, 0, 7, 7, 7, 3, 1, 5},
        .suppliesAtNoon = false,
        .unitsSpottedAtRandom = false,
        .rangedAttackerStaysHidden = false,
        .retreatBreaksContact = false,
        .weatherBoundColumn = &Data::Data32_8,
        .maxCombatOutcome = 128,
        .rangedAttacksPushBack = false,
        .overrunReturnHalfDays = 4,
        .overrunFatigue = 130,
        .rangedTargetsSpotted = false,
        .attackChoiceWeatherHalves = 1,
        .defenceChoiceWeighsNeighbours = true,
        .unitMask0TypesStay = false,
        .marchObjectiveSpread = 0,
        .baseMoveCost = 1024,
        .weatherMoveCost = 128,
        .stallsWithoutMarchSpeed = true,
        .straightMoveNeedsFormation0 = false,
        .cityScoreFromRules = false,
        .supplyDaysDivisor = 2,
        .enemyAttacksReported = false,
        .statusReportHeadings = {"*STATUS REPORT* ", "* TROOPS LOST * ", "* TANKS  LOST * ",
                                 "* CITIES HELD * "},
        .commandSideNames = {"British", "Axis"},
        .balanceLabels = {"++GERMAN", "+GERMAN", "FAIR", "+ALLIED", "++ALLIED"},
        .randomVariantEntries = {},
    },
    // Game 2: Vietnam.
    {
        .packedFiles = true,
        .tileTerrainTypes = {1, 2, 5, 0, 1, 3, 1, 3, 7, 3, 6, 2, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6, 6, 6, 7, 7, 3, 6, 6, 2, 2, 7, 5},
        .suppliesAtNoon = true,
        .unitsSpottedAtRandom = true,
        .rangedAttackerStaysHidden = true,
        .retreatBreaksContact = true,
        .weatherBoundColumn = &Data::Data32_32,
        .maxCombatOutcome = 128,
        .rangedAttacksPushBack = true,
        .overrunReturnHalfDays = 4,
        .overrunFatigue = 120,
        .rangedTargetsSpotted = true,
        .attackChoiceWeatherHalves = 2,
        .defenceChoiceWeighsNeighbours = false,
        .unitMask0TypesStay = true,
        .marchObjectiveSpread = 3,
        .baseMoveCost = 1023,
        .weatherMoveCost = 256,
        .stallsWithoutMarchSpeed = true,
        .straightMoveNeedsFormation0 = true,
        .cityScoreFromRules = true,
        .supplyDaysDivisor = 2,
        .enemyAttacksReported = true,
        .statusReportHeadings = {"* STATUS REPORT *  ", "* CASUALTIES    *  ",
                                 "* MATERIEL      *  ", "* TERRITORY     *  "},
        .commandSideNames = {"Free World", "Communist"},
        .balanceLabels = {"++COMMUNIST", "+COMMUNIST", "EVEN", "+FREEWORLD", "++FREEWORLD"},
        .randomVariantEntries = kGame2RandomVariants,
    },
}};
// clang-format on

}  // namespace

// Game is a plain int, so the range check must come before the index. The result refers to the
// constant table itself, so it stays valid for the whole run and can be kept without a copy. For
// tile number 3, for example, the row of game 0 gives terrain type 0 and the row of game 1 gives
// type 3. overrunFatigue is empty for game 0 and must be tested before its value is used.
// kGamesCount sets both the limit here and the size of the table: raising it without adding a row
// still compiles and yields a row of defaults.
const GameRules& GameRulesOf(Game game) {
  if (game < 0 || game >= kGamesCount) Fatalf("no rules for game {}", game);
  return kGameRules[static_cast<size_t>(game)];
}

}  // namespace halvorn::data
