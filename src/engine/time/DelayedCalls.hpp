#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.hpp"

namespace engine {

class Component;

// Operations of components run after a delay in seconds of game time, keyed by the component
// and the operation's name so they can be cancelled by that name.
class DelayedCalls {
 public:
  void Schedule(Component& owner, std::string name, double due, uint64_t frame, std::function<void()> call);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;
  bool AnyPending() const { return !pending_.empty(); }

  // Fires, in order of due time (ties in order of scheduling), every call that is due at `time`
  // and was scheduled before `frame`. `onFire` hears of each call before it runs.
  void RunDue(double time, uint64_t frame, const std::function<void(const Component&, std::string_view)>& onFire);

 private:
  struct Call {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    uint64_t order;
    uint64_t frame;
    std::function<void()> call;
  };
  std::vector<Call> pending_;
  std::vector<std::pair<double, uint64_t>> due_;  // kept between frames so a frame allocates nothing
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
