/*
 * Checks that ByteReader hands out little-endian values in order and tells data that ended before
 * a read from data that ends inside one.
 */
#include "base/byte_reader.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(ByteReader, ReadsLittleEndianValuesInOrder) {
  const uint8_t data[] = {0x01, 0x34, 0x12, 0xAA, 0xBB, 0xCC};
  ByteReader reader(data);
  EXPECT_EQ(reader.U8(), 0x01);
  EXPECT_EQ(reader.U16(), 0x1234);
  auto bytes = reader.Bytes(2);
  ASSERT_TRUE(bytes);
  EXPECT_EQ((*bytes)[1], 0xBB);
  // Rest also consumes: five of the six bytes are gone, it returns the last, and the reader is
  // then at its end.
  EXPECT_EQ(reader.Rest().size(), 1u);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteReader, EndOfDataBeforeAReadIsEOFAndInsideOneIsUnexpected) {
  const uint8_t data[] = {0x01};
  ByteReader reader(data);
  EXPECT_EQ(reader.U16().error().message, "unexpected EOF");
  EXPECT_EQ(reader.Position(), 0u);  // a failed read consumes nothing
  EXPECT_TRUE(reader.Skip(1));
  EXPECT_EQ(reader.U8().error().message, "EOF");
  EXPECT_EQ(reader.Bytes(3).error().message, "EOF");
  EXPECT_TRUE(reader.Bytes(0));
}

}  // namespace
}  // namespace halvorn
