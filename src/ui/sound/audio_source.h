#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <span>

#include "platform/audio.h"

namespace halvorn::ui {

// The synthesizer of four square-wave voices, each set by one byte (0 silences it). Byte n of
// the stream (counted from its start) belongs to voice n mod 4, so voices 0 and 2 sound on the
// left and 1 and 3 on the right. A voice value f gives a square wave of 44100 / f steps of four
// bytes, the first half at 0x00 and the second at 0xFF; a silent voice's bytes are 0x80.
// Bytes are made in blocks of 4096, each with the voice values of the moment it starts.
class AudioSource : public platform::SampleSource {
 public:
  static constexpr size_t kBlockSize = 4096;
  static constexpr int kVoices = 4;

  // Called on the update thread. A voice outside 0 … 3 is a fault of the program.
  void SetFrequency(int voice, uint8_t value);
  // Called on the audio thread: serves the rest of the current block, making a new one when it
  // is used up; never fails.
  size_t Read(std::span<uint8_t> buffer) override;

 private:
  void generateBlock();

  std::mutex mutex_;  // guards frequencies_
  int64_t currentPos_ = 0;
  std::array<uint8_t, kVoices> frequencies_{};
  std::array<uint8_t, kBlockSize> origBuf_{};
  std::span<const uint8_t> buf_;
};

}  // namespace halvorn::ui
