#pragma once

#include <memory>
#include <optional>
#include <string>

#include "DrawnScene.hpp"
#include "OffscreenRenderer.hpp"
#include "game/player/CameraController.hpp"
#include "platform/desktop/Overlay.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "support/MainSceneTest.hpp"

namespace testing_support {

// The main scene as the game's renderer draws it off screen, on a screen of the test's choosing.
class DrawnMainSceneTest : public MainSceneTest {
 protected:
  using MainSceneTest::MainSceneTest;

  // The scene's screen and the renderer's output at `screen`, the camera fitted to it; false, with
  // the reason in output->error(), where there is no off-screen renderer.
  bool UseScreen(engine::Screen screen) {
    scene->screen() = screen;
    main.camera->GetComponent<game::CameraController>()->MultipleResolution();
    output = std::make_unique<OffscreenRenderer>();
    if (!output->Start(screen.width, screen.height)) return false;
    renderer = std::make_unique<desktop::SceneRenderer>(output->renderer(), kFontFile);
    return true;
  }
  // The frame as it stands, with `overlay` over it; written to `pngName` when pictures are asked for.
  engine::Picture Render(const std::string& pngName = {}) {
    return DrawScene(*renderer, *scene, main, overlay, pngName);
  }
  std::optional<engine::Rect> DrawnArea(engine::GameObject& object) {
    return testing_support::DrawnArea(object, [this] { return Render(); });
  }

  std::unique_ptr<OffscreenRenderer> output;
  std::unique_ptr<desktop::SceneRenderer> renderer;
  desktop::Overlay overlay;
};

}  // namespace testing_support
