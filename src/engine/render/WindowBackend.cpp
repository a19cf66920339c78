/*
 * Opens an SDL window and passes each drawing call to the one backend chosen while it is
 * constructed: SDL's renderer or the software one. ChooseRenderer decides, and Active gives the
 * other methods the result. In software a frame is drawn in memory between BeginFrame or
 * BeginPartialFrame and EndFrame, which copies the damaged rectangles to the window's surface.
 * When no window could be made there is no backend either, and the drawing calls do nothing.
 */
#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// Whether this machine has a GPU device at all (Linux exposes them under /dev); elsewhere
// assume one and let the renderer's own name tell.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  // With an error code the iterator does not throw: a missing or unreadable directory gives an
  // empty loop, and the check below it decides.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

// The OpenGL renderer string of the renderer's current context, empty when not OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Comparing six letters also lets the OpenGL ES drivers through, whose names begin the same way.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0)
    return "";
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up through SDL at run time, so the program need not link to OpenGL. The string belongs
  // to the driver, so it is copied into the result.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned GlRenderer = 0x1F01;
  const unsigned char* name = getString != nullptr ? getString(GlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Searches inside the string, since drivers add version details around the name. The comparison is
// case-sensitive.
bool IsCpuRasteriser(const std::string& glRenderer) {
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader", "lavapipe"}) {
    if (glRenderer.find(cpu) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

WindowBackend::WindowBackend(const std::string& title, int width, int height, bool resizable,
                             std::optional<std::pair<int, int>> position) {
  // No high-dpi drawable: Input maps window coordinates with the screen size, so the two
  // must stay the same pixels.
  Uint32 flags = resizable ? SDL_WINDOW_RESIZABLE : 0;
  const int x = position ? position->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = position ? position->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  _window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
  if (_window == nullptr) {
    Log::Error("window: {}", SDL_GetError());
    return;
  }
  ChooseRenderer();
}

// The cheap tests come first, so a renderer is created only when a GPU seems likely. A driver
// named in the hint, which SDL also reads from the environment, skips the guesses about the
// machine; only "software" is handled here, the rest is left to SDL.
void WindowBackend::ChooseRenderer() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool driverChosen = driver != nullptr && *driver != '\0';
  if (driverChosen && std::strcmp(driver, "software") == 0) return UseSoftware("SDL_RENDER_DRIVER=software");
  if (!driverChosen) {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced != nullptr && *forced != '\0' && std::strcmp(forced, "0") != 0)
      return UseSoftware("LIBGL_ALWAYS_SOFTWARE is set");
    if (!MayHaveGpu()) return UseSoftware("no GPU device");
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) return UseSoftware(std::string("no hardware renderer: ") + SDL_GetError());
  const std::string gl = GlRendererName(renderer);
  if (!driverChosen && IsCpuRasteriser(gl)) {
    // The window's surface cannot be used while a renderer is attached to the window, so this one
    // goes before the software path starts. The name in gl is a copy and outlives it.
    SDL_DestroyRenderer(renderer);
    return UseSoftware("OpenGL is " + gl + ", a CPU rasteriser");
  }
  SDL_RendererInfo info{};
  _rendererName = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "?";
  _gpu = std::make_unique<SdlBackend>(renderer);
  Log::Info("window: drawing with SDL's {} renderer{}", _rendererName, gl.empty() ? "" : " (" + gl + ")");
}

void WindowBackend::UseSoftware(const std::string& why) {
  // The window's own framebuffer (shared memory on X11), not a GL texture standing in for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  _software = std::make_unique<SoftwareBackend>(std::max(1, w), std::max(1, h));
  _rendererName = "software";
  Log::Info("window: drawing with the engine's software renderer, only what changed ({})", why);
}

WindowBackend::~WindowBackend() {
  // The backends go before the window, because the GPU one was built on a renderer made for it.
  _gpu.reset();
  _software.reset();
  if (_window != nullptr) SDL_DestroyWindow(_window);
}

RenderBackend* WindowBackend::Active() const {
  if (_gpu) return _gpu.get();
  return _software.get();
}

int WindowBackend::Width() const {
  if (_gpu) return _gpu->Width();
  int w = 0, h = 0;
  if (_window != nullptr) SDL_GetWindowSize(_window, &w, &h);
  return w;
}

int WindowBackend::Height() const {
  if (_gpu) return _gpu->Height();
  int w = 0, h = 0;
  if (_window != nullptr) SDL_GetWindowSize(_window, &w, &h);
  return h;
}

void WindowBackend::BeginFrame(const Color& clear) {
  _drawCalls = 0;
  // The frame in memory follows the window here, at the start of a whole frame. A window reporting
  // 0 still gets a frame of 1 x 1.
  if (_software) _software->Resize(std::max(1, Width()), std::max(1, Height()));
  if (RenderBackend* active = Active()) active->BeginFrame(clear);
}

// A partial frame relies on the pixels of the one before, so it needs the software path and an
// unchanged size. Otherwise the damage is ignored and a whole frame begins.
void WindowBackend::BeginPartialFrame(const Color& clear, std::span<const PixelRect> damage) {
  _drawCalls = 0;
  if (!_software) return BeginFrame(clear);
  if (_software->Width() != Width() || _software->Height() != Height()) return BeginFrame(clear);
  _software->BeginPartialFrame(clear, damage);
}

void WindowBackend::DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices,
                                  std::span<const int> indices, const Color& color, BlendMode blend) {
  RenderBackend* active = Active();
  if (active == nullptr) return;
  active->DrawTriangles(sprite, vertices, indices, color, blend);
  // Copied rather than added up, since the backend does the counting for the frame.
  _drawCalls = active->DrawCallsThisFrame();
}

void WindowBackend::SetClip(const std::optional<PixelRect>& clip) {
  if (RenderBackend* active = Active()) active->SetClip(clip);
}

void WindowBackend::EndFrame() {
  if (_gpu) {
    _gpu->EndFrame();
    _pixelsShown = std::int64_t{_gpu->Width()} * _gpu->Height();
    return;
  }
  if (!_software) return;
  // Cleared before the early returns, so a frame that could not be shown counts as 0 pixels.
  _pixelsShown = 0;
  SDL_Surface* surface = SDL_GetWindowSurface(_window);
  SDL_Surface* frame = _software->Frame();
  if (surface == nullptr || frame == nullptr) {
    // Logged once only, or a lasting failure would write a line every frame.
    if (!_loggedNoSurface) Log::Error("window: no surface to show the frame on: {}", SDL_GetError());
    _loggedNoSurface = true;
    return;
  }
  // A resize since the frame began: the next frame is drawn whole at the new size.
  if (surface->w != frame->w || surface->h != frame->h) return;
  // The frame has to replace what the window showed; blending would mix in old pixels wherever
  // alpha is below 255.
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  std::vector<SDL_Rect> rects;
  for (const PixelRect& r : _software->Damage()) {
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    // The blit writes the clipped area back into its target rectangle, so it gets a copy and rect
    // stays as it was for the update below.
    SDL_Rect target = rect;
    SDL_BlitSurface(frame, &rect, surface, &target);
    rects.push_back(rect);
    _pixelsShown += r.Area();
  }
  // With no damage nothing is sent, and the window keeps its last picture.
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
}

SurfacePtr WindowBackend::ReadPixels() {
  RenderBackend* active = Active();
  return active != nullptr ? active->ReadPixels() : nullptr;
}

unsigned WindowBackend::WindowId() const { return _window != nullptr ? SDL_GetWindowID(_window) : 0; }

void WindowBackend::ForgetTextures() {
  if (_gpu) _gpu->ForgetTextures();
}

}  // namespace Engine
