#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/png.h"

namespace halvorn::testing {

// Compares a frame with the reviewed picture tests/golden/NAME.png, pixel for pixel. With the
// environment variable HALVORN_UPDATE_GOLDEN set, writes the frame there instead, to be looked
// at before it is kept.
inline ::testing::AssertionResult MatchesGolden(const platform::Image& frame,
                                                const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(HALVORN_GOLDEN_DIR) / (name + ".png");
  if (std::getenv("HALVORN_UPDATE_GOLDEN") != nullptr) {
    if (auto written = platform::WritePng(frame, path); !written) {
      return ::testing::AssertionFailure() << written.error().message;
    }
    return ::testing::AssertionSuccess();
  }
  auto golden = platform::ReadPng(path);
  if (!golden) return ::testing::AssertionFailure() << golden.error().message;
  if (golden->Width() != frame.Width() || golden->Height() != frame.Height()) {
    return ::testing::AssertionFailure()
           << name << ": the frame is " << frame.Width() << " x " << frame.Height()
           << ", the golden picture " << golden->Width() << " x " << golden->Height();
  }
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      if (!(frame.At(x, y) == golden->At(x, y))) {
        return ::testing::AssertionFailure()
               << name << ": the first differing pixel is (" << x << ", " << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace halvorn::testing
