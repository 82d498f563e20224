#pragma once

#include <array>

namespace engine {

// Which of the player's two volumes a source plays under, below the master volume.
enum class SoundGroup : int { Effects = 0, Music = 1 };

inline constexpr std::array<SoundGroup, 2> kSoundGroups{SoundGroup::Effects, SoundGroup::Music};

}  // namespace engine
