#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/Picture.hpp"
#include "platform/desktop/Overlay.hpp"

namespace desktop {

// Draws the scene and the overlay into an SDL renderer's current target, letterboxed to the
// game's 9:16 view, with procedural art and TTF text.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // One frame at the renderer's output size; `time` drives the effects' animation.
  void Draw(engine::Scene& scene, const content::MainScene& main, const Overlay& overlay, double time);
  // The pixels of the frame just drawn, opaque RGBA, top row first.
  engine::Picture ReadPixels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
