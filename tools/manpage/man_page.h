#pragma once

#include <string>
#include <string_view>

#include "base/usage.h"

namespace halvorn::manpage {

// What a manual page's template leaves to be filled in.
struct PageFacts {
  std::string_view program;        // the program's name: "halvorn"
  std::string_view version;        // the engine's version
  std::string_view date;           // the release's date, YYYY-MM-DD
  std::string_view openDisks;      // the folder the open disks are installed in
  std::string_view controls = {};  // a table shown as it is written (the gamepad's mapping)
  std::string_view keys = {};      // likewise, the keys
};

// The manual page made from a template in roff: "@SYNOPSIS@" becomes the synopsis, "@PURPOSE@"
// what the program does, "@ENTRIES@" one tagged paragraph per entry of the usage table, and
// "@VERSION@", "@DATE@", "@OPENDISK@", "@KEYS@" and "@CONTROLS@" the facts (the keys' and the
// controls' tables in lines as they are written). The texts are escaped for roff.
std::string ManPage(std::string_view pageTemplate, const PageFacts& facts, const Usage& usage);

}  // namespace halvorn::manpage
