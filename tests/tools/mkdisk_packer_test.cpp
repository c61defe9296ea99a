#include "mkdisk/packer.h"

#include <gtest/gtest.h>

#include "data/packed.h"
#include "support/concat_bytes.h"

namespace halvorn::mkdisk {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Repeat(uint8_t value, size_t count) {
  return Bytes(count, value);
}

TEST(PackFile, UnpackFileGivesTheDataBackExactly) {
  Bytes counting;
  for (int i = 0; i < 4064; ++i) counting.push_back(static_cast<uint8_t>(i * 7 % 200));
  const Bytes cases[] = {
      {},
      {9},
      {1, 1, 1},  // too short for a run
      Repeat(5, 4),
      Repeat(5, 258),
      Repeat(5, 259),
      Repeat(5, 514),
      Repeat(5, 515),
      Repeat(0, 1031),  // two full runs and three literals
      Concat({{1, 2}, Repeat(3, 300), {3, 4}, Repeat(0, 4064)}),
      counting,
      Repeat(254, 65536),
  };
  for (const auto& data : cases) {
    auto packed = PackFile(data);
    ASSERT_TRUE(packed) << data.size();
    auto unpacked = data::UnpackFile(*packed);
    ASSERT_TRUE(unpacked) << data.size();
    EXPECT_EQ(*unpacked, data) << data.size();
  }
}

TEST(PackFile, WritesRunsOfFourOrMoreAndAnEscapeThatTheDataLack) {
  // 255 is unused, so it is the escape; the header's expected size is 12 - 1 in C and D.
  const Bytes data = Concat({{1, 2, 2, 2}, Repeat(7, 4), {254}, Repeat(0, 3)});
  EXPECT_EQ(PackFile(data), (Bytes{255, 0, 0, 11, 0, 1, 2, 2, 2, 255, 7, 0, 254, 0, 0, 0}));
  // With 255 in the data the next value down is taken; a run of 300 takes the extension byte.
  EXPECT_EQ(PackFile(Concat({{255}, Repeat(9, 300)})),
            (Bytes{254, 0, 0, 44, 1, 255, 254, 9, 255, 41}));
  // An empty file has the expected size 0 - 256 + 255 + 1.
  EXPECT_EQ(PackFile({}), (Bytes{255, 255, 1, 0, 0}));
}

TEST(PackFile, FailsWithoutAnEscapeByteOrBeyondTheHeaderSize) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  EXPECT_EQ(PackFile(all).error().message,
            "cannot pack: every byte value occurs, so none is left as the escape byte");
  EXPECT_EQ(PackFile(Bytes(65537, 0)).error().message,
            "cannot pack 65537 bytes: a packed file holds at most 65536");
}

TEST(StoreGameFile, PacksForGameTwoAndPrefixesSkippedBytesOtherwise) {
  const Bytes content = {4, 4, 4, 4, 4};
  EXPECT_EQ(StoreGameFile(content, 0, 2), (Bytes{0, 0, 4, 4, 4, 4, 4}));
  EXPECT_EQ(StoreGameFile(content, 1, 0), content);
  EXPECT_EQ(data::UnpackFile(*StoreGameFile(content, 2, 2)), content);
}

}  // namespace
}  // namespace halvorn::mkdisk
