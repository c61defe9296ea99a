#pragma once

#include <string>
#include <string_view>

namespace halvorn {

// Which bytes EscapedBytes keeps as they are.
enum class KeptBytes {
  // 0x00 ... 0x7F, all of ASCII: for text whose writer escapes control characters itself
  // (JSON), and which needs only to be valid UTF-8.
  Ascii,
  // 0x20 ... 0x7E but the backslash: nothing a terminal acts on, and every backslash in the
  // output starts an escape.
  Printable,
};

// `bytes` with every byte that `kept` does not keep written as \xNN (two upper-case hex
// digits). Disk texts are ATASCII bytes, which this makes safe to show or store.
std::string EscapedBytes(std::string_view bytes, KeptBytes kept);

}  // namespace halvorn
