#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "base/host_file.h"
#include "platform/audio.h"
#include "temp_dir.h"
#include "ui/audio_source.h"

namespace halvorn {
namespace {

// SDL's disk driver plays into a file, so the bytes the output takes from a player's source can
// be read back: after the silence a paused device plays before the player starts, they are the
// source's stream from its first byte (0x00, voice 0 low), unchanged.
TEST(SdlAudioOutput, DeliversTheSourcesBytesToTheDevice) {
  testing::TempDir dir;
  const auto file = dir.path() / "out.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  auto context = platform::OpenAudioOutput();
  ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(context) << context.error().message;
  constexpr size_t kWanted = 3 * ui::AudioSource::kBlockSize;
  ui::AudioSource source;
  source.SetFrequency(0, 70);
  source.SetFrequency(3, 255);
  // What the device has taken past the silence of its paused start.
  auto streamed = [&] {
    auto bytes = ReadHostFile(file).value_or(std::vector<uint8_t>{});
    bytes.erase(bytes.begin(), std::ranges::find_if(bytes, [](uint8_t b) { return b != 0x80; }));
    return bytes;
  };
  {
    auto player = (*context)->NewPlayer(source);
    // The test ends with the first check after the device has taken enough bytes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (streamed().size() < kWanted && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  context->reset();
  const auto written = streamed();
  ASSERT_GE(written.size(), kWanted);

  ui::AudioSource reference;
  reference.SetFrequency(0, 70);
  reference.SetFrequency(3, 255);
  std::vector<uint8_t> expected(kWanted);
  std::span<uint8_t> rest(expected);
  while (!rest.empty()) rest = rest.subspan(reference.Read(rest));
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.begin()));
}

TEST(SdlAudioOutput, LeavesTheProgramsSignalsAlone) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto context = platform::OpenAudioOutput();
  ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(context) << context.error().message;
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
}

}  // namespace
}  // namespace halvorn
