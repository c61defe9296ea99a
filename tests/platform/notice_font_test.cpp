// The window's own font: a glyph for every character it lists, each its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/notice_font.h"

namespace halvorn::platform {
namespace {

bool Empty(const Glyph& glyph) {
  return std::ranges::all_of(glyph, [](uint8_t row) { return row == 0; });
}

TEST(NoticeFont, EveryCharacterHasAGlyphOfItsOwnAndOnlySpaceIsEmpty) {
  std::map<Glyph, char> seen;
  // This character has no glyph, so it yields the box drawn for missing ones.
  const Glyph box = NoticeGlyph('\x01');
  for (char c : kNoticeCharacters) {
    SCOPED_TRACE(std::string(1, c));
    const Glyph glyph = NoticeGlyph(c);
    EXPECT_EQ(Empty(glyph), c == ' ');
    EXPECT_NE(glyph, box);  // drawn, not missing
    // A row's pixels are its low kGlyphWidth bits; a higher bit would fall outside the glyph.
    for (uint8_t row : glyph) EXPECT_LT(row, 1 << kGlyphWidth);
    // A failed emplace returns the entry already there, so the message can name the character with
    // the same glyph.
    const auto [other, added] = seen.emplace(glyph, c);
    EXPECT_TRUE(added) << "the same glyph as " << other->second;
  }
  EXPECT_EQ(seen.size(), kNoticeCharacters.size());
}

TEST(NoticeFont, LowerCaseIsUpperCaseAndAnythingElseTheBox) {
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(NoticeGlyph(c), NoticeGlyph(c - 'a' + 'A')) << c;
  const Glyph box = NoticeGlyph('\x01');
  EXPECT_FALSE(Empty(box));
  // Where char is signed, '\xe9' is negative, so the lookup must handle values below zero as well.
  for (char c : {'@', '~', '\t', '\xe9'}) EXPECT_EQ(NoticeGlyph(c), box) << int(c);
}

}  // namespace
}  // namespace halvorn::platform
