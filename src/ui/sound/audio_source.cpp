/*
 * Synthesizes the sound stream block by block. SetFrequency stores voice values under the mutex,
 * and generateBlock copies them under it once per block, so the sample loop runs without the lock.
 * Read hands out what is left in buf_, a view into origBuf_.
 */
#include "ui/sound/audio_source.h"

#include <algorithm>

#include "base/fatal.h"

namespace halvorn::ui {

void AudioSource::SetFrequency(int voice, uint8_t value) {
  if (voice < 0 || voice >= kVoices) Fatalf("no audio voice {}", voice);
  std::lock_guard lock(mutex_);
  frequencies_[static_cast<size_t>(voice)] = value;
}

void AudioSource::generateBlock() {
  std::array<uint8_t, kVoices> frequencies;
  {
    std::lock_guard lock(mutex_);
    frequencies = frequencies_;
  }
  for (size_t i = 0; i < kBlockSize; ++i) {
    const int64_t n = currentPos_ + static_cast<int64_t>(i);
    const int f = frequencies[static_cast<size_t>(n % kVoices)];
    if (f == 0) {
      origBuf_[i] = 0x80;
      continue;
    }
    const int64_t period = platform::kAudioSampleRate / f;
    // The position runs on across blocks, so waves don't jump. For f = 100 the period is 441:
    // steps 0 to 219 are low, 220 to 440 high.
    const int64_t phase = n / kVoices % period;
    origBuf_[i] = phase < period / 2 ? 0x00 : 0xFF;
  }
  currentPos_ += static_cast<int64_t>(kBlockSize);
  buf_ = origBuf_;
}

size_t AudioSource::Read(std::span<uint8_t> buffer) {
  // Refilling overwrites the bytes buf_ views, so it waits until they are used up. One call
  // returns at most a block, even for a larger buffer.
  if (buf_.empty()) generateBlock();
  const size_t count = std::min(buffer.size(), buf_.size());
  std::copy_n(buf_.begin(), count, buffer.begin());
  buf_ = buf_.subspan(count);
  return count;
}

}  // namespace halvorn::ui
