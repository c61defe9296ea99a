#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio.h"
#include "ui/sound/audio_source.h"

namespace halvorn::ui {

// The sound of the run: the synthesizer and the output's player that pulls from it, playing
// from the moment it is made.
class AudioPlayer {
 public:
  explicit AudioPlayer(platform::AudioContext& context);

  void SetFrequency(int voice, uint8_t value) { source_.SetFrequency(voice, value); }

 private:
  // The source is declared first so that it outlives the player that reads it.
  AudioSource source_;
  std::unique_ptr<platform::Player> player_;
};

}  // namespace halvorn::ui
