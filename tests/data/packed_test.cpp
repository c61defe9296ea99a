/*
 * Feeds hand-made byte arrays to UnpackFile and checks the unpacked bytes or the error text. A
 * complete array starts with five header bytes: the marker that introduces a run, then four bytes
 * that give the expected size. The body may be empty, and the output is then filled with zeros up
 * to that size.
 */
#include "data/packed.h"

#include <gtest/gtest.h>

namespace halvorn::data {
namespace {

std::vector<uint8_t> Unpacked(std::vector<uint8_t> packed) {
  auto out = UnpackFile(packed);
  EXPECT_TRUE(out) << out.error().message;
  return out ? *out : std::vector<uint8_t>{};
}

TEST(UnpackFile, ExpectedSizeAddsByteAAndPadsWithZeros) {
  EXPECT_EQ(Unpacked({0xFF, 0x00, 0x00, 0x0F, 0x00}), std::vector<uint8_t>(16, 0));
  EXPECT_EQ(Unpacked({0xFF, 0x10, 0x00, 0x0F, 0x00}).size(), 32u);
  // B is subtracted: 2 * 256 + 0 - 1 * 256 + 0 + 1 = 257.
  EXPECT_EQ(Unpacked({0xFF, 0x00, 0x01, 0x00, 0x02}).size(), 257u);
}

TEST(UnpackFile, RunsAndLiteralsExpandBeyondTheExpectedSize) {
  struct Case {
    std::vector<uint8_t> body;
    size_t count;
  };
  // A run is the marker, a value and a count byte n, and expands to n + 4 bytes: 0xFE gives 258. A
  // count byte of 0xFF is followed by a second one that is added, so 0xFF 0xFF gives 255 + 4 + 255
  // = 514.
  const Case runs[] = {
      {{0xFF, 0x41, 0x00}, 4},
      {{0xFF, 0x41, 0xFE}, 258},
      {{0xFF, 0x41, 0xFF, 0x00}, 259},
      {{0xFF, 0x41, 0xFF, 0xFF}, 514},
  };
  for (const auto& run : runs) {
    std::vector<uint8_t> packed = {0xFF, 0, 0, 0, 0};
    for (uint8_t byte : run.body) packed.push_back(byte);
    EXPECT_EQ(Unpacked(packed), std::vector<uint8_t>(run.count, 0x41));
  }
  EXPECT_EQ(Unpacked({0xFF, 0, 0, 0, 0, 7, 7, 7}), (std::vector<uint8_t>{7, 7, 7}));
  EXPECT_EQ(Unpacked({0x00, 0, 0, 1, 0, 1, 0x00, 0xFF, 0x00, 2}),
            (std::vector<uint8_t>{1, 0xFF, 0xFF, 0xFF, 0xFF, 2}));
}

TEST(UnpackFile, TruncatedInputFailsWithTheEndOfDataError) {
  struct Case {
    std::vector<uint8_t> packed;
    const char* message;
  };
  // A read that finds nothing left reports EOF; one that finds only part of its bytes reports
  // unexpected EOF.
  const Case cases[] = {
      {{}, "EOF"},
      {{0xFF, 0, 0}, "unexpected EOF"},
      {{0xFF, 0, 0, 0, 0, 0xFF}, "EOF"},
      {{0xFF, 0, 0, 0, 0, 0xFF, 0x41}, "unexpected EOF"},
      {{0xFF, 0, 0, 0, 0, 0xFF, 0x41, 0xFF}, "EOF"},
      {{0xFF, 0, 2, 0, 0}, "invalid packed file size -511"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnpackFile(c.packed).error().message, c.message);
}

}  // namespace
}  // namespace halvorn::data
