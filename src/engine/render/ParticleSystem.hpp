#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/render/Color.hpp"

namespace engine {

// An emitter the platform draws. Each particle starts with a colour picked at random between
// the two start colours.
class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  static constexpr std::string_view kClassName = "ParticleSystem";
  Color startColorMin = Color::white;
  Color startColorMax = Color::white;
  bool playOnAwake = false;

  ParticleSystem() = default;
  // A copy starts stopped, like any freshly made emitter.
  ParticleSystem(const ParticleSystem& other);

  bool isPlaying() const { return playing_; }
  // Emitting needs an active emitter; on a switched-off object this does nothing.
  void Play();
  void Stop() { playing_ = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  bool playing_ = false;
};

}  // namespace engine
