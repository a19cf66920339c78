#pragma once
// A desktop (or phone) window. Prefers a hardware renderer and falls back to SDL's
// software renderer when there is none (remote desktops, Xvfb). Pacing is the
// application's job, so the renderer is made without vsync.
#include <string>

#include "engine/render/SdlBackend.h"

struct SDL_Window;

namespace Engine {

class WindowBackend final : public SdlBackend {
 public:
  // Needs SDL video initialised. Check Ok() afterwards: without a display there is no window.
  WindowBackend(const std::string& title, int width, int height, bool resizable = true);
  ~WindowBackend() override;

  bool Ok() const { return _window != nullptr && Renderer() != nullptr; }
  int Width() const override;
  int Height() const override;
  SDL_Window* Window() const { return _window; }
  // The SDL window id, to match window events to this window.
  unsigned WindowId() const;
  bool IsSoftware() const { return _software; }

 protected:
  void Present() override;

 private:
  SDL_Window* _window = nullptr;
  bool _software = false;
};

}  // namespace Engine
