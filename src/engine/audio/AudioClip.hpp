#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SampleStream.hpp"

namespace engine {

// A clip's samples, made the first time a platform asks for them (once, from whichever thread
// asks first), so a machine that plays no sound never spends the time to make them.
class ClipSamples {
 public:
  using Make = std::function<std::vector<float>()>;

  explicit ClipSamples(Make make) : make_(std::move(make)) {}
  ClipSamples(const ClipSamples&) = delete;
  ClipSamples& operator=(const ClipSamples&) = delete;

  const std::vector<float>& Get() const {
    std::call_once(made_, [this] {
      samples_ = make_();
      make_ = nullptr;
    });
    return samples_;
  }

 private:
  mutable std::once_flag made_;
  mutable Make make_;
  mutable std::vector<float> samples_;
};

// A sound by name and its length. A platform that plays real sound reads the clip's samples,
// mono from -1 to 1 at `sampleRate` per second, or a stream of them made as they play; without
// either it finds the sound by name.
struct AudioClip {
  using MakeStream = std::function<std::unique_ptr<SampleStream>()>;

  std::string name{};
  int sampleRate = 0;
  // How many samples the clip lasts, known without making them; 0 for a stream, which has no end.
  size_t sampleCount = 0;
  // Null for a clip that carries no sound of its own.
  std::shared_ptr<const ClipSamples> source{};
  // Set instead of `source` for a sound made as it plays: each play begins a stream of its own.
  MakeStream stream{};

  // A clip of samples made already.
  static AudioClip Of(std::string name, std::vector<float> samples, int sampleRate) {
    const size_t count = samples.size();
    auto source = std::make_shared<const ClipSamples>([made = std::move(samples)] { return made; });
    return {std::move(name), sampleRate, count, std::move(source)};
  }

  // A clip made as it plays, from its start each time it is played; played looping, it goes on
  // until stopped.
  static AudioClip Streamed(std::string name, int sampleRate, MakeStream stream) {
    return {std::move(name), sampleRate, 0, nullptr, std::move(stream)};
  }

  bool empty() const { return name.empty(); }
  // Seconds of sound carried; 0 when the clip carries none.
  double length() const {
    return sampleRate > 0 ? static_cast<double>(sampleCount) / static_cast<double>(sampleRate) : 0.0;
  }
  // The samples, made on the first call; empty for a clip that carries no sound.
  const std::vector<float>& Samples() const {
    static const std::vector<float> none;
    return source ? source->Get() : none;
  }
};

}  // namespace engine
