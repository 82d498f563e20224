#pragma once

namespace game {

// A component that wants to hear when the pool hands its object out.
class IpooledObject {
 public:
  virtual ~IpooledObject() = default;
  virtual void OnObjectSpawn() = 0;
};

}  // namespace game
