#pragma once

#include <getopt.h>

namespace halvorn {

// The next option of a command line, as getopt_long_only finds it, with one change: an option
// counts only when its name is written whole ("-seed 5", "-seed=5", "--seed 5"), never as a
// prefix ("-s 5", "-se 5"). A name written short is an unknown option: '?' with optopt 0, and
// argv[optind - 1] is the element that holds it.
int NextWholeOption(int argc, char** argv, const char* shortOptions, const option* longOptions);

}  // namespace halvorn
