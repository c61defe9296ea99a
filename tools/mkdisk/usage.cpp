/*
 * Holds the help text of the command line as constant data: kUsage joins the synopsis, purpose and
 * heading to a table pairing each command's syntax with its description.
 */
#include "mkdisk/usage.h"

namespace halvorn::mkdisk {

namespace {

constexpr UsageEntry kCommands[] = {
    {"build SOURCES GAME OUTDIR",
     "builds the disk of game GAME (0, 1 or 2) from SOURCES/common and SOURCES/gameN: the "
     "directory OUTDIR/gameN/ of the disk's files and the image OUTDIR/gameN.atr"},
    {"pack [-double] IMAGE NAME=FILE...",
     "writes a 720-sector DOS 2 image holding each host FILE under the disk name NAME (single "
     "density, or double density with -double)"},
    kVersionEntry,
    kHelpEntry,
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; without that include
// it would be local to this source file.
const Usage kUsage = {
    .synopsis = "COMMAND [ARGUMENTS]",
    .purpose =
        "Builds game disks from the open disk's sources, and Atari DOS 2 images from "
        "host files.",
    .heading = "Commands",
    .entries = kCommands,
};

}  // namespace halvorn::mkdisk
