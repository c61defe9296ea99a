#include "ui/sound/audio_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvorn::ui {
namespace {

std::vector<uint8_t> Take(AudioSource& source, size_t n) {
  std::vector<uint8_t> bytes(n);
  std::span<uint8_t> rest(bytes);
  while (!rest.empty()) rest = rest.subspan(source.Read(rest));
  return bytes;
}

// The bytes a single voice gives at stream positions voice, voice + 4, ...: `low` steps of 0x00,
// then `high` steps of 0xFF, over and over.
void ExpectSquareWave(const std::vector<uint8_t>& bytes, int voice, int low, int high) {
  for (size_t n = 0; n < bytes.size(); ++n) {
    if (static_cast<int>(n % 4) != voice) continue;
    const int phase = static_cast<int>(n / 4 % static_cast<size_t>(low + high));
    ASSERT_EQ(bytes[n], phase < low ? 0x00 : 0xFF) << "byte " << n;
  }
}

TEST(AudioSource, SilenceIsAnEndlessRunOfTheZeroLevel) {
  AudioSource source;
  EXPECT_EQ(Take(source, 10000), std::vector<uint8_t>(10000, 0x80));
}

TEST(AudioSource, EachVoiceIsASquareWaveOnItsOwnBytes) {
  struct Case {
    int voice;
    uint8_t value;
    int low;
    int high;
  };
  const Case cases[] = {{0, 70, 315, 315},  {3, 255, 86, 86},   {1, 1, 22050, 22050},
                        {2, 3, 7350, 7350}, {1, 200, 110, 110}, {2, 7, 3150, 3150},
                        {0, 254, 86, 87}};
  for (const Case& c : cases) {
    AudioSource source;
    source.SetFrequency(c.voice, c.value);
    const auto bytes = Take(source, 3 * 4 * static_cast<size_t>(c.low + c.high) + 1000);
    ExpectSquareWave(bytes, c.voice, c.low, c.high);
    for (size_t n = 0; n < bytes.size(); ++n) {
      if (static_cast<int>(n % 4) != c.voice) {
        ASSERT_EQ(bytes[n], 0x80) << "byte " << n;
      }
    }
  }
}

TEST(AudioSource, ReadsAreServedFromBlocksMadeWithTheVoicesOfTheirStart) {
  AudioSource source;
  std::vector<uint8_t> buffer(100);
  EXPECT_EQ(source.Read(buffer), 100u);
  source.SetFrequency(1, 70);  // heard from the next block on
  std::vector<uint8_t> rest(5000);
  EXPECT_EQ(source.Read(rest), 4096u - 100u);
  EXPECT_EQ(std::vector<uint8_t>(rest.begin(), rest.begin() + 3996),
            std::vector<uint8_t>(3996, 0x80));
  // The next block continues the stream's count: its byte 1 is stream byte 4097, step 1024 of
  // voice 1, which is at 0xFF (steps 315 … 629 and 945 … 1259 are high).
  const auto next = Take(source, 4096);
  EXPECT_EQ(next[0], 0x80);
  EXPECT_EQ(next[1], 0xFF);
  AudioSource reference;
  reference.SetFrequency(1, 70);
  Take(reference, 4096);
  EXPECT_EQ(next, Take(reference, 4096));
}

}  // namespace
}  // namespace halvorn::ui
