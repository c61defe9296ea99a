/*
 * Checks that the two sides are each other's opposite and that numbers such as -1, 2 and 255 are
 * refused with an error.
 */
#include "data/side.h"

#include <gtest/gtest.h>

namespace halvorn::data {
namespace {

// Evaluated at compile time, so Other and Index must stay constexpr.
static_assert(kSide0.Other() == kSide1 && kSide1.Other() == kSide0);
static_assert(kSide0.Index() == 0 && kSide1.Index() == 1);

TEST(Side, ANumberReadFromAFileIsASideOnlyWhenItIsZeroOrOne) {
  EXPECT_EQ(Side::FromNumber(0), kSide0);
  EXPECT_EQ(Side::FromNumber(1), kSide1);
  for (int64_t number : {-1, 2, 255}) {
    const Result<Side> side = Side::FromNumber(number);
    ASSERT_FALSE(side) << number;
    EXPECT_EQ(side.error().message, fmt::format("side {} is not 0 or 1", number));
  }
}

}  // namespace
}  // namespace halvorn::data
