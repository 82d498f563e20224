#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animators.hpp"
#include "engine/log/Log.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"

namespace engine {
namespace {

// Frame times summed in floating point land a hair either side of an exact event time; a
// hundredth of a millisecond is far below any frame, so within it counts as reached.
constexpr double kTimeEpsilon = 1e-5;

// FireDue stops at the first event still ahead, so it needs time order; the stable sort keeps
// events of equal time in their listed order.
void SortEventsByTime(AnimationState& state) {
  const auto earlier = [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; };
  if (!std::is_sorted(state.events.begin(), state.events.end(), earlier)) {
    std::stable_sort(state.events.begin(), state.events.end(), earlier);
  }
}

}  // namespace

void Animator::Play(std::string_view stateName, int layer) {
  const int index = FindState(stateName);
  const std::string& objectName = gameObject().name;
  if (index < 0) {
    scene().log().Warning(
        "animator on '" + objectName + "' has no state '" + std::string(stateName) + "'; nothing played", objectName);
    return;
  }
  AnimationState& state = states[static_cast<size_t>(index)];
  SortEventsByTime(state);
  const int target = layer < 0 ? state.layer : layer;
  layers_[target] =
      Playback{static_cast<size_t>(index), 0.0, 0.0, 0, ++nextSerial_, scene().animators().CurrentPass(), false};
  if (history_.empty()) history_.Reserve(kHistoryLimit);
  if (history_.size() == kHistoryLimit) history_.pop_front();
  history_.push_back({state.name, target});
  if (scene().traceSink) scene().Trace("anim:" + objectName + ":" + state.name + ":" + std::to_string(target));
}

const AnimationState* Animator::CurrentState(int layer) const {
  const auto it = layers_.find(layer);
  if (it == layers_.end() || it->second.state >= states.size()) return nullptr;
  return &states[it->second.state];
}

float Animator::StateTime(int layer) const {
  const auto it = layers_.find(layer);
  return it == layers_.end() ? 0.0f : static_cast<float>(it->second.time);
}

float Animator::StateAge(int layer) const {
  const auto it = layers_.find(layer);
  return it == layers_.end() ? 0.0f : static_cast<float>(it->second.age);
}

void Animator::OnAttach() { scene().animators().Register(*this); }
void Animator::OnDetach() { scene().animators().Unregister(*this); }

void Animator::Advance(float deltaTime, uint64_t pass) {
  const double step = std::max(0.0, static_cast<double>(deltaTime));
  for (auto& [layer, playback] : layers_) {
    if (playback.heldPass == pass) continue;
    // A state that has ended and fired all it will only grows older: its time holds at its length.
    if (playback.settled || Settled(playback)) {
      playback.settled = true;
      playback.age += step;
      continue;
    }
    const Went went = AdvanceLayer(playback, step);
    if (went == Went::Gone || (went == Went::Stopped && !IsActiveAndEnabled())) return;
  }
}

bool Animator::Settled(const Playback& playback) const {
  if (playback.state >= states.size()) return false;
  const AnimationState& state = states[playback.state];
  const double length = std::max(0.0, static_cast<double>(state.length));
  if ((state.loop && length > kTimeEpsilon) || playback.time != length) return false;
  return playback.nextEvent >= state.events.size() || state.events[playback.nextEvent].time > length + kTimeEpsilon;
}

Animator::Went Animator::AdvanceLayer(Playback& playback, double deltaTime) {
  playback.time += deltaTime;
  playback.age += deltaTime;
  for (;;) {
    if (playback.state >= states.size()) return Went::On;
    const AnimationState& state = states[playback.state];
    const double length = std::max(0.0, static_cast<double>(state.length));
    const double overshoot = playback.time - length;
    const bool atEnd = overshoot + kTimeEpsilon >= 0.0;
    const bool wraps = state.loop && length > kTimeEpsilon;  // a looping state without length plays once
    if (atEnd) playback.time = length;
    if (const Went went = FireDue(playback); went != Went::On) return went;
    if (!atEnd || !wraps) return Went::On;
    playback.time = std::max(0.0, overshoot);
    playback.nextEvent = 0;
  }
}

Animator::Went Animator::FireDue(Playback& playback) {
  const uint64_t serial = playback.serial;
  for (;;) {
    const auto& events = states[playback.state].events;
    if (playback.nextEvent >= events.size() || events[playback.nextEvent].time > playback.time + kTimeEpsilon) {
      return Went::On;
    }
    // A copy, so the call survives its animator being freed while it runs; the call may destroy
    // this animator and even free it (a scene change), which the token tells without touching it.
    const std::function<void()> call = events[playback.nextEvent++].call;
    const std::weak_ptr<const void> alive = Lifetime();
    if (call) call();
    if (alive.expired()) return Went::Gone;
    if (!IsActiveAndEnabled() || playback.serial != serial) return Went::Stopped;
  }
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
