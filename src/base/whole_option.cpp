#include "base/whole_option.h"

#include <algorithm>
#include <string_view>

namespace halvorn {

int NextWholeOption(int argc, char** argv, const char* shortOptions, const option* longOptions) {
  // The element the option is read from: optind 0 asks the parser to start afresh at 1.
  const int at = optind == 0 ? 1 : optind;
  int index = -1;
  const int found = getopt_long_only(argc, argv, shortOptions, longOptions, &index);
  if (index < 0 || found != longOptions[index].val) return found;
  std::string_view written = argv[at];
  written.remove_prefix(std::min(written.find_first_not_of('-'), written.size()));
  written = written.substr(0, written.find('='));
  if (written == longOptions[index].name) return found;
  optind = at + 1;
  optopt = 0;
  optarg = nullptr;
  return '?';
}

}  // namespace halvorn
