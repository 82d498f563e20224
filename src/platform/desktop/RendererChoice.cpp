#include "platform/desktop/RendererChoice.hpp"

#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace desktop {
namespace {

bool SoftwareGlAskedFor() {
  const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  return value && *value && std::string_view(value) != "0";
}

#if defined(SDL_VIDEO_DRIVER_X11)
// An X server without DRI2, DRI3 or NVIDIA's own extension (a virtual frame buffer, a remote
// display) leaves GL nothing but software. Xlib is already loaded by SDL; it is only looked up.
bool X11HasNoDirectRendering(Display* display) {
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
  bool direct = !query;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query && query(display, extension, &opcode, &event, &error)) direct = true;
  }
  SDL_UnloadObject(xlib);
  return !direct;
}
#endif

}  // namespace

bool RendererChoice::DisplayHasNoGpu(SDL_Window* window) {
  if (SoftwareGlAskedFor()) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return X11HasNoDirectRendering(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return false;
}

bool RendererChoice::DrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  // The GL renderers keep their context current on the window they draw into.
  using GetString = const GLubyte* (*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
  if (!name) return false;
  const std::string_view driver(name);
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
    if (driver.find(software) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace desktop
