/*
 * Plays sounds through a mixer device opened on SDL's dummy driver and asks it which sources are
 * still sounding. The fixture opens the device and hands it to the scene's audio; each test then
 * creates its sources, awakens the scene and plays them. Playback runs in real time, so the tests
 * wait with SDL_Delay and step no scene frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "content/SoundClips.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"
#include "platform/desktop/MixerAudioDevice.hpp"
#include "support/SceneTest.hpp"
#include "support/ScopedEnvironment.hpp"

namespace {

// The real mixer on SDL's dummy output, which plays in real time into nowhere.
class MixerAudioDeviceTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no sound output under node: a browser gives Web Audio to a page only";
#endif
    device = desktop::MixerAudioDevice::Open();
    ASSERT_TRUE(device);
    scene->audio().SetDevice(device.get());
  }
  // Detaches the device and destroys the scene first. The device goes later with the fixture's
  // members, so it is still alive while the scene is torn down. This also runs after a skipped
  // SetUp, when the device is null.
  void TearDown() override {
    scene->audio().SetDevice(nullptr);
    scene.reset();
  }

  engine::AudioSource& Source(const char* sound, bool loop) {
    auto& source = scene->CreateObject(sound).AddComponent<engine::AudioSource>();
    source.clip = content::SoundClip(sound);
    source.loop = loop;
    return source;
  }
  // Until the mixer has played the sound out, or a few seconds have gone by.
  bool EndsBy(const engine::AudioSource& source) {
    for (int waited = 0; waited < 3000 && device->IsSounding(source); waited += 10) SDL_Delay(10);
    return !device->IsSounding(source);
  }

  // Stands before the device because members are destroyed in reverse order: the driver choice is
  // in place before SetUp opens the device and outlasts it.
  ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
  std::unique_ptr<desktop::MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, OneShotsEndMusicGoesOnUntilStoppedAndEachSourceHasItsOwnVoice) {
  auto& music = Source("run-music", true);
  music.group = engine::SoundGroup::Music;
  auto& blip = Source("go", false);
  auto& flip = Source("change-role", false);
  scene->Awaken();
  music.Play();
  blip.Play();
  flip.Play();
  EXPECT_TRUE(device->IsSounding(music));
  EXPECT_TRUE(device->IsSounding(blip));
  EXPECT_TRUE(device->IsSounding(flip));
  EXPECT_TRUE(EndsBy(blip));
  EXPECT_TRUE(EndsBy(flip));
  EXPECT_TRUE(device->IsSounding(music));
  // Played again, a one-shot starts over; the music is untouched.
  blip.Play();
  EXPECT_TRUE(device->IsSounding(blip));
  music.Stop();
  EXPECT_FALSE(device->IsSounding(music));
  // Checked straight after the stop, while the restarted blip still plays, to show that stopping
  // one source leaves another's voice alone.
  EXPECT_TRUE(device->IsSounding(blip));
}

TEST_F(MixerAudioDeviceTest, PauseHoldsWhatIsSounding) {
  auto& blip = Source("go", false);
  scene->Awaken();
  device->SetPaused(true);
  blip.Play();
  SDL_Delay(400);  // longer than the blip
  EXPECT_TRUE(device->paused());
  EXPECT_TRUE(device->IsSounding(blip)) << "a paused game's sounds wait for it";
  device->SetPaused(false);
  EXPECT_TRUE(EndsBy(blip));
}

TEST_F(MixerAudioDeviceTest, AClipWithoutSamplesStaysSilentAndIsReportedOnce) {
  auto& nameOnly = Source("kazoo", false);
  scene->Awaken();
  nameOnly.Play();
  nameOnly.Play();
  EXPECT_FALSE(device->IsSounding(nameOnly));
  int reports = 0;
  // Each entry adds 0 or 1. The quotes in the search keep longer names containing the same letters
  // from counting.
  for (const auto& entry : engine::Log::Entries()) reports += entry.text.find("'kazoo'") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
