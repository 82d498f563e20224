/*
 * Keeps scheduled calls in an unsorted list; RunDue notes the order numbers of those due, sorts
 * them by time, then looks up, removes and runs them one by one, so a running call may schedule or
 * cancel others.
 */
#include "engine/time/DelayedCalls.hpp"

#include <algorithm>

#include "engine/object/Component.hpp"

namespace engine {

void DelayedCalls::Schedule(Component& owner, std::string name, double due, uint64_t frame,
                            std::function<void()> call) {
  // ownerKey is only compared, never dereferenced, so matching does not depend on the owner still
  // existing.
  pending_.push_back(Call{Ref<Component>(&owner), &owner, std::move(name), due, nextOrder_++, frame, std::move(call)});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
  std::erase_if(pending_, [&](const Call& c) { return c.ownerKey == &owner && c.name == name; });
}

void DelayedCalls::CancelAll(const Component& owner) {
  std::erase_if(pending_, [&](const Call& c) { return c.ownerKey == &owner; });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Call& c) { return c.ownerKey == &owner && c.name == name; });
}

void DelayedCalls::RunDue(double time, uint64_t frame,
                          const std::function<void(const Component&, std::string_view)>& onFire) {
  due_.clear();
  for (const Call& c : pending_) {
    // A call scheduled in frame 7 with no delay is skipped at frame 7 and runs at 8.
    if (c.due <= time && c.frame < frame) due_.emplace_back(c.due, c.order);
  }
  std::sort(due_.begin(), due_.end());
  for (const auto& dueCall : due_) {
    const uint64_t order = dueCall.second;
    // An earlier call of this pass may have cancelled this one.
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Call& c) { return c.order == order; });
    if (it == pending_.end()) continue;
    // Taken out before it runs, since the call may change pending_ and invalidate the iterator.
    Call call = std::move(*it);
    pending_.erase(it);
    Component* owner = call.owner.Get();
    if (!owner) continue;
    onFire(*owner, call.name);
    call.call();
  }
}

}  // namespace engine
