#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "data/coords.h"
#include "data/game.h"
#include "data/rules.h"
#include "mkdisk/records.h"

namespace halvorn::mkdisk {

using Bytes = std::vector<uint8_t>;

// The encoders of the disk's files, one per file, each from its source file(s) as
// opendisk/FORMAT.md describes them. Every mistake in a source fails with "FILE:LINE: ...".

// MERIDOX.MAP from map.txt: packed where GameRules::packedFiles says so, after two zero bytes
// otherwise.
Result<Bytes> EncodeMap(const std::filesystem::path& path, data::Game game);

// GENERIC.DTA from generic.txt.
Result<Bytes> EncodeGeneric(const std::filesystem::path& path);

// HEXES.DTA from hexes.txt.
Result<Bytes> EncodeHexes(const std::filesystem::path& path);

// The three font files and the icon file of a game.
struct FontFiles {
  Bytes gameFont;    // MERIDOXI.FNT: game font, terrain tiles, unit icons
  Bytes symbolFont;  // MERIDOXS.FNT: unit symbols
  Bytes introFont;   // FLAG.FNT
  Bytes icons;       // WAR.PIC
};

// The fonts and icons from common/ (gamefont.txt, introfont.txt, icons.txt) and the game's
// folder (tiles.txt, unitbitmaps.txt).
Result<FontFiles> EncodeFonts(const std::filesystem::path& commonDir,
                              const std::filesystem::path& gameDir);

// The .SCN and .VAR files of a scenario, from its scenario.txt.
struct ScenarioFiles {
  Bytes scn;
  Bytes var;
};
Result<ScenarioFiles> EncodeScenario(const std::filesystem::path& path, std::string_view prefix);

// The .DTA file of a scenario from its rules.txt, and the rules record it encodes.
struct RulesFile {
  Bytes dta;
  data::Data rules;
};
Result<RulesFile> EncodeRules(const std::filesystem::path& path);

// The .GEN file from generals.txt.
Result<Bytes> EncodeGenerals(const std::filesystem::path& path);

// The .UNI file from units.txt, whose names and types are looked up in the scenario's rules:
// packed where GameRules::packedFiles says so, after two zero bytes otherwise.
Result<Bytes> EncodeUnits(const std::filesystem::path& path, data::Game game,
                          const data::Data& rules);

// The .TER file from cities.txt: packed where GameRules::packedFiles says so.
Result<Bytes> EncodeCities(const std::filesystem::path& path, data::Game game);

// The map position named `name` ("name=COLUMN,ROW"), which must be a tile of the 64 x 64 map,
// in unit coordinates.
Result<data::UnitCoords> NamedPosition(const Record& record, std::string_view name);

}  // namespace halvorn::mkdisk
