/*
 * Opens the game's window, picks what draws into it and keeps track of where it stands. Open
 * starts SDL's video, settles the place, makes the window and then tries an accelerated renderer
 * before the software one; the destructor undoes as much of this as was done. After that, Notice
 * and ToggleFullscreen keep the windowed frame apart from the full-screen state, so Place can
 * report both.
 */
#include "platform/desktop/SdlWindow.hpp"

#include <SDL_ttf.h>

#include <string>

#include "engine/log/Log.hpp"
#include "platform/desktop/RendererChoice.hpp"
#include "platform/desktop/render/AppIconArt.hpp"

namespace desktop {
namespace {

constexpr int kMinimumWidth = 270;
constexpr int kMinimumHeight = 480;

void Refuse(const std::string& what) { engine::Log::Warning("No game window: " + what + ": " + SDL_GetError()); }

// A renderer on the graphics card, or null to draw in software: there is none, or GL would run on
// the processor. A renderer named by SDL_RENDER_DRIVER is taken as it is.
SDL_Renderer* AcceleratedRenderer(SDL_Window* window) {
  // A driver named by the hint skips both software checks, so GL on the processor is kept when it
  // was asked for.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && RendererChoice::DisplayHasNoGpu(window)) {
    engine::Log::Message("The display has no graphics card to draw with; drawing in software");
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    engine::Log::Message(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    return nullptr;
  }
  // The first check can miss software GL, so the finished renderer is asked as well. It is
  // destroyed before returning because a window can have only one renderer, and the software one
  // would otherwise fail.
  if (!chosen && RendererChoice::DrawsInSoftware(renderer)) {
    engine::Log::Message("GL here runs on the processor; drawing in software");
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return renderer;
}

// The window's icon for the task bar and the window list, drawn as the installed icons are.
void SetIcon(SDL_Window* window) {
  constexpr int kSide = 64;
  engine::Picture icon = render::PaintAppIcon(kSide, render::kDesktopIconSafe);
  if (icon.rgba.empty()) return;
  // The surface borrows the picture's pixels without copying them, so `icon` must live until the
  // surface is freed. SDL keeps its own copy of the icon, which is why the surface can go straight
  // after.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

std::vector<ScreenArea> UsableAreas() {
  std::vector<ScreenArea> areas;
  const int displays = SDL_GetNumVideoDisplays();
  // A display that cannot be measured is left out, and a negative count from SDL skips the loop,
  // so the list may be empty.
  for (int display = 0; display < displays; ++display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0) areas.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  return areas;
}

// Settles the first frame in order: the settings' size, centred, unless placing on a display is
// asked for; then the kept place fitted to the present displays; then a first place on the first
// display. With nothing kept and no display measured, it falls back to the centred frame.
WindowPlace Placed(const SdlWindow::Settings& settings) {
  WindowPlace centred;
  centred.frame = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height};
  centred.fullscreen = settings.fullscreen;
  if (!settings.placeOnDisplay) return centred;
  const std::vector<ScreenArea> areas = UsableAreas();
  if (settings.kept) return PlaceOnDisplays(*settings.kept, areas);
  return areas.empty() ? centred : FirstWindowPlace(areas.front());
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Refuse("the display cannot be reached");
    return nullptr;
  }
  // From here on an early return runs the destructor, which cleans up a half-opened window. The
  // failed start of video above returns before this, so it is not matched by a quit.
  std::unique_ptr<SdlWindow> window(new SdlWindow);
  window->ttf_ = TTF_Init() == 0;
  // Missing text is not fatal: the window still opens, and the flag keeps TTF_Quit from running
  // without its TTF_Init.
  if (!window->ttf_) engine::Log::Warning(std::string("Text cannot be drawn: ") + TTF_GetError());
  const WindowPlace place = Placed(settings);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Either the place or the settings can ask for full screen.
  if (place.fullscreen || settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ =
      SDL_CreateWindow("Flipstep", place.frame.x, place.frame.y, place.frame.width, place.frame.height, flags);
  if (!window->window_) {
    Refuse("the window cannot be made");
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window->window_, kMinimumWidth, kMinimumHeight);
  SetIcon(window->window_);
  window->windowed_ = place.frame;
  window->fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // The frame asked for may hold SDL_WINDOWPOS_CENTERED, which is a marker and not a coordinate,
  // so the real position and size are read back.
  if (!window->fullscreen_) window->NoteWindowedFrame();
  window->renderer_ = AcceleratedRenderer(window->window_);
  if (!window->renderer_) {
    // Straight into the window's own frame buffer: SDL would otherwise upload every frame
    // through a GL texture, which brings back all that GL costs. A frame buffer does not wait
    // for the display, so the game paces itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!window->renderer_) {
    Refuse("nothing can draw into it");
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(window->renderer_, &info) == 0) {
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    engine::Log::Message(std::string("Drawing with the ") + info.name + " renderer" +
                         (vsync ? ", in step with the display" : ", paced by the game"));
  }
  return window;
}

// Goes in the reverse of the order in Open, the renderer before its window. The tests cover a
// window that Open gave up on partway.
SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttf_) TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowSizes SdlWindow::Sizes() const {
  WindowSizes sizes;
  SDL_GetWindowSize(window_, &sizes.windowWidth, &sizes.windowHeight);
  // On a high-density display the two sizes differ, for example a 540 by 960 window with 1080 by
  // 1920 pixels. If the output size cannot be had, one window unit counts as one pixel.
  if (SDL_GetRendererOutputSize(renderer_, &sizes.drawableWidth, &sizes.drawableHeight) != 0) {
    sizes.drawableWidth = sizes.windowWidth;
    sizes.drawableHeight = sizes.windowHeight;
  }
  return sizes;
}

void SdlWindow::ToggleFullscreen() {
  const bool full = fullscreen_;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    engine::Log::Warning(std::string("Full screen cannot be toggled: ") + SDL_GetError());
    return;
  }
  // Changed only once SDL has agreed, so a refused toggle leaves the state true to the window.
  // Notice relies on it to tell a full-screen resize from a windowed one.
  fullscreen_ = !full;
  engine::Log::Message(full ? "Windowed" : "Full screen");
}

void SdlWindow::NoteWindowedFrame() {
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void SdlWindow::Notice(const SDL_WindowEvent& event) {
  // SIZE_CHANGED comes for resizes made by the program as well as by the player. In full screen
  // both events are ignored, so the frame to go back to is not overwritten with the display's
  // size.
  const bool moved = event.event == SDL_WINDOWEVENT_MOVED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED;
  if (moved && !fullscreen_) NoteWindowedFrame();
}

WindowPlace SdlWindow::Place() const {
  WindowPlace place;
  place.frame = windowed_;
  place.fullscreen = fullscreen_;
  return place;
}

double SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a rate of 0 when it does not know it; that, and a failed query, fall through to 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60.0;
}

}  // namespace desktop
