#include "base/escaped_bytes.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(EscapedBytes, KeepsOnlyTheBytesItIsToldTo) {
  // A control character, a blank, a letter, a backslash, the last printable character, DEL,
  // and two bytes beyond ASCII (an ATASCII inverse-video letter and 0xFF).
  const std::string bytes = {'\x1B', ' ', 'A', '\\', '~', '\x7F', '\xC1', '\xFF'};
  EXPECT_EQ(EscapedBytes(bytes, KeptBytes::Ascii), "\x1B A\\~\x7F\\xC1\\xFF");
  EXPECT_EQ(EscapedBytes(bytes, KeptBytes::Printable), "\\x1B A\\x5C~\\x7F\\xC1\\xFF");
  EXPECT_EQ(EscapedBytes(std::string(1, '\0'), KeptBytes::Ascii), std::string(1, '\0'));
  EXPECT_EQ(EscapedBytes(std::string(1, '\0'), KeptBytes::Printable), "\\x00");
  EXPECT_EQ(EscapedBytes("", KeptBytes::Printable), "");
}

}  // namespace
}  // namespace halvorn
