/*
 * Starts an emitter on request or when it is enabled.
 */
#include "engine/render/ParticleSystem.hpp"

namespace engine {

// playing_ is not listed, so it takes its initialiser, false.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other),
      startColorMin(other.startColorMin),
      startColorMax(other.startColorMax),
      playOnAwake(other.playOnAwake) {}

void ParticleSystem::Play() {
  if (IsActiveAndEnabled()) playing_ = true;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

}  // namespace engine
