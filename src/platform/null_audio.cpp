/*
 * An audio output that opens no device: its players are plain Player objects, and the sample
 * source is ignored.
 */
#include "platform/audio.h"

namespace halvorn::platform {

namespace {

class NullAudioContext : public AudioContext {
 public:
  std::unique_ptr<Player> NewPlayer(SampleSource&) override { return std::make_unique<Player>(); }
};

}  // namespace

Result<std::unique_ptr<AudioContext>> OpenNullAudioOutput() {
  return std::make_unique<NullAudioContext>();
}

}  // namespace halvorn::platform
