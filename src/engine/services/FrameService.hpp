#pragma once

namespace engine {

// A service that moves on with game time. The scene advances its services at the start of
// every frame, so what they report reaches the game on the frame loop.
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void Advance(float deltaTime) = 0;
};

}  // namespace engine
