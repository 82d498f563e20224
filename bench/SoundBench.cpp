// The cost of the game's sound: one second of each tune as it is made, and one second of the
// mixer playing the run's tune under a steady rain of effects, in the buffers a device asks for.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/Music.hpp"
#include "content/SoundClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/object/Scene.hpp"
#include "platform/desktop/SoundMix.hpp"

namespace {

constexpr size_t kBuffer = 512;
constexpr size_t kSecond = content::kSoundSampleRate;

void BM_MusicSecond(benchmark::State& state) {
  auto music = state.range(0) == 0 ? content::TitleMusic() : content::RunMusic();
  std::vector<float> buffer(kBuffer);
  for (auto _ : state) {
    for (size_t made = 0; made < kSecond; made += kBuffer) music->Fill(buffer.data(), kBuffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MusicSecond)->ArgName("run")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MixSecondOfRun(benchmark::State& state) {
  engine::Scene scene;
  auto source = [&scene](const char* name, bool music) -> engine::AudioSource& {
    auto& made = scene.CreateObject(name).AddComponent<engine::AudioSource>();
    made.clip = content::SoundClip(name);
    made.loop = music;
    made.group = music ? engine::SoundGroup::Music : engine::SoundGroup::Effects;
    return made;
  };
  const engine::AudioSource& music = source("run-music", true);
  const engine::AudioSource* effects[] = {&source("move", false), &source("diamond", false),
                                          &source("change-role", false)};
  desktop::SoundMix mix(content::kSoundSampleRate);
  mix.Play(music);
  std::vector<float> buffer(kBuffer);
  size_t played = 0;
  for (auto _ : state) {
    for (size_t made = 0; made < kSecond; made += kBuffer) {
      // An effect every buffer, some forty a second: more than any player plays.
      mix.Play(*effects[played++ % 3]);
      mix.Render(buffer.data(), kBuffer);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixSecondOfRun)->Unit(benchmark::kMillisecond);

}  // namespace
