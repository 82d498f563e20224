/*
 * Drives a SoundMix by hand: a test hangs clips on sources of the test scene, calls Play, Stop or
 * a volume setter, then renders a stretch of samples and checks their values. The mix moves on
 * only as samples are rendered, so Next both returns output and carries fades forward. What is
 * played comes out late by the mix's look-ahead, so checks index by latency() or wait out Lag() as
 * well. Constant levels at a low rate let sums be read straight off the samples; two tests build a
 * mix of their own at the content's rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "content/SoundClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SampleStream.hpp"
#include "platform/desktop/SoundMix.hpp"
#include "support/SceneTest.hpp"

namespace {

using desktop::SoundMix;
using engine::SoundGroup;

constexpr int kRate = 1000;  // a thousand samples a second keeps the arithmetic plain

// The same value, forever.
class Level final : public engine::SampleStream {
 public:
  explicit Level(float value) : value_(value) {}
  void Fill(float* out, size_t count) override { std::fill(out, out + count, value_); }

 private:
  float value_;
};

// GoogleTest builds a new fixture for each test, so voices and volumes set on `mix` in one test
// never reach the next.
class SoundMixTest : public testing_support::SceneTest {
 protected:
  // The clip holds seconds * kRate equal samples: 0.1 s gives 100. The group is left at its
  // default, which the volume test relies on being Effects.
  engine::AudioSource& Effect(float level, double seconds) {
    auto& source = scene->CreateObject("effect").AddComponent<engine::AudioSource>();
    source.clip =
        engine::AudioClip::Of("effect", std::vector<float>(static_cast<size_t>(seconds * kRate), level), kRate);
    return source;
  }
  // The factory captures `level` by value because it may be called long after this function has
  // returned.
  engine::AudioSource& Music(float level) {
    auto& source = scene->CreateObject("music").AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Streamed("music", kRate, [level] { return std::make_unique<Level>(level); });
    source.loop = true;
    source.group = SoundGroup::Music;
    return source;
  }
  // The next `seconds` of the mix.
  std::vector<float> Next(double seconds) {
    // Calls follow on from each other, so a discarded result still moves the mix forward.
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    mix.Render(out.data(), out.size());
    return out;
  }
  // How long the mix's look-ahead holds what is played back, in seconds.
  double Lag() const { return static_cast<double>(mix.latency()) / kRate; }
  // Takes absolute values, so a negative swing counts as much as a positive one; an empty vector
  // gives 0.
  static float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
  }

  SoundMix mix{kRate};
};

TEST_F(SoundMixTest, EffectsStartAtOnceEndWithTheirSamplesAndStopWithoutAClick) {
  auto& shortOne = Effect(0.4f, 0.1);
  auto& longOne = Effect(0.25f, 10.0);
  mix.Play(shortOne);
  mix.Play(longOne);
  // 200 samples outlast the short effect's 100, so the first audible sample is 0.4 + 0.25 = 0.65
  // and the last is the long effect alone.
  const std::vector<float> start = Next(0.2);
  EXPECT_NEAR(start[mix.latency()], 0.65f, 1e-3f) << "its first sample, after the limiter's look-ahead";
  EXPECT_NEAR(start.back(), 0.25f, 1e-3f);
  EXPECT_FALSE(mix.IsSounding(shortOne));
  mix.Stop(longOne);
  // A stopped source no longer counts as sounding at once, even though its voice is still fading
  // out.
  EXPECT_FALSE(mix.IsSounding(longOne));
  // Lag() is added because the look-ahead still holds samples from before the stop, and those come
  // out first.
  const std::vector<float> stop = Next(0.02 + Lag());
  EXPECT_GT(stop[0], 0.0f) << "the stop fades";
  EXPECT_EQ(stop.back(), 0.0f) << "within a few milliseconds";
  EXPECT_EQ(mix.voiceCount(), 0u);
}

TEST_F(SoundMixTest, OneTuneGivesWayToTheNextInACrossfade) {
  auto& title = Music(0.4f);
  auto& run = Music(0.4f);
  mix.Play(title);
  Next(SoundMix::kMusicFadeSeconds + Lag());
  EXPECT_NEAR(Next(0.01).back(), 0.4f, 1e-3f) << "faded in";
  // No samples are rendered between Stop and Play, so both fades begin on the same sample.
  mix.Stop(title);
  mix.Play(run);
  // With both tunes at 0.4, shares of 0.25 and 0.75 give 0.1 + 0.3 = 0.4. A dip or a bump would
  // mean the two fades do not add up to one.
  const std::vector<float> fade = Next(SoundMix::kMusicFadeSeconds);
  EXPECT_EQ(mix.voiceCount(), 1u) << "the title has gone when the run's tune is in";
  // Each at its share of the way through, the sum stays level across the change.
  for (size_t i = 0; i < fade.size(); i += 100) EXPECT_NEAR(fade[i], 0.4f, 2e-3f) << i;
  mix.Play(run);  // played again, it starts over from silence while the old voice fades
  EXPECT_EQ(mix.voiceCount(), 2u);
}

TEST_F(SoundMixTest, GroupAndMasterVolumesApplyToWhatIsSoundingWithinOneBuffer) {
  auto& music = Music(0.4f);
  auto& effect = Effect(0.2f, 100.0);
  mix.Play(music);
  mix.Play(effect);
  // Lets the music's fade-in finish first; otherwise it would be mixed up with the volume changes
  // measured below.
  Next(SoundMix::kMusicFadeSeconds + 0.1);
  // The last case goes back to full volume, to show that voices turned down to nothing kept
  // playing and return.
  const struct Case {
    float master;
    float music;
    float effects;
  } cases[] = {{1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    mix.SetMasterVolume(c.master);
    mix.SetGroupVolume(SoundGroup::Music, c.music);
    mix.SetGroupVolume(SoundGroup::Effects, c.effects);
    Next(0.1);
    // For the case 0.5, 0.5, 1 this is 0.5 * (0.4 * 0.5 + 0.2 * 1) = 0.2.
    const float expected = c.master * (0.4f * c.music + 0.2f * c.effects);
    // Reached by the buffer's end, heard once the look-ahead has passed.
    const std::vector<float> after = Next(0.1);
    EXPECT_NEAR(after[mix.latency()], expected, 1e-3f) << c.master << " " << c.music << " " << c.effects;
    EXPECT_NEAR(after.back(), expected, 1e-3f);
  }
}

TEST_F(SoundMixTest, EverySoundAtOnceOverBothTunesStaysBelowFullScale) {
  SoundMix real{content::kSoundSampleRate};
  std::vector<engine::AudioSource*> sources;
  for (const char* name : {"title-music", "run-music", "diamond", "move", "level-up", "death", "death-echo", "new-best",
                           "change-role", "go"}) {
    auto& source = scene->CreateObject(name).AddComponent<engine::AudioSource>();
    source.clip = content::SoundClip(name);
    // A clip with a sample count of zero is taken for a streamed tune, which also puts it in the
    // Music group below.
    source.loop = source.clip.sampleCount == 0;
    source.group = source.loop ? SoundGroup::Music : SoundGroup::Effects;
    sources.push_back(&source);
  }
  // Half a second of samples; four of these a round over eight rounds make 16 seconds, with every
  // source played again at the start of each round.
  std::vector<float> out(content::kSoundSampleRate / 2);
  float peak = 0.0f;
  for (int round = 0; round < 8; ++round) {
    for (const engine::AudioSource* source : sources) real.Play(*source);
    for (int half = 0; half < 4; ++half) {
      real.Render(out.data(), out.size());
      for (float s : out) peak = std::max(peak, std::abs(s));
    }
  }
  EXPECT_LE(peak, SoundMix::kCeiling);
  // Without this lower bound a silent or far too quiet mix would pass the ceiling check.
  EXPECT_GT(peak, 0.9f * SoundMix::kCeiling) << "the pile-up is loud, only held down to the ceiling";
}

// Effects piled up as in a dense run are levelled down, the tune under them with the whole; the
// levellers hear the groups before their volumes, so with a group turned down or off the rest
// plays exactly as it does in the full mix, and the music alone is what it is under the effects.
TEST_F(SoundMixTest, DensePlayIsLevelledTheSameWhateverTheGroupsVolumes) {
  constexpr int kRealRate = content::kSoundSampleRate;
  // One second of a whole number of cycles, so the looped clip joins its own start without a jump.
  const auto tone = [](double hz, float level) {
    std::vector<float> samples(kRealRate);
    for (size_t i = 0; i < samples.size(); ++i) {
      samples[i] = level * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRealRate));
    }
    return samples;
  };
  auto& effects = scene->CreateObject("pile").AddComponent<engine::AudioSource>();
  effects.clip = engine::AudioClip::Of("pile", tone(1000.0, 0.5f), kRealRate);
  effects.loop = true;
  auto& music = scene->CreateObject("tune").AddComponent<engine::AudioSource>();
  music.clip = engine::AudioClip::Of("tune", tone(250.0, 0.3f), kRealRate);
  music.loop = true;
  music.group = SoundGroup::Music;
  // Each call uses a new mix, so the levellers start from the same state, and sets the volumes
  // before Play so they hold from the start.
  const auto played = [&](float musicVolume, float effectsVolume) {
    SoundMix real{kRealRate};
    real.SetGroupVolume(SoundGroup::Music, musicVolume);
    real.SetGroupVolume(SoundGroup::Effects, effectsVolume);
    real.Play(music);
    real.Play(effects);
    std::vector<float> out(12 * kRealRate);
    for (size_t at = 0; at < out.size(); at += 512)
      real.Render(out.data() + at, std::min<size_t>(512, out.size() - at));
    return out;
  };
  const std::vector<float> musicAlone = played(1.0f, 0.0f);
  const std::vector<float> effectsAlone = played(0.0f, 1.0f);
  const std::vector<float> halfEffects = played(1.0f, 0.5f);
  // Only the last of the twelve seconds is measured, when the levellers have had time to settle.
  const size_t lastSecond = musicAlone.size() - kRealRate;
  const std::vector<float> settled(effectsAlone.begin() + static_cast<std::ptrdiff_t>(lastSecond), effectsAlone.end());
  // 0.25 is half the tone's own peak of 0.5, and halving is about 6 dB; the lower bound below
  // rules out silence.
  EXPECT_LT(Peak(settled), 0.25f) << "the pile is brought down by more than 6 dB";
  EXPECT_GT(Peak(settled), 0.05f);
  const std::vector<float> tune(musicAlone.begin() + static_cast<std::ptrdiff_t>(lastSecond), musicAlone.end());
  EXPECT_LT(Peak(tune), 0.9f * 0.3f) << "and the tune with the whole";
  // If the levellers apply the same gain g in all three runs, the half-volume mix is g * music +
  // 0.5 * g * effects, exactly the sum of the separate runs. A gain that followed the group
  // volumes would break this.
  for (size_t i = kRealRate; i < halfEffects.size(); ++i) {
    ASSERT_NEAR(halfEffects[i], musicAlone[i] + 0.5f * effectsAlone[i], 1e-4f) << i;
  }
}

TEST_F(SoundMixTest, AClipAtAnotherRateOrWithoutSamplesStaysSilentAndIsReportedOnce) {
  auto& other = scene->CreateObject("other").AddComponent<engine::AudioSource>();
  // Twice the mix's rate, so its samples do not fit the mix as they stand.
  other.clip = engine::AudioClip::Of("other", std::vector<float>(100, 0.5f), kRate * 2);
  auto& nameOnly = scene->CreateObject("kazoo").AddComponent<engine::AudioSource>();
  nameOnly.clip.name = "kazoo";
  // Played twice so that a report made at every Play would give four entries instead of two.
  for (int i = 0; i < 2; ++i) {
    mix.Play(other);
    mix.Play(nameOnly);
  }
  EXPECT_EQ(Peak(Next(0.1)), 0.0f);
  EXPECT_EQ(mix.voiceCount(), 0u);
  int reports = 0;
  for (const auto& entry : engine::Log::Entries()) {
    reports += entry.text.find("'other'") != std::string::npos || entry.text.find("'kazoo'") != std::string::npos;
  }
  EXPECT_EQ(reports, 2);
}

}  // namespace
