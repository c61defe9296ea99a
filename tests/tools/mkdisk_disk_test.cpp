/*
 * Builds disks from small text sources and checks that the engine's loaders read the values back
 * and that mistakes are reported at their file and line. MakeSources assembles the texts of one
 * game, WriteSources puts them in a temporary folder, BuildDisk turns them into disk files, and
 * the Check functions compare what LoadGameData and LoadScenarioData return. RulesValue,
 * HexesValue and Coeff serve both the sources and the expectations, so the two cannot drift apart.
 * The mistake cases edit the same texts by search and replace, so they depend on the exact
 * wording.
 */
#include "mkdisk/disk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "atr/open_disk.h"
#include "data/game_data.h"
#include "data/packed.h"
#include "support/temp_dir.h"

namespace halvorn::mkdisk {
namespace {

namespace fs = std::filesystem;
using data::Data;
using data::kSide0;
using data::kSide1;

// ---- The sources: one complete set per game, with values that tell every field apart.

const std::array<std::array<std::string, 2>, 3> kPrefixes = {{
    {"DDAY", "ARNHEM"},
    {"SIDI", "GAZALA"},
    {"DINBINFU", "KHESANH"},
}};

// Bitmaps as their source rows.
const std::vector<std::string> kQuoteGlyph = {"..#.#...", "..#.#...", "........", "........",
                                              "........", "........", "........", "........"};
// The row ".######." occurs in gamefont.txt only in this letter, which is how the mistake cases
// find it to ink column 0 or 7.
const std::vector<std::string> kLetterA = {"...##...", "..####..", ".##..##.", ".##..##.",
                                           ".######.", ".##..##.", ".##..##.", "........"};
// Letters and digits keep columns 0 and 7 blank; other glyphs may fill the cell.
const std::vector<std::string> kFullGlyph = {"########", "#......#", "#.####.#", "#.#..#.#",
                                             "#.####.#", "#......#", "########", "........"};
// The first and the last row each differ from the other rows, so a mistake case can address either
// by its text.
const std::vector<std::string> kTile = {"#.#.#.#.", ".#.#.#.#", "########", "........",
                                        "#......#", ".#....#.", "..#..#..", "...##..."};
// The icon and the symbol differ, so a mix-up between the two tables shows.
const std::vector<std::string> kUnitIcon = {"########", "#......#", "#.####.#", "#.#..#.#",
                                            "#.#..#.#", "#.####.#", "#......#", "########"};
const std::vector<std::string> kUnitSymbol = {"........", ".######.", ".#....#.", ".#.##.#.",
                                              ".#.##.#.", ".#....#.", ".######.", "........"};
// Two bits per pixel: the characters . - + # stand for the values 0 to 3, so a row has four pixels
// where the one-bit bitmaps have eight.
const std::vector<std::string> kIntroPicture = {".-+#", "#+-.", "....", "####",
                                                "-.-.", "+.+.", "#..#", ".##."};
const std::vector<std::string> kIntroLetter = {"....", "....", ".--.", "...-",
                                               ".---", "-..-", ".---", "...."};
// Icons have sixteen rows, twice the height of the other bitmaps. One mistake case removes the
// blank last row to leave fifteen.
const std::vector<std::string> kIcon = {
    "...##...", "..####..", ".######.", "########", "...##...", "...##...", "...##...", "...##...",
    "...##...", "...##...", "...##...", "...##...", "...##...", "..####..", ".######.", "........"};

// Gives the header line, the rows and a closing blank line. Because of that blank line, a row
// followed by two newlines can only be the last row of a bitmap, which the icon mistake uses.
std::string Bitmap(std::string_view header, const std::vector<std::string>& rows) {
  std::string text = fmt::format("{}\n", header);
  for (size_t y = 0; y < rows.size(); ++y) {
    // Indented rows and a comment after a row are allowed.
    text += fmt::format("{}{}{}\n", y == 1 ? "  " : "", rows[y], y == 2 ? "   # row 2" : "");
  }
  return text + "\n";
}

// Map tiles: legend characters by position; '=' and letters also test values that look named.
constexpr std::string_view kLegendChars = ".,f=";
// A map byte holds the scheme in its top two bits and the tile in the low six: 2 * 64 + 13 = 141
// is written as tile=13 scheme=2. The four bytes cover schemes 0 to 3 and include tile 47, the
// highest one accepted.
constexpr std::array<uint8_t, 4> kLegendTiles = {0 * 64 + 3, 1 * 64 + 23, 2 * 64 + 13, 3 * 64 + 47};

// The x / 5 term breaks the plain cycle of four: row 0 runs 0 1 2 3 0 and then 2, as x = 5 gives
// (5 + 0 + 1) % 4. A shift by one row or column therefore shows. Row 0 has to start with ".,f=",
// which several mistake cases search for.
size_t LegendIndex(int64_t x, int64_t y) {
  return static_cast<size_t>((x + 3 * y + x / 5) % 4);
}

// Even rows hold 64 tiles and odd rows 63, so the map has 32 * 64 + 32 * 63 = 4064 tiles. The
// comment lines "# last row" and "# end" are handles for the mistake cases, which replace them to
// drop the last row or to add one too many.
std::string MapSource() {
  std::string text = "# test map\n";
  for (size_t i = 0; i < kLegendChars.size(); ++i) {
    text += fmt::format("legend {} tile={} scheme={}   # kind {}\n", kLegendChars[i],
                        kLegendTiles[i] % 64, kLegendTiles[i] / 64, i);
  }
  for (int64_t y = 0; y < 64; ++y) {
    std::string row;
    for (int64_t x = 0; x < 64 - y % 2; ++x) {
      row += kLegendChars[LegendIndex(x, y)];
      if (x == 20 && y % 3 == 0) row += "  ";  // blanks inside a row are ignored
    }
    // Odd rows are set in by one blank, as their tiles lie half a column to the right; the doubled
    // x coordinates in CheckScenarioData show the same shift.
    text += fmt::format("{}row {}{}\n", y == 63 ? "# last row\n" : "", y % 2 ? " " : "", row);
  }
  return text + "# end\n";
}

// The rows follow each other without padding: row 1 adds 63 bytes, so row 2 starts at 64 + 63 =
// 127.
std::vector<uint8_t> ExpectedTerrain() {
  std::vector<uint8_t> terrain;
  for (int64_t y = 0; y < 64; ++y) {
    for (int64_t x = 0; x < 64 - y % 2; ++x) terrain.push_back(kLegendTiles[LegendIndex(x, y)]);
  }
  return terrain;
}

// Numbers the 4 * 6 * 8 = 192 cells and multiplies by 5. As 5 is odd, no two cells share a value
// modulo 256, so a swapped table, row or column is noticed. Both ends of the signed byte range
// occur: cell 0 gives -128 and cell 51 gives 255 - 128 = 127.
int64_t HexesValue(size_t table, size_t row, size_t column) {
  return static_cast<int64_t>((table * 48 + row * 8 + column) * 5 % 256) - 128;
}

// The tables have to come in this order: one mistake case renames Arr48 to Arr96 and expects to be
// told which table was due.
std::string HexesSource() {
  std::string text;
  const char* names[] = {"Arr0", "Arr48", "Arr96", "Arr144"};
  for (size_t t = 0; t < 4; ++t) {
    text += fmt::format("table {}\n", names[t]);
    for (size_t r = 0; r < 6; ++r) {
      text += "  row";
      for (size_t c = 0; c < 8; ++c) text += fmt::format(" {}", HexesValue(t, r, c));
      text += "\n";
    }
  }
  return text;
}

// The rules fields of rules.txt and where the engine's reader puts them.
struct RulesField {
  std::string_view name;
  // Source lines the field takes; the name is repeated at the start of each.
  size_t lines;
  // Values on one line.
  size_t count;
  // The range includes both min and max.
  int64_t min;
  int64_t max;
  // Values are multiples of the step: UnitResupplyPerType takes 0, 8, 16 and so on up to 120.
  int64_t step;
  // Fetches from the loaded rules the value that stood at position i of the given line, widened so
  // that fields of different types compare alike.
  int64_t (*get)(const Data& d, size_t line, size_t i);
};

// For a field of one line: i picks the element and the line is ignored. The member is a template
// argument, so each instance is an ordinary function whose address fits RulesField::get.
template <auto Member>
int64_t GetList(const Data& d, size_t, size_t i) {
  return static_cast<int64_t>((d.*Member)[i]);
}
// For a field of several lines: the line picks the row and i the column.
template <auto Member>
int64_t GetTable(const Data& d, size_t line, size_t i) {
  return (d.*Member)[line][i];
}
// For a field of one value, where both line and i are ignored.
template <auto Member>
int64_t GetSingle(const Data& d, size_t, size_t) {
  return d.*Member;
}

// The table drives RulesSource, RulesLine and CheckRules together. An entry's position enters its
// values through RulesValue, so moving one changes what is written and what is expected alike. The
// literal texts in the mistake cases do not follow: "Data0Low -8" relies on Data0Low standing at
// position 0.
const RulesField kRulesFields[] = {
    {"Data0Low", 1, 16, -8, 7, 1, GetList<&Data::Data0Low>},
    {"Data0High", 1, 16, -8, 7, 1, GetList<&Data::Data0High>},
    {"Data16Low", 1, 16, 0, 15, 1, GetList<&Data::Data16Low>},
    {"Data16High", 1, 16, 0, 15, 1, GetList<&Data::Data16High>},
    {"Data32", 1, 16, 0, 255, 1, GetList<&Data::Data32>},
    {"UnitScores", 1, 16, 0, 255, 1, GetList<&Data::UnitScores>},
    {"RecoveryRate", 1, 16, 0, 255, 1, GetList<&Data::RecoveryRate>},
    {"UnitMask", 1, 16, 0, 255, 1, GetList<&Data::UnitMask>},
    {"Data200Low", 1, 16, 0, 7, 1, GetList<&Data::Data200Low>},
    {"UnitResupplyPerType", 1, 16, 0, 120, 8, GetList<&Data::UnitResupplyPerType>},
    {"MenCountLimit", 1, 16, 0, 255, 1, GetList<&Data::MenCountLimit>},
    {"TankCountLimit", 1, 16, 0, 255, 1, GetList<&Data::TankCountLimit>},
    {"TerrainMenAttack", 1, 8, 0, 255, 1, GetList<&Data::TerrainMenAttack>},
    {"TerrainTankAttack", 1, 8, 0, 255, 1, GetList<&Data::TerrainTankAttack>},
    {"TerrainMenDefence", 1, 8, 0, 255, 1, GetList<&Data::TerrainMenDefence>},
    {"TerrainTankDefence", 1, 8, 0, 255, 1, GetList<&Data::TerrainTankDefence>},
    {"FormationMenAttack", 1, 8, 0, 255, 1, GetList<&Data::FormationMenAttack>},
    {"FormationTankAttack", 1, 8, 0, 255, 1, GetList<&Data::FormationTankAttack>},
    {"FormationMenDefence", 1, 8, 0, 255, 1, GetList<&Data::FormationMenDefence>},
    {"FormationTankDefence", 1, 8, 0, 255, 1, GetList<&Data::FormationTankDefence>},
    {"Data192", 1, 8, 0, 255, 1, GetList<&Data::Data192>},
    {"MinSupplyType", 1, 1, 0, 255, 1, GetSingle<&Data::MinSupplyType>},
    {"HexSizeInMiles", 1, 1, 0, 255, 1, GetSingle<&Data::HexSizeInMiles>},
    {"Data162", 1, 1, 0, 255, 1, GetSingle<&Data::Data162>},
    {"Data163", 1, 1, 0, 255, 1, GetSingle<&Data::Data163>},
    {"MaxResupplyAmount", 1, 1, 0, 255, 1, GetSingle<&Data::MaxResupplyAmount>},
    {"MaxSupplyTransportCost", 1, 1, 0, 255, 1, GetSingle<&Data::MaxSupplyTransportCost>},
    {"AvgDailySupplyUse", 1, 1, 0, 255, 1, GetSingle<&Data::AvgDailySupplyUse>},
    {"Data167", 1, 1, 0, 255, 1, GetSingle<&Data::Data167>},
    {"MinutesPerTick", 1, 1, 0, 255, 1, GetSingle<&Data::MinutesPerTick>},
    {"UnitUpdatesPerTimeIncrement", 1, 1, 0, 255, 1, GetSingle<&Data::UnitUpdatesPerTimeIncrement>},
    {"MenMultiplier", 1, 1, 0, 255, 1, GetSingle<&Data::MenMultiplier>},
    {"TanksMultiplier", 1, 1, 0, 255, 1, GetSingle<&Data::TanksMultiplier>},
    {"Data173", 1, 1, 0, 255, 1, GetSingle<&Data::Data173>},
    {"Data174", 1, 1, 0, 255, 1, GetSingle<&Data::Data174>},
    {"Data175", 1, 1, 0, 255, 1, GetSingle<&Data::Data175>},
    {"Data176", 4, 4, 0, 255, 1, GetTable<&Data::Data176>},
    {"FormationChangeSpeed", 2, 8, 0, 255, 1, GetTable<&Data::FormationChangeSpeed>},
    {"MoveSpeedPerTerrainTypeAndUnit", 8, 16, 0, 255, 1,
     GetTable<&Data::MoveSpeedPerTerrainTypeAndUnit>},
    {"ResupplyRate", 1, 2, 0, 255, 1, GetList<&Data::ResupplyRate>},
    {"MenReplacementRate", 1, 2, 0, 255, 1, GetList<&Data::MenReplacementRate>},
    {"TankReplacementRate", 1, 2, 0, 255, 1, GetList<&Data::TankReplacementRate>},
    {"SideColor", 1, 2, 0, 15, 1, GetList<&Data::SideColor>},
    {"Data252", 1, 2, 0, 255, 1, GetList<&Data::Data252>},
    {"PossibleWeather", 1, 16, 0, 255, 1, GetList<&Data::PossibleWeather>},
    {"DaytimePalette", 1, 8, 0, 255, 1, GetList<&Data::DaytimePalette>},
    {"NightPalette", 1, 8, 0, 255, 1, GetList<&Data::NightPalette>},
};

// A value for every cell that differs from its neighbours and covers each field's range.
int64_t RulesValue(size_t field, size_t line, size_t i) {
  const RulesField& f = kRulesFields[field];
  // The cells of Data176 that the file does not store must be 0.
  if (f.name == "Data176" && line == 3 && i >= 2) return 0;
  // Neighbours differ by 1 step where the range starts below zero and by 11 otherwise, wrapping at
  // the number of allowed values. Data0Low, field 0, runs from -8 to 7. UnitResupplyPerType, field
  // 9, has 120 / 8 + 1 = 16 allowed values and starts at k = 333: 333 % 16 = 13, and 13 * 8 = 104.
  const auto k = static_cast<int64_t>(field * 37 + line * 16 + i * (f.min < 0 ? 1 : 11));
  return f.min + k % ((f.max - f.min) / f.step + 1) * f.step;
}

// A word far longer than the others, so that the round trip also covers a long stretch of text in
// one list.
const std::string kLongWord(255, 'W');

// The map sorts by name, so RulesSource writes Colors first and Weather last, whatever the order
// here. The order inside a list does matter: the loaded units hold positions in it, so ARMOR is
// type 1 and 2ND RANGERS is name 1 of side 0.
const std::map<std::string, std::vector<std::string>> kWordLists = {
    {"UnitTypes", {"INFANTRY", "ARMOR", "ARTILLERY"}},
    {"Strings1", {}},
    {"Formations", {"LINE", "COLUMN", "DUG IN"}},
    {"Experience", {"GREEN", "VETERAN"}},
    {"Strings4", {"X"}},
    {"Equipments", {"RIFLES"}},
    {"UnitNames0", {"1ST RANGERS", "2ND RANGERS"}},
    {"Strings7", {}},
    {"UnitNames1", {"HOME GUARD", "#7 (RES.)"}},
    {"Strings9", {kLongWord}},
    {"Months", {"JANUARY", "FEBRUARY"}},
    {"Sides", {"ALLIES", "COMMUNIST"}},  // side names of up to 9 characters
    {"Weather", {"CLEAR", "RAIN", "MUD"}},
    {"Colors", {"RED"}},
};

// Writes the fields first, then two updates, then the word lists. Mistake cases search this text
// for its first match, so a new line that repeats a searched word ahead of the intended place
// would redirect them.
std::string RulesSource() {
  std::string text = "# rules\n";
  for (size_t f = 0; f < std::size(kRulesFields); ++f) {
    for (size_t line = 0; line < kRulesFields[f].lines; ++line) {
      text += kRulesFields[f].name;
      for (size_t i = 0; i < kRulesFields[f].count; ++i) {
        text += fmt::format(" {}", RulesValue(f, line, i));
      }
      text += "\n";
    }
  }
  // The two updates sit at the ends of the allowed ranges, day 1 and 255 and offset 0 and 255, and
  // one value is given in hexadecimal.
  text += "update day=1 offset=0 value=0xFF\nupdate day=255 offset=255 value=7\n";
  for (const auto& [name, words] : kWordLists) {
    text += name;
    // An empty list leaves its name alone on the line, which has to be read as a list without
    // words.
    for (const auto& word : words) text += fmt::format(" \"{}\"", word);
    text += "\n";
  }
  return text;
}

// The text of line `line` of a rules field in RulesSource, with value i replaced when given.
std::string RulesLine(std::string_view name, size_t line, size_t replaced = SIZE_MAX,
                      int64_t value = 0) {
  // The name has to be in the table: for an unknown one the search yields the end, and the index
  // would lie past the last field.
  const auto field = static_cast<size_t>(std::ranges::find(kRulesFields, name, &RulesField::name) -
                                         std::begin(kRulesFields));
  std::string text(name);
  for (size_t i = 0; i < kRulesFields[field].count; ++i) {
    // The default SIZE_MAX equals no i, so the line comes out exactly as RulesSource wrote it and
    // can serve as search text. RulesLine("SideColor", 0, 1, 16) gives the same line with its
    // second value changed to 16.
    text += fmt::format(" {}", i == replaced ? value : RulesValue(field, line, i));
  }
  return text;
}

// Not every byte value, so that game 2's packer has an escape byte left.
int64_t Coeff(int a, int b) {
  // The values stay within 0 to 250: a = 15, b = 10 gives 250 and b = 11 wraps to 0, so the bytes
  // 251 to 255 do not occur.
  return (a * 16 + b) % 251;
}

// Sixteen lines of sixteen values. They share cities.txt with the cities, and the line that starts
// "coeffs 0 1" is the one a mistake case comments out.
std::string CoeffsSource() {
  std::string text;
  for (int a = 0; a < 16; ++a) {
    text += "coeffs";
    for (int b = 0; b < 16; ++b) text += fmt::format(" {}", Coeff(a, b));
    text += "\n";
  }
  return text;
}

// Relative path to text.
using SourceFiles = std::map<std::string, std::string>;

// Returns a valid set by value, so a caller can spoil its own copy. The game has to be 0, 1 or 2,
// as it indexes kPrefixes. Bitmap numbers in gamefont.txt are character codes less 32, so 'A' (65)
// is 33, while introfont.txt uses the code itself, so 'a' is 97.
SourceFiles MakeSources(data::Game game) {
  const auto& prefixes = kPrefixes[static_cast<size_t>(game)];
  const std::string gameDir = fmt::format("game{}/", game);
  SourceFiles files = {
      {"common/gamefont.txt", "# game font\n\n" + Bitmap("bitmap 2 '\"'", kQuoteGlyph) +
                                  Bitmap("bitmap 32 '@'", kFullGlyph) +
                                  Bitmap("bitmap 33 'A'  # the letter", kLetterA)},
      {"common/introfont.txt",
       Bitmap("bitmap 127 medal", kIntroPicture) + Bitmap("bitmap 97 'a'", kIntroLetter)},
      {"common/icons.txt", Bitmap("bitmap 23 arrow", kIcon)},
      {gameDir + "tiles.txt", Bitmap("bitmap 47 town", kTile)},
      {gameDir + "unitbitmaps.txt",
       Bitmap("icon 15 tank", kUnitIcon) + Bitmap("symbol 0 infantry", kUnitSymbol)},
      {gameDir + "disk.txt",
       fmt::format("scenario {}   # first\nscenario {}\n", prefixes[0], prefixes[1])},
      {gameDir + "map.txt", MapSource()},
      {gameDir + "generic.txt", "overview 0 15 1 2 3 4 5 6\n"},
      {gameDir + "hexes.txt", HexesSource()},
  };
  // Both scenarios get the same content apart from the name, which lets CheckScenarioData serve
  // for either.
  for (const auto& prefix : prefixes) {
    const std::string dir = gameDir + prefix + "/";
    // Many values sit at the end of their range. The cities numbers are stored in tens, so 2550
    // stands for a byte of 255. One supply level is hexadecimal (0x1F4 is 500), and variant names
    // come both with and without quotes.
    files[dir + "scenario.txt"] = fmt::format(
        "name \"{}\"\n"
        "start 1944-12-30 23:59\n"
        "weather 3\n"
        "supply 65535 0x1F4\n"
        "area 0 63 1 62\n"
        "variant \"LONG WAR\" days=255 critical=2,1 data3=7 cities=2550,0\n"
        "variant SHORT days=0 critical=0,255 data3=0 cities=10,120\n",
        prefix == prefixes[0] ? "OPERATION TEST-1, PART 2" : "SECOND");
    files[dir + "rules.txt"] = RulesSource();
    // The second general leaves out data0, data1high and data2high, which have to read as 0.
    files[dir + "generals.txt"] =
        "general side=0 slot=0 name=\"HARTLEY\" attack=15 defence=0 movement=7 data0=0xA5 "
        "data1high=-8 data2high=7\n"
        "general side=1 slot=7 name=\"VON DER HOHE\" attack=1 defence=2 movement=3\n";
    // Three kinds of unit: one in the game from the start, which needs an objective; a
    // reinforcement, which has arrives and chance instead and sets many of the optional values;
    // and one of the other side in a middle slot. Slots 0 and 63 are the ends of the range.
    files[dir + "units.txt"] =
        "unit side=0 slot=0 name=\"2ND RANGERS\" type=ARMOR at=12,31 men=255 tanks=40 "
        "variants=0b101 objective=14,28\n"
        "unit side=0 slot=63 name=\"1ST RANGERS\" type=INFANTRY at=62,1 men=1 tanks=0 variants=0 "
        "arrives=4 chance=2 formation=7 supplyunit=5 longrange=1 color=15 target=3 orderbit4=1 "
        "order=move general=1 supply=200 morale=90 contact=1 underattack=1 state2=1 "
        "nosupplyline=1 state4=1 localcommand=1 seen=1\n"
        "unit side=1 slot=5 name=\"#7 (RES.)\" type=ARTILLERY at=0,0 men=80 tanks=3 variants=2 "
        "objective=63,0 order=attack general=7\n";
    // A name with a blank is quoted, while ESSEL stands without quotes; 63 and 1 are the highest
    // and lowest points a city may have.
    files[dir + "cities.txt"] =
        "city name=\"PORT ARDEN\" at=20,31 owner=0 points=63 variants=0b10\n"
        "city name=ESSEL at=0,1 owner=1 points=1 variants=0\n" +
        CoeffsSource();
  }
  return files;
}

// The paths have to be relative, since joining an absolute one would discard the root.
void WriteSources(const fs::path& root, const SourceFiles& files) {
  for (const auto& [path, text] : files) {
    fs::create_directories((root / path).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // BuildDisk reads it.
    std::ofstream(root / path) << text;
  }
}

// ---- Checks of what the engine's readers make of the disk.

// The pixels of an image as source rows, one character per source pixel.
std::vector<std::string> Rows(const PalettedImage& image, int scaleX, std::string_view chars) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    // The pixel value indexes chars, so chars needs a character for every value the image holds.
    // With scaleX 2 one pixel of each pair is read, and eight image pixels give four characters;
    // the second of the pair is not compared.
    for (int x = 0; x < image.Width(); x += scaleX) row += chars[image.At(x, y)];
    rows.push_back(row);
  }
  return rows;
}

// For images whose pixels are 0 or 1; a larger value would index past the two characters.
std::vector<std::string> OneBit(const PalettedImage& image) {
  return Rows(image, 1, ".#");
}

// What a bitmap of eight rows has to look like when the sources do not give it.
const std::vector<std::string> kBlank(8, "........");

// Compares the disk-wide data with the sources of MakeSources. Besides the bitmaps given, it looks
// at neighbours that were not, so a bitmap stored at the wrong index fails twice: missing where it
// belongs and present where a blank is due.
void CheckGameData(const data::GameData& g, data::Game game) {
  const auto& prefixes = kPrefixes[static_cast<size_t>(game)];
  EXPECT_EQ(g.Game, game);
  ASSERT_EQ(g.Scenarios.size(), 2u);
  // The engine counts days and months from 0, so 1944-12-30 becomes day 29 of month 11. The supply
  // level written as 0x1F4 is 500.
  EXPECT_EQ(g.Scenarios[0], (data::Scenario{.Name = "OPERATION TEST-1, PART 2",
                                            .FilePrefix = prefixes[0],
                                            .StartMinute = 59,
                                            .StartHour = 23,
                                            .StartDay = 29,
                                            .StartMonth = 11,
                                            .StartYear = 1944,
                                            .StartWeather = 3,
                                            .StartSupplyLevels = {65535, 500},
                                            .MinX = 0,
                                            .MaxX = 63,
                                            .MinY = 1,
                                            .MaxY = 62}));
  EXPECT_EQ(g.Scenarios[1].Name, "SECOND");
  EXPECT_EQ(g.Scenarios[1].FilePrefix, prefixes[1]);

  EXPECT_EQ(OneBit(g.Sprites.GameFont.Glyph('"')), kQuoteGlyph);
  EXPECT_EQ(OneBit(g.Sprites.GameFont.Glyph('@')), kFullGlyph);
  EXPECT_EQ(OneBit(g.Sprites.GameFont.Glyph('A')), kLetterA);
  EXPECT_EQ(OneBit(g.Sprites.GameFont.Glyph('B')), kBlank);
  EXPECT_EQ(OneBit(g.Sprites.TerrainTiles[47]), kTile);
  EXPECT_EQ(OneBit(g.Sprites.TerrainTiles[0]), kBlank);
  EXPECT_EQ(OneBit(g.Sprites.UnitIconSprites[15]), kUnitIcon);
  EXPECT_EQ(OneBit(g.Sprites.UnitSymbolSprites[0]), kUnitSymbol);
  EXPECT_EQ(OneBit(g.Sprites.UnitIconSprites[0]), kBlank);
  EXPECT_EQ(OneBit(g.Sprites.UnitSymbolSprites[15]), kBlank);
  // An intro pixel is two image pixels wide, hence the scale of 2.
  EXPECT_EQ(Rows(g.Sprites.IntroSprites[127], 2, ".-+#"), kIntroPicture);
  EXPECT_EQ(Rows(g.Sprites.IntroFont.Glyph('a'), 2, ".-+#"), kIntroLetter);
  EXPECT_EQ(OneBit(g.Icons.Sprites[23]), kIcon);
  EXPECT_EQ(OneBit(g.Icons.Sprites[0]), std::vector<std::string>(16, "........"));

  EXPECT_EQ(g.Map->Width, 64);
  EXPECT_EQ(g.Map->Height, 64);
  EXPECT_EQ(g.Map->Tiles, ExpectedTerrain());
  // The eight overview values are packed in pairs, the first of each in the high four bits: 0 15
  // gives 0x0F and 1 2 gives 0x12.
  EXPECT_EQ(g.Generic->Data60, (std::array<int64_t, 4>{0x0F, 0x12, 0x34, 0x56}));
  const data::Hexes::Table* tables[] = {&g.Hexes.Arr0, &g.Hexes.Arr48, &g.Hexes.Arr96,
                                        &g.Hexes.Arr144};
  for (size_t t = 0; t < 4; ++t) {
    for (size_t r = 0; r < 6; ++r) {
      for (size_t c = 0; c < 8; ++c) EXPECT_EQ((*tables[t])[r][c], HexesValue(t, r, c));
    }
  }
}

// Builds an expected general, spreading data0 over its eight flags so that the byte is written
// once: 0xA5 is 1010 0101 in binary, which sets flags 0, 2, 5 and 7. Each of the two signed values
// follows attack or defence in the arguments, so a call has to keep that interleaved order.
data::General General(uint8_t data0, int64_t attack, int64_t data1High, int64_t defence,
                      int64_t data2High, int64_t movement, std::string name) {
  return {.Data0 = data0,
          .Data0_0 = (data0 & 1) != 0,
          .Data0_1 = (data0 & 2) != 0,
          .Data0_2 = (data0 & 4) != 0,
          .Data0_3 = (data0 & 8) != 0,
          .Data0_4 = (data0 & 16) != 0,
          .Data0_5 = (data0 & 32) != 0,
          .Data0_6 = (data0 & 64) != 0,
          .Data0_7 = (data0 & 128) != 0,
          .Attack = attack,
          .Data1High = data1High,
          .Defence = defence,
          .Data2High = data2High,
          .Movement = movement,
          .Name = std::move(name)};
}

// Walks the table that RulesSource walked, so an entry added there is both written and checked
// without a change here.
void CheckRules(const Data& d) {
  for (size_t f = 0; f < std::size(kRulesFields); ++f) {
    const RulesField& field = kRulesFields[f];
    for (size_t line = 0; line < field.lines; ++line) {
      for (size_t i = 0; i < field.count; ++i) {
        EXPECT_EQ(field.get(d, line, i), RulesValue(f, line, i))
            << field.name << " line " << line << " value " << i;
      }
    }
  }
  EXPECT_EQ(d.DataUpdates[0], (data::DataUpdate{.Day = 1, .Offset = 0, .Value = 0xFF}));
  EXPECT_EQ(d.DataUpdates[1], (data::DataUpdate{.Day = 255, .Offset = 255, .Value = 7}));
  // The update slots after the two given have to stay at their defaults.
  for (size_t k = 2; k < d.DataUpdates.size(); ++k) EXPECT_EQ(d.DataUpdates[k], data::DataUpdate{});
  // Ties the names used in the sources to the members that hold the words; UnitNames0 and
  // UnitNames1 are the two elements of one array. A list added to kWordLists also needs a line
  // here, or its words are written but not compared.
  const std::pair<std::string, const Data::Words*> lists[] = {
      {"UnitTypes", &d.UnitTypes},     {"Strings1", &d.Strings1}, {"Formations", &d.Formations},
      {"Experience", &d.Experience},   {"Strings4", &d.Strings4}, {"Equipments", &d.Equipments},
      {"UnitNames0", &d.UnitNames[0]}, {"Strings7", &d.Strings7}, {"UnitNames1", &d.UnitNames[1]},
      {"Strings9", &d.Strings9},       {"Months", &d.Months},     {"Sides", &d.Sides},
      {"Weather", &d.Weather},         {"Colors", &d.Colors},
  };
  for (const auto& [name, words] : lists) EXPECT_EQ(*words, kWordLists.at(name)) << name;
}

// Takes either scenario of any of the three games, since their contents are equal. The
// expectations leave out fields that should have their default, and the comparison of whole
// records still covers those.
void CheckScenarioData(const data::ScenarioData& s) {
  EXPECT_EQ(s.Variants, (std::vector<data::Variant>{
                            {.Name = "LONG WAR",
                             .LengthInDays = 255,
                             .CriticalLocations = {2, 1},
                             .Data3 = 7,
                             .CitiesHeld = {2550, 0}},
                            {.Name = "SHORT",
                             .LengthInDays = 0,
                             .CriticalLocations = {0, 255},
                             .Data3 = 0,
                             .CitiesHeld = {10, 120}},
                        }));

  const data::General hartley = General(0xA5, 15, -8, 0, 7, 7, "HARTLEY");
  const data::General hohe = General(0, 1, 0, 2, 0, 3, "VON DER HOHE");
  for (int side = 0; side < 2; ++side) {
    ASSERT_EQ(s.Generals[side].size(), 8u);
    // Goes through the empty slots too, so a general stored in a second place is noticed.
    for (size_t slot = 0; slot < 8; ++slot) {
      const data::General expected = side == 0 && slot == 0   ? hartley
                                     : side == 1 && slot == 7 ? hohe
                                                              : data::General{};
      EXPECT_EQ(s.Generals[side][slot], expected) << side << " " << slot;
    }
  }

  ASSERT_EQ(s.Terrain.Cities.size(), 2u);
  // The engine counts x in half columns: twice the column, plus 1 in an odd row. PORT ARDEN at
  // 20,31 becomes 2 * 20 + 1 = 41, and ESSEL at 0,1 becomes 1.
  EXPECT_EQ(s.Terrain.Cities[0], (data::City{.Owner = kSide0,
                                             .VictoryPoints = 63,
                                             .XY = {41, 31},
                                             .VariantBitmap = 2,
                                             .Name = "PORT ARDEN"}));
  EXPECT_EQ(s.Terrain.Cities[1],
            (data::City{.Owner = kSide1, .VictoryPoints = 1, .XY = {1, 1}, .Name = "ESSEL"}));
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) EXPECT_EQ(s.Terrain.Coeffs[a][b], Coeff(a, b));
  }

  CheckRules(s.Data);

  ASSERT_EQ(s.Units[kSide0].size(), 64u);
  ASSERT_EQ(s.Units[kSide1].size(), 64u);
  // The position 12,31 lies in an odd row and gives x = 25, while the objective 14,28 lies in an
  // even one and gives x = 28. Variants 0b101 is 5, and the loader is expected to give that number
  // as Fatigue as well. The supply line is there because the source does not say nosupplyline=1.
  data::Unit first{.Side = kSide0,
                   .HasSupplyLine = true,
                   .IsInGame = true,
                   .XY = {25, 31},
                   .MenCount = 255,
                   .TankCount = 40,
                   .Type = 1,
                   .TypeName = "ARMOR",
                   .NameIndex = 1,
                   .Name = "2ND RANGERS",
                   .General = hartley,
                   .VariantBitmap = 5,
                   .Fatigue = 5,
                   .Objective = {28, 28}};
  EXPECT_EQ(s.Units[kSide0][0], first) << s.Units[kSide0][0].FullString();
  // IsInGame stays at its default because the unit has yet to arrive; arrives=4 and chance=2 land
  // in the last-but-two and last-but-one fields. General 1 of this side has no line in
  // generals.txt, so the unit's General is expected to be an empty one although GeneralIndex is 1.
  data::Unit reinforcement{.Side = kSide0,
                           .InContactWithEnemy = true,
                           .IsUnderAttack = true,
                           .State2 = true,
                           .HasSupplyLine = false,
                           .State4 = true,
                           .HasLocalCommand = true,
                           .SeenByEnemy = true,
                           .XY = {125, 1},
                           .MenCount = 1,
                           .Formation = 7,
                           .SupplyUnit = 5,
                           .LongRangeAttack = true,
                           .TypeName = "INFANTRY",
                           .ColorPalette = 15,
                           .Name = "1ST RANGERS",
                           .TargetFormation = 3,
                           .OrderBit4 = true,
                           .Order = data::OrderType::Move,
                           .GeneralIndex = 1,
                           .SupplyLevel = 200,
                           .Morale = 90,
                           .HalfDaysUntilAppear = 4,
                           .InvAppearProbability = 2,
                           .Index = 63};
  EXPECT_EQ(s.Units[kSide0][63], reinforcement) << s.Units[kSide0][63].FullString();
  // This unit takes its general from the other side's list, where slot 7 is filled, so a lookup in
  // the wrong side's list would fail. Its objective 63,0 gives x = 126, the largest x in an even
  // row.
  data::Unit enemy{.Side = kSide1,
                   .HasSupplyLine = true,
                   .IsInGame = true,
                   .MenCount = 80,
                   .TankCount = 3,
                   .Type = 2,
                   .TypeName = "ARTILLERY",
                   .NameIndex = 1,
                   .Name = "#7 (RES.)",
                   .Order = data::OrderType::Attack,
                   .GeneralIndex = 7,
                   .General = hohe,
                   .VariantBitmap = 2,
                   .Fatigue = 2,
                   .Objective = {126, 0},
                   .Index = 5};
  EXPECT_EQ(s.Units[kSide1][5], enemy) << s.Units[kSide1][5].FullString();
  // A slot not given is an empty record.
  std::vector<uint8_t> empty;
  // Writing the record back shows that its 16 bytes are zero, whatever defaults the loader fills
  // in.
  s.Units[kSide1][6].Write(empty);
  EXPECT_EQ(empty, std::vector<uint8_t>(16, 0));
}

// Runs once per game, because the games differ in scenario names and game 2 also stores some of
// its files packed.
class MkdiskRoundTrip : public ::testing::TestWithParam<data::Game> {};

TEST_P(MkdiskRoundTrip, TheEngineReadsTheSourceValuesFromImageAndDirectory) {
  const data::Game game = GetParam();
  const auto& prefixes = kPrefixes[static_cast<size_t>(game)];
  testing::TempDir sources, out;
  WriteSources(sources.path(), MakeSources(game));
  auto files = BuildDisk(sources.path(), game);
  ASSERT_TRUE(files) << files.error().message;

  // A file of an earlier build that the disk no longer holds is removed.
  const fs::path dir = out.path() / fmt::format("game{}", game);
  fs::create_directories(dir);
  // Has to exist before WriteDisk runs, as it stands for the leftover that WriteDisk is to clear
  // away.
  std::ofstream(dir / "OLD.SCN") << "old";
  ASSERT_TRUE(WriteDisk(*files, out.path(), game));
  EXPECT_FALSE(fs::exists(dir / "OLD.SCN"));

  // The order BuildDisk has to give the files: the scenario files in the order of disk.txt, then
  // those shared by the whole disk, then five for each scenario.
  std::vector<std::string> order = {prefixes[0] + ".SCN", prefixes[1] + ".SCN", "MERIDOX.MAP",
                                    "GENERIC.DTA",        "HEXES.DTA",          "MERIDOXI.FNT",
                                    "MERIDOXS.FNT",       "FLAG.FNT",           "WAR.PIC"};
  for (const auto& prefix : prefixes) {
    for (const char* extension : {".VAR", ".GEN", ".TER", ".DTA", ".UNI"}) {
      order.push_back(prefix + extension);
    }
  }
  // WriteDisk leaves the same disk twice, as a folder and as an image, and both have to load to
  // the same values.
  for (const fs::path& path : {dir, out.path() / fmt::format("game{}.atr", game)}) {
    SCOPED_TRACE(path.string());
    auto disk = atr::OpenDisk(path.string());
    ASSERT_TRUE(disk) << disk.error().message;
    auto names = (*disk)->List();
    ASSERT_TRUE(names);
    // An image keeps the order in which the files were added, while a folder on the host lists
    // them sorted by name.
    if ((*disk)->ListsInDirectoryOrder()) {
      EXPECT_EQ(*names, order);
    } else {
      auto sorted = order;
      std::ranges::sort(sorted);
      EXPECT_EQ(*names, sorted);
    }
    auto gameData = data::LoadGameData(**disk);
    ASSERT_TRUE(gameData) << gameData.error().message;
    CheckGameData(*gameData, game);
    for (const auto& prefix : prefixes) {
      auto scenario = data::LoadScenarioData(**disk, prefix);
      ASSERT_TRUE(scenario) << scenario.error().message;
      CheckScenarioData(*scenario);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, MkdiskRoundTrip, ::testing::Values(0, 1, 2));

// Unpacks three of the files to compare their plain sizes, then checks that the generals and the
// fonts are stored at full size even in game 2.
TEST(BuildDisk, WritesGameTwosMapUnitsAndTerrainPacked) {
  testing::TempDir sources;
  WriteSources(sources.path(), MakeSources(2));
  auto files = BuildDisk(sources.path(), 2);
  ASSERT_TRUE(files) << files.error().message;
  std::map<std::string, Bytes> bytes;
  for (const auto& file : *files) bytes[file.name] = file.bytes;
  // Packed files unpack to exactly their content, with no leading bytes.
  EXPECT_EQ(data::UnpackFile(bytes["MERIDOX.MAP"])->size(), 4064u);
  // Two sides of 64 slots at 16 bytes make 2 * 64 * 16 = 2048 bytes.
  EXPECT_EQ(data::UnpackFile(bytes["DINBINFU.UNI"])->size(), 2048u);
  EXPECT_EQ(data::UnpackFile(bytes["DINBINFU.TER"])->size(), 1024u);
  EXPECT_LT(bytes["DINBINFU.UNI"].size(), 200u);  // mostly empty records
  EXPECT_EQ(bytes["DINBINFU.GEN"].size(), 256u);
  EXPECT_EQ(bytes["MERIDOXI.FNT"].size(), 1024u);
}

// ---- Mistakes in the sources.

// The line (from 1) at which `position` lies in `text`.
int LineAt(const std::string& text, size_t position) {
  // Counts the newlines before the position, so a position on a newline belongs to the line which
  // that newline ends.
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + position, '\n'));
}

// The mistake of a letter or digit of the game font that inks column 0 or 7.
std::string InksEdge(char code, int column) {
  return fmt::format(
      "'{}' inks column {}; letters and digits stand in columns 1-6, so an inverted cell keeps "
      "its edges",
      code, column);
}

// Each case spoils one place in an otherwise valid set for game 0 and compares the whole message,
// path and line included. A change to the wording of an error, or to the source texts above, has
// to be followed here.
TEST(BuildDisk, NamesTheFileAndLineOfEveryMistake) {
  struct Case {
    std::string file;  // under game0/ unless it starts with common/
    // Only the first occurrence is replaced, so the text has to be long enough to hit the right
    // place first.
    std::string from;  // replaced by `to`; the error is on its line, or at the end of the file
    std::string to;
    std::string message;
    // For mistakes that show only when the file has been read to its end, such as a missing field;
    // the error then names the last line.
    bool atEnd = false;
    int lineDelta = 0;  // lines from the replacement to the error
  };
  // An unedited copy, used to work out the line on which MinSupplyType first stands, as the
  // message about a repeated field names it.
  const std::string rules = RulesSource();
  // A replacement may add lines, and the error then falls below the edit: after "scenario
  // ARNHEM\nscenario RACE" it is on the second of the two, a lineDelta of 1. Removing a line
  // leaves the position on the line after it, so the case of the seven
  // MoveSpeedPerTerrainTypeAndUnit lines needs -1 to get back to the last one left.
  const Case cases[] = {
      {"disk.txt", "scenario ARNHEM", "scenario SIDI",
       "SIDI is not a scenario of game 0 (DDAY, RACE, ARNHEM, BULGE, CAMPAIGN)"},
      {"disk.txt", "scenario ARNHEM", "scenario DDAY", "scenario DDAY given twice"},
      {"disk.txt", "scenario ARNHEM", "scenario ARNHEM\nscenario RACE",
       "scenario RACE must come before ARNHEM: the scenarios follow the order DDAY, RACE, "
       "ARNHEM, BULGE, CAMPAIGN",
       false, 1},
      {"disk.txt", "scenario DDAY   # first\nscenario ARNHEM\n", "# none\n",
       "no scenario: a disk needs at least one", true},
      {"DDAY/scenario.txt", "1944-12-30", "1944-12-31", "start day 31 out of range 1..30"},
      {"DDAY/scenario.txt", "23:59", "24:00", "start hour 24 out of range 0..23"},
      {"DDAY/scenario.txt", "23:59", "2359",
       "start takes a date and a time as YYYY-MM-DD HH:MM, found \"1944-12-30 2359\""},
      {"DDAY/scenario.txt", "weather 3", "weather 3 4", "weather takes 1 value, found 2"},
      {"DDAY/scenario.txt", "supply 65535", "supply 65536",
       "supply value 1 65536 out of range 0..65535"},
      {"DDAY/scenario.txt", "area 0 63 1 62", "area 0 63 9 8",
       "area MinY 9 is greater than MaxY 8"},
      {"DDAY/scenario.txt", "area 0 63 1 62\n", "", "missing area", true},
      {"DDAY/scenario.txt", "name \"OPERATION", "name \"OPERATION\"\nname \"AGAIN",
       "name given twice (first at line 1)", false, 1},
      {"DDAY/scenario.txt", "variant SHORT", "variant X",
       "a variant may not be named X (it ends "
       "the variant list)"},
      {"DDAY/scenario.txt", "cities=2550,0", "cities=2545,0",
       "cities 2545 is not a multiple of 10"},
      {"DDAY/scenario.txt", "cities=2550,0", "cities=2550",
       "cities takes 2 numbers separated by "
       "commas, found 1"},
      {"DDAY/scenario.txt", "data3=7 ", "", "variant needs data3="},
      {"DDAY/scenario.txt", "weather 3", "weather 3\nseason 1", "unknown keyword season", false, 1},
      {"DDAY/rules.txt", "Data0Low -8", "Data0Low 8", "Data0Low value 1 8 out of range -8..7"},
      {"DDAY/rules.txt", RulesLine("UnitResupplyPerType", 0),
       RulesLine("UnitResupplyPerType", 0, 0, 12),
       "UnitResupplyPerType value 1 is 12, not a multiple of 8"},
      {"DDAY/rules.txt", RulesLine("SideColor", 0), RulesLine("SideColor", 0, 1, 16),
       "SideColor value 2 16 out of range 0..15"},
      {"DDAY/rules.txt", "Colors \"RED\"\n", "Colors \"RED\"\nMinSupplyType 1\n",
       fmt::format("MinSupplyType given twice (first at line {})",
                   LineAt(rules, rules.find("MinSupplyType"))),
       false, 1},
      {"DDAY/rules.txt", "NightPalette", "# NightPalette", "missing NightPalette", true},
      {"DDAY/rules.txt", "FormationChangeSpeed",
       "FormationChangeSpeed 1 2 3 4 5 6 7 8\n"
       "FormationChangeSpeed",
       "FormationChangeSpeed has 2 lines; this is one too many", false, 2},
      {"DDAY/rules.txt", RulesLine("MoveSpeedPerTerrainTypeAndUnit", 7) + "\n", "",
       "MoveSpeedPerTerrainTypeAndUnit has 7 lines, expected 8", false, -1},
      {"DDAY/rules.txt", RulesLine("Data176", 3), RulesLine("Data176", 3, 3, 1),
       "Data176 values 3 and 4 of the last line are not stored and must be 0"},
      {"DDAY/rules.txt", "Sides \"ALLIES\"", "Sides \"allies\"",
       "Sides word 1 \"allies\" holds 'a': texts hold only upper-case letters, digits, blanks and "
       "punctuation (codes 32-90)"},
      {"DDAY/rules.txt", "Colors", "# Colors", "missing Colors", true},
      {"DDAY/rules.txt", "\"COMMUNIST\"", "\"FREE WORLD\"",
       "Sides word 2 \"FREE WORLD\" is longer than 9 characters"},
      {"DDAY/rules.txt", "update day=1", "update day=0", "day 0 out of range 1..255"},
      {"DDAY/rules.txt", "update day=1 offset=0", "update day=1 offset=256",
       "offset 256 out of range 0..255"},
      {"DDAY/generals.txt", "attack=15", "attack=16", "attack 16 out of range 0..15"},
      {"DDAY/generals.txt", "side=1 slot=7", "side=0 slot=0",
       "general side=0 slot=0 given twice (first at line 1)"},
      {"DDAY/generals.txt", "name=\"HARTLEY\"", "name=\"HARTLEY-SMYTHE\"",
       "name \"HARTLEY-SMYTHE\" is longer than 12 characters"},
      {"DDAY/generals.txt", " movement=3", "", "general needs movement="},
      {"DDAY/units.txt", "name=\"2ND RANGERS\"", "name=\"3RD RANGERS\"",
       "name \"3RD RANGERS\" is not in the rules' UnitNames0"},
      {"DDAY/units.txt", "name=\"#7 (RES.)\"", "name=\"2ND RANGERS\"",
       "name \"2ND RANGERS\" is not in the rules' UnitNames1"},
      {"DDAY/units.txt", "type=ARMOR", "type=HORSE",
       "type \"HORSE\" is not in the rules' UnitTypes"},
      {"DDAY/units.txt", "at=62,1", "at=63,1", "at=63,1 is off the map: row 1 has columns 0..62"},
      {"DDAY/units.txt", "objective=14,28", "objective=14,28 arrives=3",
       "a unit takes either objective= or arrives= and chance=, not both"},
      {"DDAY/units.txt", "objective=14,28", "",
       "a unit needs objective= (in the game from the start) or arrives= and chance= (a "
       "reinforcement)"},
      {"DDAY/units.txt", "arrives=4 ", "", "unit needs arrives="},
      {"DDAY/units.txt", "order=move", "order=hold",
       "order \"hold\" is not one of reserve, defend, attack, move"},
      {"DDAY/units.txt", "color=15", "colour=15", "unit has no value named colour"},
      {"DDAY/units.txt", "men=255", "men=256", "men 256 out of range 0..255"},
      {"DDAY/units.txt", "longrange=1", "longrange=2", "longrange 2 out of range 0..1"},
      {"DDAY/units.txt", "side=1 slot=5", "side=1 slot=64", "slot 64 out of range 0..63"},
      {"DDAY/cities.txt", "points=63", "points=64", "points 64 out of range 1..63"},
      {"DDAY/cities.txt", "name=ESSEL", "name=\"ESSEL \"", "name \"ESSEL \" ends in a blank"},
      {"DDAY/cities.txt", "coeffs 0 1", "# coeffs 0 1", "15 coeffs lines, expected 16", true},
      {"map.txt", "legend , tile=23", "legend , tile=48", "tile 48 out of range 0..47"},
      {"map.txt", "legend , tile=23 scheme=1", "legend ,, tile=23 scheme=1",
       "legend takes a single character, found \",,\""},
      {"map.txt", "legend , tile=23 scheme=1", "legend . tile=23 scheme=1", "legend . given twice"},
      {"map.txt", "row .,f=", "row x,f=", "'x' is not in the legend"},
      {"map.txt", "row .,f=", "row .,f", "row 0 has 63 tiles, expected 64"},
      {"map.txt", "row .,f=", "row \".\" ,f=", "a row may not hold double quotes"},
      {"map.txt", "# last row\n", "# last row\n# ", "the map has 63 rows, expected 64", true},
      {"map.txt", "# end", "row ,", "the map has 64 rows; this is one too many"},
      {"map.txt", "row .,f=", "row \nrow .,f=", "row 0 has 0 tiles, expected 64"},
      {"generic.txt", "overview 0 15", "overview 0 16", "overview value 2 16 out of range 0..15"},
      {"generic.txt", "overview", "# overview", "missing overview", true},
      {"hexes.txt", "table Arr48", "table Arr96", "expected table Arr48, found table Arr96"},
      {"hexes.txt", "table Arr48", "  row 1 2 3 4 5 6 7 8\ntable Arr48",
       "table Arr0 has more than 6 rows"},
      {"hexes.txt", "row -128", "row -129", "row value 1 -129 out of range -128..127"},
      {"tiles.txt", "#.#.#.#.", "#.#.#.#x", "pixel row \"#.#.#.#x\" holds 'x'; pixels are . #"},
      {"tiles.txt", "#.#.#.#.", "#.#.#.#", "pixel row \"#.#.#.#\" has 7 pixels, expected 8"},
      {"tiles.txt", "#.#.#.#.", "#.#.#.#. x", "unexpected text after the pixel row"},
      {"tiles.txt", "bitmap 47", "bitmap 48", "bitmap index 48 out of range 0..47"},
      {"tiles.txt", "bitmap 47", "tile 47",
       "expected a bitmap header (bitmap INDEX), found \"tile\""},
      {"tiles.txt", "...##...\n", "", "expected a pixel row"},
      {"common/icons.txt", "........\n\n", "", "bitmap 23 has 15 pixel rows, expected 16", true},
      {"unitbitmaps.txt", "symbol 0", "icon 15", "icon 15 given twice (first at line 1)"},
      {"unitbitmaps.txt", "icon 15", "icon x", "icon index: invalid number \"x\""},
      {"common/gamefont.txt", "bitmap 33", "bitmap 59", "bitmap index 59 out of range 0..58"},
      {"common/gamefont.txt", ".######.", "#######.", InksEdge('A', 0)},
      {"common/gamefont.txt", ".######.", ".#######", InksEdge('A', 7)},
      {"common/gamefont.txt", "bitmap 32 '@'", "bitmap 58", InksEdge('Z', 0), false, 1},
      {"common/gamefont.txt", "bitmap 32 '@'", "bitmap 16", InksEdge('0', 0), false, 1},
      {"common/gamefont.txt", "bitmap 32 '@'", "bitmap 25", InksEdge('9', 0), false, 1},
      {"common/introfont.txt", ".-+#", ".-+#-", "pixel row \".-+#-\" has 5 pixels, expected 4"},
      {"common/icons.txt", "bitmap 23", "bitmap 24", "bitmap index 24 out of range 0..23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.to);
    // A fresh set for each case, so that one mistake does not carry over into the next.
    SourceFiles files = MakeSources(0);
    const std::string path = c.file.starts_with("common/") ? c.file : "game0/" + c.file;
    std::string& text = files.at(path);
    const size_t at = text.find(c.from);
    // Stops the test when a changed source no longer holds the search text; otherwise the case
    // would run without its mistake.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    // The text ends in a newline, so the count of newlines is the number of its last line. The
    // other branch may use the position found before the replacement, because the text ahead of it
    // has not changed.
    const int line = c.atEnd ? static_cast<int>(std::count(text.begin(), text.end(), '\n'))
                             : LineAt(text, at) + c.lineDelta;
    testing::TempDir sources;
    WriteSources(sources.path(), files);
    auto built = BuildDisk(sources.path(), 0);
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().message,
              fmt::format("{}:{}: {}", (sources.path() / path).string(), line, c.message));
  }
}

TEST(BuildDisk, RejectsAGameWithoutSourcesAndNamesAMissingFile) {
  testing::TempDir sources;
  WriteSources(sources.path(), MakeSources(0));
  // Sources were written for game 0 alone: game 1 is a valid number and fails on its absent
  // disk.txt, while game 3 is refused for the number itself.
  EXPECT_EQ(BuildDisk(sources.path(), 1).error().message,
            fmt::format("no sources for game 1: {} does not exist",
                        (sources.path() / "game1/disk.txt").string()));
  EXPECT_EQ(BuildDisk(sources.path(), 3).error().message, "no game 3: games are 0, 1 and 2");
  // Removes a file of the second scenario, so the first has to be accepted before the error is met
  // or the message would differ.
  fs::remove(sources.path() / "game0/ARNHEM/units.txt");
  EXPECT_EQ(BuildDisk(sources.path(), 0).error().message,
            fmt::format("cannot read {} (file does not exist)",
                        (sources.path() / "game0/ARNHEM/units.txt").string()));
}

TEST(DiskImage, FailsWhenTheFilesDoNotFit) {
  // A data sector of a single-density DOS 2 disk holds 125 bytes of a file, so 720 * 125 = 90000
  // bytes would need all 720 sectors, and the boot sectors and the directory already take some of
  // them.
  std::vector<DiskFile> files = {{"BIG.DAT", Bytes(720 * 125, 0)}};
  EXPECT_EQ(DiskImage(files).error().message, "disk full: cannot add BIG.DAT");
}

}  // namespace
}  // namespace halvorn::mkdisk
