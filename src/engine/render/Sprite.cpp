#include "engine/render/Sprite.h"

#include <SDL.h>

#include <atomic>

#include "engine/log/Log.h"

namespace Engine {
namespace {
std::atomic<std::uint64_t> NextId{1};
}

Sprite::Sprite(SDL_Surface* surface, std::string name) : _id(NextId++), _name(std::move(name)) {
  if (surface == nullptr) return;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    surface = converted;
    if (surface == nullptr) {
      Log::Error("sprite {}: pixel conversion failed: {}", _name, SDL_GetError());
      return;
    }
  }
  _surface = surface;
  _width = surface->w;
  _height = surface->h;
  _opaque = true;
  for (int y = 0; y < _height && _opaque; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < _width; ++x) {
      if (row[x * 4 + 3] != 255) {
        _opaque = false;
        break;
      }
    }
  }
}

Sprite::~Sprite() {
  if (_surface != nullptr) SDL_FreeSurface(_surface);
}

std::shared_ptr<Sprite> Sprite::White() {
  static const std::shared_ptr<Sprite> white = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s != nullptr) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    return std::make_shared<Sprite>(s, "white");
  }();
  return white;
}

const std::shared_ptr<Sprite>& Sprite::Grey() const {
  if (_grey) return _grey;
  SDL_Surface* copy = _surface != nullptr ? SDL_DuplicateSurface(_surface) : nullptr;
  if (copy != nullptr) {
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
      auto* row = reinterpret_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch;
      for (int x = 0; x < copy->w; ++x) {
        std::uint8_t* p = row + x * 4;  // RGBA32 is R, G, B, A in memory order
        auto lum = static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
        p[0] = p[1] = p[2] = lum;
      }
    }
    SDL_UnlockSurface(copy);
  }
  _grey = std::make_shared<Sprite>(copy, _name + "#grey");
  _grey->_border = _border;
  return _grey;
}

std::uint32_t Sprite::PixelRgba(int x, int y) const {
  if (_surface == nullptr || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  const auto* p = reinterpret_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace Engine
