#pragma once

#include <set>

namespace engine {

enum class Key { H, J, Up, Down, W, S, Space, Enter, Escape, M, F11 };

// Keys that went down during the current frame. The platform presses them before a frame and
// the scene releases them after it.
class Keyboard {
 public:
  void Press(Key key) { down_.insert(key); }
  bool GetKeyDown(Key key) const { return down_.contains(key); }
  // Most frames press nothing, and then there is nothing to release.
  void EndFrame() {
    if (!down_.empty()) down_.clear();
  }

 private:
  std::set<Key> down_;
};

}  // namespace engine
