/*
 * Copies the bytes that the chosen mode keeps and writes the others as hex escapes.
 */
#include "base/escaped_bytes.h"

#include <fmt/format.h>

namespace halvorn {

std::string EscapedBytes(std::string_view bytes, KeptBytes kept) {
  std::string out;
  // Unsigned, because a signed char would make 0x9B negative and so pass it as below 0x80.
  for (unsigned char c : bytes) {
    const bool keep = kept == KeptBytes::Ascii ? c < 0x80 : c >= 0x20 && c < 0x7F && c != '\\';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("\\x{:02X}", c);
    }
  }
  return out;
}

}  // namespace halvorn
