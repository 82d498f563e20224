/*
 * Checks that volumes kept in the settings reach the audio output, and that a manager's sources
 * are reached by index and follow their objects. The first three tests store volumes as whole
 * percentages, build the main scene, run a frame and read the output's volume back as a fraction.
 * That frame has to come before the checks, which look at what is applied rather than at what is
 * stored. The last test puts a manager together by hand and needs no main scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "content/MainScene.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "support/SceneTest.hpp"

namespace {

using AudioManagerTest = testing_support::SceneTest;

TEST_F(AudioManagerTest, TheGameStartsAtTheVolumeThePlayerLeftItAt) {
  struct Case {
    std::optional<int32_t> stored;
    float volume;
  };
  // With nothing stored the volume is full, while a stored 0 is kept as silence. 40 becomes 0.4,
  // and 250 is held to 1.0.
  for (const Case c : {Case{std::nullopt, 1.0f}, Case{0, 0.0f}, Case{40, 0.4f}, Case{250, 1.0f}}) {
    // Each row is a launch of its own, with a new scene and emptied settings, so it can't see the
    // value stored by the row before.
    scene = FreshScene();
    scene->settings().DeleteAll();
    if (c.stored) scene->settings().SetInt("SoundVolume", *c.stored);
    // Half matches none of the expected volumes, so a row passes only if the start really sets the
    // volume.
    scene->audio().SetMasterVolume(0.5f);
    content::BuildMainScene(*scene);
    auto& manager = *scene->FindFirstComponent<game::AudioManager>();
    Frames(1);
    EXPECT_FLOAT_EQ(scene->audio().masterVolume(), c.volume) << c.stored.value_or(-1);
    EXPECT_TRUE(manager.gameObject().survivesSceneChange);
    EXPECT_EQ(&game::AudioManager::Instance(*scene), &manager);
  }
}

// The options panel writes the settings; the sound follows in the same frame, under the master
// switch, which they leave alone.
TEST_F(AudioManagerTest, MusicAndEffectsVolumesFollowThePlayersOptionsAsTheyChange) {
  scene->settings().SetInt("SoundVolume", 0);
  scene->settings().SetInt(game::option_key::kMusicVolume, 30);
  content::BuildMainScene(*scene);
  Frames(1);
  engine::AudioOut& audio = scene->audio();
  EXPECT_FLOAT_EQ(audio.groupVolume(engine::SoundGroup::Music), 0.3f);
  EXPECT_FLOAT_EQ(audio.groupVolume(engine::SoundGroup::Effects), 1.0f) << "unset: full";
  // -20 and 400 lie outside 0 to 100 and are heard as 0.0 and 1.0. 55 and 70 differ, so swapped
  // groups would show.
  const struct Case {
    int32_t music;
    int32_t effects;
    float heardMusic;
    float heardEffects;
  } cases[] = {{100, 0, 1.0f, 0.0f}, {55, 70, 0.55f, 0.7f}, {-20, 400, 0.0f, 1.0f}};
  for (const Case& c : cases) {
    scene->settings().SetInt(game::option_key::kMusicVolume, c.music);
    scene->settings().SetInt(game::option_key::kEffectsVolume, c.effects);
    Frames(1);
    EXPECT_FLOAT_EQ(audio.groupVolume(engine::SoundGroup::Music), c.heardMusic) << c.music;
    EXPECT_FLOAT_EQ(audio.groupVolume(engine::SoundGroup::Effects), c.heardEffects) << c.effects;
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0f);
  }
}

// Settings put in place whole, as imported saves are, are followed too: each here as read from its
// file, unchanged since.
TEST_F(AudioManagerTest, SettingsPutInPlaceWholeAreFollowed) {
  // The store that writes is a temporary, gone before the second one opens the same file, so the
  // value has to come from disk.
  const auto stored = [&](const char* name, int32_t music) {
    engine::SettingsStore(folder / name).SetInt(game::option_key::kMusicVolume, music);
    return std::make_shared<engine::SettingsStore>(folder / name);
  };
  scene->SetSettings(stored("first.json", 30));
  content::BuildMainScene(*scene);
  Frames(1);
  EXPECT_FLOAT_EQ(scene->audio().groupVolume(engine::SoundGroup::Music), 0.3f);
  scene->SetSettings(stored("imported.json", 20));
  Frames(1);
  EXPECT_FLOAT_EQ(scene->audio().groupVolume(engine::SoundGroup::Music), 0.2f);
}

TEST_F(AudioManagerTest, SourcesAreReachedByIndexAndSwitchedSourcesFollowTheirObjects) {
  auto& manager = scene->CreateObject("AudioManager").AddComponent<game::AudioManager>();
  for (int i = 0; i < 10; ++i) {
    auto& object = scene->CreateObject("sound " + std::to_string(i), &manager.transform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip.name = "clip" + std::to_string(i);
    // Sources 1 and 6 are set to play on awake too, but their objects are switched off just below,
    // so they must still be silent after the first frame.
    source.playOnAwake = source.loop = i == 0 || i == 1 || i == 6;  // the background sounds
    object.SetActive(i != 1 && i != 6);
    manager.audioSources.emplace_back(&source);
  }
  Frames(1);
  auto source = [&](int i) -> engine::AudioSource& { return *manager.audioSources[static_cast<size_t>(i)]; };
  EXPECT_TRUE(source(0).isPlaying());
  EXPECT_FALSE(source(1).isPlaying());

  // A death plays 5 and 9; taking the second chance stops 9 only.
  source(5).Play();
  source(9).Play();
  source(9).Stop();
  EXPECT_TRUE(source(5).isPlaying());
  EXPECT_FALSE(source(9).isPlaying());

  // The run's background comes on with its object; switching off a never-active one is harmless.
  source(1).gameObject().SetActive(true);
  source(0).gameObject().SetActive(false);
  source(6).gameObject().SetActive(false);
  EXPECT_TRUE(source(1).isPlaying());
  EXPECT_FALSE(source(0).isPlaying());
  EXPECT_FALSE(source(6).isPlaying());
}

}  // namespace
