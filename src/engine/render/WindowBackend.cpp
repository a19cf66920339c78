#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace Engine {

WindowBackend::WindowBackend(const std::string& title, int width, int height, bool resizable) {
  // No high-dpi drawable: Input maps window coordinates with the screen size, so the two
  // must stay the same pixels.
  Uint32 flags = resizable ? SDL_WINDOW_RESIZABLE : 0;
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (_window == nullptr) {
    Log::Error("window: {}", SDL_GetError());
    return;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) {
    Log::Info("window: no hardware renderer ({}), drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    _software = true;
  }
  if (renderer == nullptr) {
    Log::Error("window: no renderer: {}", SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Info("window: renderer {}", info.name != nullptr ? info.name : "?");
  }
  Attach(renderer);
}

WindowBackend::~WindowBackend() {
  Detach();
  if (_window != nullptr) SDL_DestroyWindow(_window);
}

int WindowBackend::Width() const {
  int w = 0, h = 0;
  if (Renderer() != nullptr) SDL_GetRendererOutputSize(Renderer(), &w, &h);
  return w;
}

int WindowBackend::Height() const {
  int w = 0, h = 0;
  if (Renderer() != nullptr) SDL_GetRendererOutputSize(Renderer(), &w, &h);
  return h;
}

unsigned WindowBackend::WindowId() const { return _window != nullptr ? SDL_GetWindowID(_window) : 0; }

void WindowBackend::Present() { SDL_RenderPresent(Renderer()); }

}  // namespace Engine
