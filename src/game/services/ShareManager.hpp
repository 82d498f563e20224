#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/time/Routine.hpp"

namespace game {

// Shares a picture of the screen, taken once the frame of the press has been drawn.
class ShareManager : public engine::Cloneable<ShareManager> {
 public:
  static constexpr std::string_view kClassName = "ShareManager";
  std::string screenShotName = "ScreenShot";
  std::string shareMessage = "Fighting ! ";

  void ShareScreenShot();
  engine::Routine Sharing();
};

}  // namespace game
