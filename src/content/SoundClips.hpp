#pragma once

#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace content {

// The game's sounds are made by the game itself, mono at this rate: plenty for soft tones and
// light on memory, and the sound output converts them to whatever the device plays.
inline constexpr int kSoundSampleRate = 22050;

// The named sound: the title and run music, the diamond's sparkle, the move's whoosh, the level-up
// chime, the death's thud and falling echo, the new-best fanfare, the jump's whoosh and flip and
// the start's "go". Its length is known at once; its samples are synthesised once per program,
// when a platform that plays sound first asks for them, except the music's, which are made as it
// plays. A name the game does not use gives a clip with only its name, which plays as silence.
engine::AudioClip SoundClip(std::string_view name);

}  // namespace content
