#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.hpp"
#include "engine/object/Component.hpp"
#include "engine/util/RingQueue.hpp"

namespace engine {

// Plays named states, one per layer, and fires their events as their time passes. The scene's
// Animators advance it once a frame while it is enabled on an active object.
class Animator : public Cloneable<Animator> {
 public:
  static constexpr std::string_view kClassName = "Animator";
  struct Played {
    std::string state{};
    int layer = 0;
    friend bool operator==(const Played&, const Played&) = default;
  };

  // Scene data: the states this animator knows, set before any of them is played.
  std::vector<AnimationState> states;

  Animator() = default;
  // A copy knows the same states but has played nothing yet.
  Animator(const Animator& other) : Cloneable(other), states(other.states) {}

  // Starts the state from its beginning on `layer` (negative: the state's own layer), replacing
  // whatever that layer was playing. An unknown name is reported and changes nothing.
  void Play(std::string_view stateName, int layer = -1);

  // The state a layer is playing, or null if nothing was played on it.
  const AnimationState* CurrentState(int layer) const;
  // Seconds into the current state of a layer; a finished state that does not loop holds at its length.
  float StateTime(int layer) const;
  // Seconds since a layer's current state was played, going on past its end.
  float StateAge(int layer) const;
  // The most recent plays (up to kHistoryLimit), oldest first; a long session forgets the rest,
  // so its memory stays flat, and the room for them is taken at the first play.
  static constexpr size_t kHistoryLimit = 256;
  const RingQueue<Played>& playedHistory() const { return history_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class Animators;

  struct Playback {
    size_t state = 0;
    double time = 0.0;
    double age = 0.0;       // as time, but not held at the state's end
    size_t nextEvent = 0;   // events are kept in time order; those before this one have fired
    uint64_t serial = 0;    // changes on every play, so a call that replays the layer is noticed
    uint64_t heldPass = 0;  // a play made during an advance waits for the next one
    bool settled = false;   // ended and fired all it will, so it only grows older until played again
  };

  // How a layer's advance ended: on, stopped by an event call (it played on the layer, or switched
  // the animator off), or with the animator destroyed by one.
  enum class Went { On, Stopped, Gone };

  // Advances every layer by `deltaTime`; `pass` numbers the scene's advance.
  void Advance(float deltaTime, uint64_t pass);
  bool Settled(const Playback& playback) const;
  Went AdvanceLayer(Playback& playback, double deltaTime);
  Went FireDue(Playback& playback);
  int FindState(std::string_view name) const;

  std::map<int, Playback> layers_;  // a map, so a layer added by an event leaves the others in place
  RingQueue<Played> history_;
  uint64_t nextSerial_ = 0;
};

}  // namespace engine
