#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OffscreenRenderer.hpp"
#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/Picture.hpp"
#include "platform/desktop/Overlay.hpp"
#include "platform/desktop/SceneRenderer.hpp"

namespace testing_support {

// The scene as the player sees it this frame, drawn by the game's renderer; written beside the test
// binary under `pngName` when one is given, to look at.
inline engine::Picture DrawScene(desktop::SceneRenderer& renderer, engine::Scene& scene, const content::MainScene& main,
                                 const desktop::Overlay& overlay, const std::string& pngName = {}) {
  renderer.Draw(scene, main, overlay, scene.time());
  engine::Picture picture = renderer.ReadPixels();
  if (!pngName.empty()) {
    EXPECT_TRUE(WritePng(picture, std::filesystem::current_path() / pngName));
  }
  return picture;
}

}  // namespace testing_support
