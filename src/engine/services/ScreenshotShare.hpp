#pragma once

#include <string_view>

namespace engine {

// The native share sheet for a picture of the screen.
class ScreenshotShare {
 public:
  virtual ~ScreenshotShare() = default;
  // Captures the frame just drawn, writes it as `fileName`.png in the persistent data folder
  // (replacing an earlier one) and offers it with the message and subject.
  virtual void ShareScreenshot(std::string_view fileName, std::string_view message, std::string_view subject) = 0;
};

}  // namespace engine
