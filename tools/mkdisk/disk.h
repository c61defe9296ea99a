#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/host_file.h"
#include "base/result.h"
#include "data/game.h"
#include "mkdisk/encoders.h"

namespace halvorn::mkdisk {

// A file of a game disk.
struct DiskFile {
  std::string name;
  Bytes bytes;
};

// Builds every file of game `game`'s disk from SOURCES/common and SOURCES/gameN, in the order
// the disk holds them: the .SCN files in catalogue order, then the files all scenarios share,
// then each scenario's .VAR, .GEN, .TER, .DTA and .UNI. Fails at the first mistake in a source.
Result<std::vector<DiskFile>> BuildDisk(const std::filesystem::path& sources, data::Game game);

// A single-density DOS 2 image holding the files in order.
Result<Bytes> DiskImage(const std::vector<DiskFile>& files);

// Writes the files into OUTDIR/gameN/ (created if missing; other files left there from an
// earlier build are removed) and the image OUTDIR/gameN.atr.
Result<void> WriteDisk(const std::vector<DiskFile>& files, const std::filesystem::path& outdir,
                       data::Game game);

}  // namespace halvorn::mkdisk
