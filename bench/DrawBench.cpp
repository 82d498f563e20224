// The cost of drawing one frame of a run with SDL's software renderer, at a phone's full 1080 x 1920
// and at the desktop window's 540 x 960: the slowest way the desktop can draw, and the one every
// machine has.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "content/MainScene.hpp"
#include "engine/input/PointerInput.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "platform/desktop/SceneRenderer.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Tap(engine::Scene& scene, engine::PointerInput& pointer, const engine::Button& control) {
  const engine::Rect rect = control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene.screen());
  const engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  pointer.Down(0, centre);
  scene.Step(kFrame);
  pointer.Up(0, centre);
  scene.Step(kFrame);
}

void BM_DrawRunFrame(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
  // The window's own pixel format: SDL's software renderer draws into RGBA32 (the off-screen target's,
  // which reads back without conversion) at about half the speed, so that would not measure the game.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    state.SkipWithError(SDL_GetError());
  } else {
    engine::Scene scene;
    const content::MainScene main = content::BuildMainScene(scene);
    scene.Awaken();
    engine::PointerInput pointer(scene);
    // Into a run: play, the tutorial's start once it takes a press, then a second of running.
    scene.Step(kFrame);
    Tap(scene, pointer, *main.playButton);
    for (int i = 0; i < 120 && !main.tutorialStartButton->IsInteractable(); ++i) scene.Step(kFrame);
    Tap(scene, pointer, *main.tutorialStartButton);
    for (int i = 0; i < 60; ++i) scene.Step(kFrame);

    desktop::SceneRenderer renderer(sdl, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    double time = scene.time();
    for (auto _ : state) {
      renderer.Draw(scene, main, {}, time);
      time += kFrame;
    }
  }
  if (sdl) SDL_DestroyRenderer(sdl);
  if (surface) SDL_FreeSurface(surface);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawRunFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace
