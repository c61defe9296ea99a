#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "base/host_file.h"
#include "platform/audio.h"
#include "support/temp_dir.h"
#include "ui/sound/audio_source.h"

namespace halvorn {
namespace {

// A source that counts the bytes the output has taken from it, so that a test can wait for them.
class CountedSource : public platform::SampleSource {
 public:
  explicit CountedSource(platform::SampleSource& source) : source_(source) {}

  size_t Read(std::span<uint8_t> buffer) override {
    const size_t read = source_.Read(buffer);
    std::lock_guard lock(mutex_);
    taken_ += read;
    changed_.notify_all();
    return read;
  }

  // True once the output has taken `bytes`; false after the bound.
  bool WaitFor(size_t bytes, std::chrono::seconds bound) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return taken_ >= bytes; });
  }

 private:
  platform::SampleSource& source_;
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t taken_ = 0;
};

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
  CountedSource counted(source);
  {
    auto player = (*context)->NewPlayer(counted);
    // Twice what is checked: the device writes each buffer to the file after it took it.
    ASSERT_TRUE(counted.WaitFor(2 * kWanted, std::chrono::seconds(60)))
        << "the device took too few bytes in a minute";
  }
  context->reset();
  // What the device wrote past the silence of its paused start.
  auto written = ReadHostFile(file).value_or(std::vector<uint8_t>{});
  written.erase(written.begin(),
                std::ranges::find_if(written, [](uint8_t b) { return b != 0x80; }));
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
