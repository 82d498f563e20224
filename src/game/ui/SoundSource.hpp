#pragma once

#include <array>

namespace game {

// The game's sounds, numbered by where AudioManager keeps their sources.
enum class SoundSource : int {
  TitleMusic = 0,  // the screens' background
  RunMusic = 1,    // the background while running
  Diamond = 2,
  Move = 3,
  LevelUp = 4,
  Death = 5,
  NewBest = 6,
  ChangeRole = 7,
  Go = 8,         // the start of play
  DeathEcho = 9,  // the second death sound, cut short by a second chance
};

// Every sound, in source order.
inline constexpr std::array<SoundSource, 10> kSoundSources{
    SoundSource::TitleMusic, SoundSource::RunMusic, SoundSource::Diamond,    SoundSource::Move, SoundSource::LevelUp,
    SoundSource::Death,      SoundSource::NewBest,  SoundSource::ChangeRole, SoundSource::Go,   SoundSource::DeathEcho,
};

}  // namespace game
