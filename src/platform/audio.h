#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/result.h"

namespace halvorn::platform {

// The one sample format of every audio output.
inline constexpr int kAudioSampleRate = 44100;
inline constexpr int kAudioChannels = 2;  // interleaved, left first; one unsigned byte each

// A stream of sample bytes that an output pulls on its own thread.
class SampleSource {
 public:
  virtual ~SampleSource() = default;
  // Fills the start of `buffer` and returns how many bytes it wrote (at least 1 for a buffer
  // that is not empty).
  virtual size_t Read(std::span<uint8_t> buffer) = 0;
};

// Plays one source for as long as it lives; when it goes, the output no longer touches the
// source.
class Player {
 public:
  virtual ~Player() = default;
};

// An audio output, ready to play once made.
class AudioContext {
 public:
  virtual ~AudioContext() = default;
  // Starts pulling bytes from `source` at once. The source must outlive the player, and the
  // player the context; one player plays at a time.
  virtual std::unique_ptr<Player> NewPlayer(SampleSource& source) = 0;
};

// The sound device through SDL's audio subsystem (its driver chosen as SDL_AUDIODRIVER says).
// Fails with SDL's message when no device can be opened.
Result<std::unique_ptr<AudioContext>> OpenAudioOutput();

// An output that plays nothing and never pulls: for runs without a sound device. Opens like the
// device and never fails, so that either can be handed to the game.
Result<std::unique_ptr<AudioContext>> OpenNullAudioOutput();

}  // namespace halvorn::platform
