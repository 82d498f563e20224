// flipstep-session-sound: a session's sound, played without a window (with the bot, or leaving
// the figure to run until it dies) and mixed by the desktop game's own mixer, written out as raw
// mono 32-bit float samples at the game's rate. scripts/loudness measures a skilled player's
// two minutes from it, where the desktop game has no player of its own.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/CommandLine.hpp"
#include "content/SoundClips.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/object/Scene.hpp"
#include "platform/desktop/SoundMix.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace {

// The mix made at the pace of the game's clock, as a device's buffers would ask for it: before
// each play or stop, up to the moment it comes. A group the command line silences stays at 0
// whatever the game sets it to.
class PacedMix final : public engine::AudioDevice {
 public:
  PacedMix(std::ofstream& out, std::optional<engine::SoundGroup> silenced) : out_(out), silenced_(silenced) {}

  void Play(const engine::AudioSource& source) override {
    MixUpTo(source.scene().time());
    mix_.Play(source);
  }
  void Stop(const engine::AudioSource& source) override {
    MixUpTo(source.scene().time());
    mix_.Stop(source);
  }
  void SetMasterVolume(float volume) override { mix_.SetMasterVolume(volume); }
  void SetGroupVolume(engine::SoundGroup group, float volume) override {
    mix_.SetGroupVolume(group, group == silenced_ ? 0.0f : volume);
  }

  void MixUpTo(double seconds) {
    const auto until = static_cast<uint64_t>(std::llround(seconds * content::kSoundSampleRate));
    while (made_ < until) {
      const size_t count = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), until - made_));
      mix_.Render(buffer_.data(), count);
      out_.write(reinterpret_cast<const char*>(buffer_.data()), static_cast<std::streamsize>(count * sizeof(float)));
      made_ += count;
    }
  }

 private:
  std::ofstream& out_;
  std::optional<engine::SoundGroup> silenced_;
  desktop::SoundMix mix_{content::kSoundSampleRate};
  std::vector<float> buffer_ = std::vector<float>(512);
  uint64_t made_ = 0;
};

int Main(int argc, char** argv) {
  CLI::App app{"Flipstep's sound without a window: a session mixed as the desktop game mixes it"};
  platform::session::SessionOptions options;
  options.runs = 1'000'000;
  double seconds = 120.0;
  std::string silence;
  std::string outPath;
  app.add_option("--seed", options.seed, "seed of the random source")->transform(apps::SeedText());
  app.add_flag("--bot", options.bot, "let the bot play; otherwise the figure runs until it dies");
  app.add_option("--seconds", seconds, "length of the session")->transform(apps::Within(1.0, 3600.0));
  app.add_option("--silence", silence, "a group to hold at volume 0")->check(CLI::IsMember({"music", "effects"}));
  app.add_option("--out", outPath, "the file of samples to write")->required();
  if (auto code = apps::ParseCommandLine(app, argc, argv, "flipstep-session-sound")) return *code;

  std::optional<engine::SoundGroup> silenced;
  if (!silence.empty()) silenced = silence == "music" ? engine::SoundGroup::Music : engine::SoundGroup::Effects;
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::cerr << "flipstep-session-sound: cannot write " << outPath << "\n";
    return 1;
  }
  options.maxFrames = static_cast<uint64_t>(std::ceil(seconds / options.frameTime));
  PacedMix mix(out, silenced);
  engine::PlatformPorts ports;
  ports.audio = &mix;
  auto session = platform::headless::HeadlessSession::Create(options, nullptr, false, {}, ports);
  if (!session) {
    std::cerr << "flipstep-session-sound: the session could not start\n";
    return 1;
  }
  session->Run([](const platform::session::RunSummary&) {});
  mix.MixUpTo(session->game().scene().time());
  session->game().scene().audio().SetDevice(nullptr);
  out.close();
  if (!out) {
    std::cerr << "flipstep-session-sound: writing " << outPath << " failed\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv); }
