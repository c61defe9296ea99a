/*
 * Hands the member source to the audio context, whose new player reads it.
 */
#include "ui/sound/audio_player.h"

namespace halvorn::ui {

AudioPlayer::AudioPlayer(platform::AudioContext& context) : player_(context.NewPlayer(source_)) {}

}  // namespace halvorn::ui
