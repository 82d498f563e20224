#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/LogsToScene.hpp"
#include "engine/services/Picture.hpp"
#include "engine/services/ScreenshotShare.hpp"

namespace engine {

struct Screen;

// Shares a screenshot without a native share sheet: the frame from the pixel source is written
// as a PNG in the data folder and handed to the share hook, which stands in for the sheet.
class LocalScreenshotShare : public ScreenshotShare, public LogsToScene {
 public:
  using PixelSource = std::function<Picture()>;
  using ShareHook =
      std::function<void(const std::filesystem::path& picture, std::string_view message, std::string_view subject)>;

  // Pictures are written into `folder`; with none, nothing is shared.
  LocalScreenshotShare(std::filesystem::path folder, PixelSource source, ShareHook hook);

  // A headless platform has no drawn frame: this source says so and gives a blank one of the
  // screen's current size.
  static PixelSource BlankScreenSource(const Screen& screen);

  // The file is replaced atomically, so a share interrupted halfway leaves the earlier picture.
  // A name that is not a plain file name is refused; nothing is offered when saving fails.
  void ShareScreenshot(std::string_view fileName, std::string_view message, std::string_view subject) override;

  // The picture as PNG bytes, or nullopt (with a warning) when it cannot be encoded.
  static std::optional<std::string> EncodePng(const Picture& picture);

 private:
  std::filesystem::path folder_;
  PixelSource source_;
  ShareHook hook_;
};

}  // namespace engine
