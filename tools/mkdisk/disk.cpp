/*
 * Builds a game's disk from its text sources and writes it both as a directory of files and as one
 * disk image. BuildDisk reads the catalogue, encodes the files of each scenario and those the
 * scenarios share, and returns them in the order they take on the disk. DiskImage packs that list,
 * and WriteDisk stores the image and the single files, so both hold the same bytes.
 */
#include "mkdisk/disk.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <fmt/ranges.h>

#include "atr/dos2_image_builder.h"

namespace halvorn::mkdisk {
namespace {

namespace fs = std::filesystem;

// The game's file prefixes, in the order in which the engine lists a directory's scenarios.
std::span<const std::string_view> GamePrefixes(data::Game game) {
  // The prefixes of all games lie in one table, a block of equal size for each game. The game must
  // be in range, which BuildDisk checks before it gets here.
  return std::span(data::kFilePrefixes)
      .subspan(static_cast<size_t>(game) * data::kPrefixesPerGame, data::kPrefixesPerGame);
}

// The scenarios of disk.txt. They must follow the order of the game's prefixes, so that the
// catalogue of the image (its directory order) equals the one the engine makes for a
// directory of the same files.
Result<std::vector<std::string>> ReadCatalogue(const fs::path& path, data::Game game) {
  auto file = TRY(ReadSourceFile(path));
  auto records = TRY(ParseRecords(file));
  const auto prefixes = GamePrefixes(game);
  std::vector<std::string> catalogue;
  size_t next = 0;  // the first prefix that may still follow
  for (const auto& record : records) {
    if (record.keyword != "scenario") return record.Fail("unknown keyword {}", record.keyword);
    // Exactly one positional value and no named ones; the access to Positional()[0] relies on it.
    TRY(record.Expect(1, {}));
    const std::string& prefix = record.Positional()[0]->text;
    auto found = std::ranges::find(prefixes, prefix);
    if (found == prefixes.end()) {
      return record.Fail("{} is not a scenario of game {} ({})", prefix, game,
                         fmt::join(prefixes, ", "));
    }
    // Comes before the order check, which a repeated prefix would also fail, but with a misleading
    // message.
    if (std::ranges::find(catalogue, prefix) != catalogue.end()) {
      return record.Fail("scenario {} given twice", prefix);
    }
    const auto position = static_cast<size_t>(found - prefixes.begin());
    // Prefixes may be left out but not go back: after the one at position 2, next is 3, and the
    // one at position 1 is refused. A position can be below next only once something was added, so
    // catalogue.back() exists here.
    if (position < next) {
      return record.Fail("scenario {} must come before {}: the scenarios follow the order {}",
                         prefix, catalogue.back(), fmt::join(prefixes, ", "));
    }
    next = position + 1;
    catalogue.push_back(prefix);
  }
  if (catalogue.empty()) return file.FailAtEnd("no scenario: a disk needs at least one");
  return catalogue;
}

}  // namespace

Result<std::vector<DiskFile>> BuildDisk(const fs::path& sources, data::Game game) {
  if (game < 0 || game >= data::kGamesCount)
    return Errorf("no game {}: games are 0, 1 and 2", game);
  const fs::path common = sources / "common";
  const fs::path gameDir = sources / fmt::format("game{}", game);
  std::error_code error;
  // The error code keeps this from throwing; a path that cannot be examined counts as missing.
  if (!fs::is_regular_file(gameDir / "disk.txt", error)) {
    return Errorf("no sources for game {}: {} does not exist", game,
                  (gameDir / "disk.txt").string());
  }
  auto catalogue = TRY(ReadCatalogue(gameDir / "disk.txt", game));

  std::vector<DiskFile> files;
  // Held back so that the .SCN files come first on the disk, then the shared files, then the rest
  // of each scenario.
  std::vector<DiskFile> scenarioFiles;
  for (const auto& prefix : catalogue) {
    const fs::path dir = gameDir / prefix;
    auto scenario = TRY(EncodeScenario(dir / "scenario.txt", prefix));
    auto rules = TRY(EncodeRules(dir / "rules.txt"));
    auto generals = TRY(EncodeGenerals(dir / "generals.txt"));
    // Needs the rules encoded above, so rules.txt must be processed before units.txt.
    auto units = TRY(EncodeUnits(dir / "units.txt", game, rules.rules));
    auto cities = TRY(EncodeCities(dir / "cities.txt", game));
    files.push_back({prefix + ".SCN", std::move(scenario.scn)});
    scenarioFiles.push_back({prefix + ".VAR", std::move(scenario.var)});
    scenarioFiles.push_back({prefix + ".GEN", std::move(generals)});
    scenarioFiles.push_back({prefix + ".TER", std::move(cities)});
    scenarioFiles.push_back({prefix + ".DTA", std::move(rules.dta)});
    scenarioFiles.push_back({prefix + ".UNI", std::move(units)});
  }

  auto map = TRY(EncodeMap(gameDir / "map.txt", game));
  auto generic = TRY(EncodeGeneric(gameDir / "generic.txt"));
  auto hexes = TRY(EncodeHexes(gameDir / "hexes.txt"));
  auto fonts = TRY(EncodeFonts(common, gameDir));
  files.push_back({"MERIDOX.MAP", std::move(map)});
  files.push_back({"GENERIC.DTA", std::move(generic)});
  files.push_back({"HEXES.DTA", std::move(hexes)});
  files.push_back({"MERIDOXI.FNT", std::move(fonts.gameFont)});
  files.push_back({"MERIDOXS.FNT", std::move(fonts.symbolFont)});
  files.push_back({"FLAG.FNT", std::move(fonts.introFont)});
  files.push_back({"WAR.PIC", std::move(fonts.icons)});
  // Moves the entries out, so scenarioFiles must not be used afterwards.
  std::ranges::move(scenarioFiles, std::back_inserter(files));
  return files;
}

Result<Bytes> DiskImage(const std::vector<DiskFile>& files) {
  atr::Dos2ImageBuilder builder;
  // The files are added in list order, which is how the order chosen in BuildDisk reaches the
  // image.
  for (const auto& file : files) {
    TRY(builder.Add(file.name, file.bytes));
  }
  return builder.Image();
}

Result<void> WriteDisk(const std::vector<DiskFile>& files, const fs::path& outdir,
                       data::Game game) {
  // Made before anything is written, so that a failure here leaves the output of an earlier run as
  // it was.
  auto image = TRY(DiskImage(files));
  const fs::path dir = outdir / fmt::format("game{}", game);
  std::error_code error;
  // A directory that already exists is not an error.
  fs::create_directories(dir, error);
  if (error) return Errorf("cannot create {} ({})", dir.string(), error.message());

  std::set<std::string> names;
  for (const auto& file : files) names.insert(file.name);
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    // Deletes each regular file that is not on this disk, such as those of a scenario since
    // dropped from disk.txt. The directory must therefore hold nothing else worth keeping;
    // subdirectories stay.
    if (entry.is_regular_file() && !names.contains(entry.path().filename().string())) {
      fs::remove(entry.path(), error);
      if (error) return Errorf("cannot remove {} ({})", entry.path().string(), error.message());
    }
  }
  // If the directory cannot be opened, the iterator starts at its end and the loop does not run,
  // so the failure is noticed here.
  if (error) return Errorf("cannot list {} ({})", dir.string(), error.message());
  for (const auto& file : files) {
    // The first failure ends the work; files written before it stay, and the image is not written.
    if (auto written = WriteHostFile(dir / file.name, file.bytes); !written) return written;
  }
  // The image lies beside the game's directory, not in it, so the removal above does not touch it.
  return WriteHostFile(outdir / fmt::format("game{}.atr", game), image);
}

}  // namespace halvorn::mkdisk
