#pragma once
// A desktop (or phone) window. On a GPU it draws through SDL's hardware renderer (whole
// frames; the GPU does the pixels). Where there is no GPU, or the only OpenGL is a CPU
// rasteriser (Mesa's llvmpipe under a virtual display, remote desktops), it draws with the
// engine's own software renderer into a frame in memory and shows only the rectangles a
// frame redrew: the cheapest way to put pixels on such a screen. The choice is logged.
// SDL_RENDER_DRIVER=software asks for the software path, any other SDL render driver for
// SDL's. Pacing is the application's job, so the renderer is made without vsync.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/SdlBackend.h"
#include "engine/render/SoftwareBackend.h"

struct SDL_Window;

namespace Engine {

class WindowBackend final : public RenderBackend {
 public:
  // Needs SDL video initialised. Check Ok() afterwards: without a display there is no window.
  // position: the window's top-left corner on the desktop; centred on the first display
  // without one.
  WindowBackend(const std::string& title, int width, int height, bool resizable = true,
                std::optional<std::pair<int, int>> position = std::nullopt);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool Ok() const { return _window != nullptr && (_gpu || _software); }
  int Width() const override;
  int Height() const override;
  bool KeepsPixels() const override { return _software != nullptr; }
  void BeginFrame(const Color& clear) override;
  void BeginPartialFrame(const Color& clear, std::span<const PixelRect> damage) override;
  void DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices, std::span<const int> indices,
                     const Color& color, BlendMode blend) override;
  void SetClip(const std::optional<PixelRect>& clip) override;
  // Shows the frame: the whole of it on a GPU, only the redrawn rectangles in software.
  void EndFrame() override;
  SurfacePtr ReadPixels() override;

  SDL_Window* Window() const { return _window; }
  // The SDL window id, to match window events to this window.
  unsigned WindowId() const;
  bool IsSoftware() const { return _software != nullptr; }
  // What draws the frames, as logged ("opengl", "software", ...).
  const std::string& RendererName() const { return _rendererName; }
  // The GPU lost its textures (a phone coming back, a driver reset): upload them again.
  void ForgetTextures();
  // Pixels the last frame put on the screen.
  std::int64_t PixelsShown() const { return _pixelsShown; }

 private:
  RenderBackend* Active() const;
  void ChooseRenderer();
  void UseSoftware(const std::string& why);

  SDL_Window* _window = nullptr;
  std::unique_ptr<SdlBackend> _gpu;
  std::unique_ptr<SoftwareBackend> _software;
  std::string _rendererName;
  std::int64_t _pixelsShown = 0;
  bool _loggedNoSurface = false;
};

}  // namespace Engine
