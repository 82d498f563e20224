/*
 * Checks the game's sound clips by themselves and then as the main scene's audio sources carry
 * them. Effects are finished sample buffers with bounds on length, loudness and their first and
 * last samples, while the two music clips hold only a factory for a stream. The scene tests tie
 * each SoundSource name to an index and a clip, so reordering the sources in the scene breaks
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/MainScene.hpp"
#include "content/SoundClips.hpp"
#include "engine/anim/Animator.hpp"
#include "game/player/FigureStates.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/AudioManager.hpp"
#include "support/SceneTest.hpp"

namespace {

// The largest absolute sample, so a negative swing counts as much as a positive one; 0 for a clip
// without samples.
float Peak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.Samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(SoundClipsTest, EveryEffectIsShortSoftAndStartsAndEndsInSilence) {
  struct Case {
    const char* name;
    double minSeconds;
    double maxSeconds;
  };
  // The bounds are in seconds, inclusive at both ends.
  const Case cases[] = {
      {"diamond", 0.2, 0.8},  {"move", 0.1, 0.4},        {"level-up", 0.5, 1.5}, {"death", 0.2, 0.8},
      {"new-best", 0.8, 2.0}, {"change-role", 0.1, 0.3}, {"go", 0.1, 0.3},       {"death-echo", 0.6, 2.0},
  };
  for (const Case& c : cases) {
    const engine::AudioClip clip = content::SoundClip(c.name);
    EXPECT_EQ(clip.name, c.name);
    EXPECT_EQ(clip.sampleRate, content::kSoundSampleRate);
    EXPECT_GE(clip.length(), c.minSeconds) << c.name;
    EXPECT_LE(clip.length(), c.maxSeconds) << c.name;
    // Loud enough to hear, never at full scale; no click where it starts or ends.
    EXPECT_GT(Peak(clip), 0.25f) << c.name;
    EXPECT_LE(Peak(clip), 0.7f) << c.name;
    EXPECT_LT(std::abs(clip.Samples().front()), 0.05f) << c.name;
    EXPECT_LT(std::abs(clip.Samples().back()), 0.05f) << c.name;
  }
}

// A length of 0 stands for "no end" here, not for silence: what tells music from an empty clip is
// its `stream`.
TEST(SoundClipsTest, TheMusicIsMadeAsItPlaysAndHasNoEnd) {
  for (const char* name : {"title-music", "run-music"}) {
    const engine::AudioClip clip = content::SoundClip(name);
    EXPECT_EQ(clip.sampleRate, content::kSoundSampleRate) << name;
    EXPECT_EQ(clip.length(), 0.0) << name;
    EXPECT_TRUE(clip.Samples().empty()) << name << ": nothing made ahead";
    // Asserted, not expected, because the next line calls it; that call must produce a stream as
    // well.
    ASSERT_TRUE(clip.stream) << name;
    EXPECT_TRUE(clip.stream()) << name;
  }
}

// Asking for a name that does not exist is no error: the clip keeps the name asked for, which lets
// a wrong name be recognised, and has no samples.
TEST(SoundClipsTest, AnUnknownNameIsASilentClipOfThatName) {
  const engine::AudioClip clip = content::SoundClip("kazoo");
  EXPECT_EQ(clip.name, "kazoo");
  EXPECT_TRUE(clip.Samples().empty());
  EXPECT_EQ(clip.length(), 0.0);
}

using MainSceneSoundsTest = testing_support::SceneTest;

TEST_F(MainSceneSoundsTest, EverySourceCarriesItsOwnSoundAndTheFanfarePlaysOnce) {
  content::BuildMainScene(*scene);
  const auto& sources = game::AudioManager::Instance(*scene).audioSources;
  // Stops the test on a wrong count, since fixed indexes up to 6 are used below.
  ASSERT_EQ(sources.size(), 10u);
  for (size_t i = 0; i < sources.size(); ++i) {
    const engine::AudioClip& clip = sources[i]->clip;
    // The two music tracks come first; the other eight sources are effects.
    const bool music = i < 2;
    EXPECT_EQ(static_cast<bool>(clip.stream), music) << clip.name;
    EXPECT_EQ(sources[i]->group, music ? engine::SoundGroup::Music : engine::SoundGroup::Effects) << clip.name;
    // Music has no samples made ahead, so the checks on samples would not fit it.
    if (music) continue;
    EXPECT_FALSE(clip.Samples().empty()) << clip.name;
    // Compares with each earlier effect, starting after the music, so every pair of effects is
    // compared once and no two may share their samples.
    for (size_t j = 2; j < i; ++j) EXPECT_NE(clip.Samples(), sources[j]->clip.Samples());
  }
  EXPECT_TRUE(sources[0]->loop && sources[1]->loop);
  // Index 6 is the new-best sound. It starts by itself when its object awakes and must not loop.
  EXPECT_FALSE(sources[6]->loop);
  EXPECT_TRUE(sources[6]->playOnAwake);
}

// The jump's whoosh fills the frames the figure takes to land in the other lane, and no more.
TEST_F(MainSceneSoundsTest, TheJumpsWhooshLastsAsLongAsTheFigureTurnsOver) {
  const content::MainScene main = content::BuildMainScene(*scene);
  const auto* animator = main.playerController->gameObject().GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  const auto turn = std::find_if(animator->states.begin(), animator->states.end(),
                                 [](const auto& state) { return state.name == game::figure_state::kChangeRole; });
  // Checked before the state is read, since `turn` would otherwise be the end iterator.
  ASSERT_NE(turn, animator->states.end());
  const engine::AudioClip& whoosh = game::AudioManager::Instance(*scene).Source(game::SoundSource::ChangeRole).clip;
  // The tolerance is half a frame at 60 frames a second, about 8 ms, so sound and animation agree
  // to the nearest frame.
  EXPECT_NEAR(whoosh.length(), turn->length, 0.5 / 60.0);
}

TEST_F(MainSceneSoundsTest, EachNamedSoundIsTheSourceAtTheGamesIndexWithItsOwnClip) {
  content::BuildMainScene(*scene);
  const auto& audio = game::AudioManager::Instance(*scene);
  using game::SoundSource;
  // Written out as plain numbers rather than taken from the enum, so a change in the enum's order
  // fails here as well as one in the scene's.
  const struct {
    SoundSource sound;
    size_t index;
    const char* clip;
  } cases[] = {
      {SoundSource::TitleMusic, 0, "title-music"},
      {SoundSource::RunMusic, 1, "run-music"},
      {SoundSource::Diamond, 2, "diamond"},
      {SoundSource::Move, 3, "move"},
      {SoundSource::LevelUp, 4, "level-up"},
      {SoundSource::Death, 5, "death"},
      {SoundSource::NewBest, 6, "new-best"},
      {SoundSource::ChangeRole, 7, "change-role"},
      {SoundSource::Go, 8, "go"},
      {SoundSource::DeathEcho, 9, "death-echo"},
  };
  for (const auto& c : cases) {
    // Compares addresses: Source must return the very object in the list, not one that merely has
    // the same clip. at() throws if the list is too short.
    EXPECT_EQ(&audio.Source(c.sound), audio.audioSources.at(c.index).Get()) << c.clip;
    EXPECT_EQ(audio.Source(c.sound).clip.name, c.clip);
  }
}

}  // namespace
