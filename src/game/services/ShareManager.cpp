#include "game/services/ShareManager.hpp"

#include "engine/object/Scene.hpp"
#include "engine/services/ScreenshotShare.hpp"
#include "engine/services/Services.hpp"

namespace game {

void ShareManager::ShareScreenShot() { StartCoroutine(Sharing()); }

// The capture waits until the frame, controls included, has been drawn.
engine::Routine ShareManager::Sharing() {
  co_await engine::EndOfFrame{};
  scene().services().screenshotShare().ShareScreenshot(screenShotName, shareMessage, "");
}

}  // namespace game
