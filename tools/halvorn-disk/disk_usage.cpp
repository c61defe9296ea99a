/*
 * Holds the help text of halvorn-disk as constants: a table of commands and the usage record built
 * around it.
 */
#include "disk_usage.h"

namespace halvorn::disk {

namespace {

// Text only: main matches the command names itself, so a new command has to be added there too.
constexpr UsageEntry kCommands[] = {
    {"ls DISK", "list the disk's files"},
    {"cat DISK NAME", "write a file's bytes to standard output"},
    {"extract DISK DIR", "write every file of the disk into DIR"},
    {"info DISK", "load the disk as the game does and report its scenarios"},
    kVersionEntry,
    kHelpEntry,
};

}  // namespace

const Usage kUsage = {
    .synopsis = "COMMAND DISK [ARGUMENTS]",
    .purpose = "Looks into a game disk.",
    .heading = "Commands",
    .entries = kCommands,
    .note = "DISK is an ATR image or a directory holding the disk's files.",
};

}  // namespace halvorn::disk
