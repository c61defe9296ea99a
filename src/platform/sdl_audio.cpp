#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "base/fatal.h"
#include "platform/audio.h"

namespace halvorn::platform {

namespace {

// SDL's audio device, opened for the one sample format and paused while no player plays. Its
// callback runs on SDL's audio thread and reads the player's source; the source is changed only
// with the device locked.
class SdlAudioContext : public AudioContext {
 public:
  static Result<std::unique_ptr<AudioContext>> Open();
  ~SdlAudioContext() override;
  SdlAudioContext(const SdlAudioContext&) = delete;
  SdlAudioContext& operator=(const SdlAudioContext&) = delete;

  std::unique_ptr<Player> NewPlayer(SampleSource& source) override;

 private:
  class SdlPlayer;

  SdlAudioContext() = default;
  static void fill(void* context, Uint8* stream, int length);
  void setSource(SampleSource* source);

  SDL_AudioDeviceID device_ = 0;
  SampleSource* source_ = nullptr;
};

class SdlAudioContext::SdlPlayer : public Player {
 public:
  explicit SdlPlayer(SdlAudioContext& context) : context_(context) {}
  ~SdlPlayer() override {
    SDL_PauseAudioDevice(context_.device_, 1);
    context_.setSource(nullptr);
  }
  SdlPlayer(const SdlPlayer&) = delete;
  SdlPlayer& operator=(const SdlPlayer&) = delete;

 private:
  SdlAudioContext& context_;
};

Result<std::unique_ptr<AudioContext>> SdlAudioContext::Open() {
  // SDL serves only the sound: it must not take the program's signals, or a SIGINT or SIGTERM
  // would become an event that nobody reads and the program would no longer end on it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Error error{SDL_GetError()};
    SDL_Quit();
    return std::unexpected(error);
  }
  std::unique_ptr<SdlAudioContext> context(new SdlAudioContext());
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioSampleRate;
  wanted.format = AUDIO_U8;
  wanted.channels = kAudioChannels;
  wanted.samples = 1024;
  wanted.callback = &SdlAudioContext::fill;
  wanted.userdata = context.get();
  // No changes allowed: SDL converts to whatever the device plays.
  context->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (context->device_ == 0) return Errorf("{}", SDL_GetError());
  return std::unique_ptr<AudioContext>(std::move(context));
}

SdlAudioContext::~SdlAudioContext() {
  // Closing the device ends SDL's audio thread; SDL serves nothing else, so all of it goes (with
  // the D-Bus connection it may have made).
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_Quit();
}

void SdlAudioContext::fill(void* context, Uint8* stream, int length) {
  auto& self = *static_cast<SdlAudioContext*>(context);
  std::span<uint8_t> buffer(stream, static_cast<size_t>(length));
  while (!buffer.empty()) buffer = buffer.subspan(self.source_->Read(buffer));
}

void SdlAudioContext::setSource(SampleSource* source) {
  SDL_LockAudioDevice(device_);
  source_ = source;
  SDL_UnlockAudioDevice(device_);
}

std::unique_ptr<Player> SdlAudioContext::NewPlayer(SampleSource& source) {
  if (source_ != nullptr) Fatal("a second audio player on one output");
  setSource(&source);
  SDL_PauseAudioDevice(device_, 0);
  return std::make_unique<SdlPlayer>(*this);
}

}  // namespace

Result<std::unique_ptr<AudioContext>> OpenAudioOutput() {
  return SdlAudioContext::Open();
}

}  // namespace halvorn::platform
