/*
 * Drives audio sources through a live scene and checks what reaches the output device. The
 * recording device and the scene's audio listener append to one journal, so a test can compare the
 * order of device calls and listener reports. Volume changes go to a list of their own and stay
 * out of those comparisons. Tests lay out sources first, awaken the scene, then play, switch
 * objects or step frames and read the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"
#include "engine/object/Scene.hpp"
#include "support/SceneTest.hpp"

using engine::AudioSource;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Notes what it was asked to do, and what the listener heard, in one journal.
class RecordingDevice : public engine::AudioDevice {
 public:
  void Play(const AudioSource& source) override { journal.push_back("play:" + source.clip.name); }
  void Stop(const AudioSource& source) override { journal.push_back("stop:" + source.clip.name); }
  void SetMasterVolume(float volume) override { volumes.push_back("master " + std::to_string(volume)); }
  void SetGroupVolume(engine::SoundGroup group, float volume) override {
    volumes.push_back((group == engine::SoundGroup::Music ? "music " : "effects ") + std::to_string(volume));
  }

  std::vector<std::string> journal;
  std::vector<std::string> volumes;
};

class AudioSourceTest : public testing_support::SceneTest {
 protected:
  // Setting a device sends it the current volumes, so the volumes list is not empty when a test
  // starts; the volume test therefore looks at the last entry.
  AudioSourceTest() {
    scene->audio().SetDevice(&device);
    scene->audio().listener = [this](const AudioSource& source, bool played) {
      device.journal.push_back((played ? "heard:" : "silent:") + source.clip.name);
    };
  }
  // Members of this class are destroyed before those of the base, so without the reset the scene
  // would outlive the device it still points to.
  ~AudioSourceTest() override { scene.reset(); }  // the teardown still stops sources on the device

  // The object takes the clip's name as well. playOnAwake is set after the component is added, so
  // call this before Awaken if the first enabling is to see the flag.
  AudioSource& MakeSource(const std::string& clip, bool playOnAwake = false) {
    auto& source = scene->CreateObject(clip).AddComponent<AudioSource>();
    source.clip.name = clip;
    source.playOnAwake = playOnAwake;
    return source;
  }

  RecordingDevice device;
};

TEST_F(AudioSourceTest, SourceFollowsItsObjectsActiveFlagAndItsOwnEnabledFlag) {
  auto& music = MakeSource("music");
  music.loop = true;
  scene->Awaken();
  music.Play();
  Frames(3);
  EXPECT_TRUE(music.isPlaying());

  music.gameObject().SetActive(false);
  EXPECT_FALSE(music.isPlaying());
  music.gameObject().SetActive(true);
  EXPECT_FALSE(music.isPlaying()) << "coming back does not resume what was stopped";

  music.Play();
  music.SetEnabled(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_THAT(device.journal,
              ElementsAre("play:music", "heard:music", "stop:music", "play:music", "heard:music", "stop:music"));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  auto& music = MakeSource("music", true);
  MakeSource("jump");
  EXPECT_FALSE(music.isPlaying()) << "laying out the scene plays nothing";

  scene->Awaken();
  EXPECT_TRUE(music.isPlaying());
  music.gameObject().SetActive(false);
  music.gameObject().SetActive(true);

  EXPECT_TRUE(music.isPlaying());
  EXPECT_THAT(device.journal, ElementsAre("play:music", "heard:music", "stop:music", "play:music", "heard:music"));
}

TEST_F(AudioSourceTest, SwitchedOffSourceStaysSilent) {
  auto& inactive = MakeSource("inactive");
  inactive.gameObject().SetActive(false);
  auto& disabled = MakeSource("disabled");
  disabled.SetEnabled(false);
  auto& clipless = MakeSource("");
  scene->Awaken();

  // A refused attempt still reaches the listener, with played false, and the device is not asked
  // at all.
  for (AudioSource* source : {&inactive, &disabled, &clipless}) {
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << source->gameObject().name;
  }
  EXPECT_THAT(device.journal, ElementsAre("silent:inactive", "silent:disabled", "silent:"));
}

TEST_F(AudioSourceTest, OneShotEndsWithItsSamplesAndALoopGoesOn) {
  auto& coin = MakeSource("coin");
  // 10 samples at 100 per second last 0.1 s. At 1/60 s a frame, five frames make about 0.083 s and
  // the sixth reaches the end.
  coin.clip = engine::AudioClip::Of("coin", std::vector<float>(10), 100);  // a tenth of a second
  auto& hum = MakeSource("hum");
  hum.clip = coin.clip;
  hum.loop = true;
  scene->Awaken();
  Frames(1);

  coin.Play();
  hum.Play();
  Frames(5);
  EXPECT_TRUE(coin.isPlaying());
  Frames(1);
  EXPECT_FALSE(coin.isPlaying());
  Frames(60);
  EXPECT_TRUE(hum.isPlaying());
  // The position wraps at the clip's length: after 66 frames, about 1.1 s, it is still below 0.1
  // s.
  EXPECT_LT(hum.time(), 0.1);
}

TEST_F(AudioSourceTest, MasterAndGroupVolumesAreClampedAndPassedToTheDevice) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  engine::AudioOut& out = scene->audio();
  using engine::SoundGroup;
  const struct Volume {
    const char* name;
    std::function<void(float)> set;
    std::function<float()> kept;
  } volumes[] = {
      {"master", [&](float v) { out.SetMasterVolume(v); }, [&] { return out.masterVolume(); }},
      {"effects", [&](float v) { out.SetGroupVolume(SoundGroup::Effects, v); },
       [&] { return out.groupVolume(SoundGroup::Effects); }},
      {"music", [&](float v) { out.SetGroupVolume(SoundGroup::Music, v); },
       [&] { return out.groupVolume(SoundGroup::Music); }},
  };
  struct Case {
    float requested;
    float expected;
  };
  const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {2.0f, 1.0f}, {kInfinity, 1.0f}, {-kInfinity, 0.0f}, {1.0f, 1.0f}};
  for (const Volume& volume : volumes) {
    for (const Case& c : cases) {
      volume.set(c.requested);
      EXPECT_EQ(volume.kept(), c.expected) << volume.name << " " << c.requested;
      // The device must get the clamped value, not the requested one: asking 2.0 for music leaves
      // "music 1.000000" as its last entry.
      EXPECT_EQ(device.volumes.back(), volume.name + (" " + std::to_string(c.expected))) << c.requested;
    }
    // NaN cannot be clamped to either end, so the value set before it stays and the log says so.
    volume.set(0.25f);
    volume.set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(volume.kept(), 0.25f) << volume.name;
    EXPECT_TRUE(engine::Log::Contains(volume.name + std::string(" volume is not a number; kept at 0.250000")));
  }

  RecordingDevice next;
  out.SetDevice(&next);
  EXPECT_THAT(next.volumes, ElementsAre("master 0.250000", "effects 0.250000", "music 0.250000"))
      << "a new device starts at the current volumes";
  // next dies at the end of this test, before the fixture tears the scene down, so the output has
  // to let go of it here.
  out.SetDevice(nullptr);
}

}  // namespace
