/*
 * Keeps one picture as premultiplied ARGB8888 pixels in an SDL surface that the sprite owns and
 * frees. Straight-alpha surfaces are converted by ToSpritePixels first, while prepared pixels skip
 * that step; both ways end in Adopt, which takes the surface over and works out its sizes, opacity
 * and share of the byte count. Release undoes the ownership and the count, and ReplacePixels runs
 * the two in turn under a new id. The id and byte counters are atomics shared by all sprites.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/DrawChanges.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

std::atomic<std::uint64_t> NextId{1};
std::atomic<std::int64_t> BytesAlive{0};

// Adding 127 rounds to the nearest value: c = 200 at a = 128 gives 25727 / 255 = 100. A channel of
// 255 becomes exactly a, so no result exceeds its alpha.
std::uint8_t Premultiply(std::uint32_t c, std::uint32_t a) { return static_cast<std::uint8_t>((c * a + 127) / 255); }

}  // namespace

std::uint32_t Sprite::PixelFormat() { return SDL_PIXELFORMAT_ARGB8888; }

SDL_Surface* Sprite::ToSpritePixels(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* pixels = surface;
  // A surface already in the right format is changed in place and returned as the same pointer.
  // Any other is freed even when the conversion fails, so the caller must not use its argument
  // afterwards.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (pixels == nullptr) return nullptr;
  }
  for (int y = 0; y < pixels->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < pixels->w; ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      if (a == 255) continue;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      row[x] = (a << 24) | (std::uint32_t{Premultiply((p >> 16) & 0xff, a)} << 16) |
               (std::uint32_t{Premultiply((p >> 8) & 0xff, a)} << 8) | Premultiply(p & 0xff, a);
    }
  }
  return pixels;
}

Sprite::Sprite(SDL_Surface* surface, std::string name) : Sprite(surface, std::move(name), 0, 0) {}

// Delegates with no pixels first, so the name, id and unit size are set before anything can fail.
// After a failed conversion the sprite holds no pixels but keeps the unit size asked for.
Sprite::Sprite(SDL_Surface* surface, std::string name, int unitWidth, int unitHeight)
    : Sprite(Prepared{}, nullptr, std::move(name), unitWidth, unitHeight) {
  if (surface == nullptr) return;
  SDL_Surface* pixels = ToSpritePixels(surface);
  if (pixels == nullptr) {
    Log::Error("sprite {}: pixel conversion failed: {}", _name, SDL_GetError());
    return;
  }
  Adopt(pixels);
}

Sprite::Sprite(Prepared, SDL_Surface* pixels, std::string name, int unitWidth, int unitHeight)
    : _id(NextId++), _name(std::move(name)), _width(std::max(0, unitWidth)), _height(std::max(0, unitHeight)) {
  if (pixels != nullptr) Adopt(pixels);
}

std::shared_ptr<Sprite> Sprite::FromSpritePixels(SDL_Surface* pixels, std::string name, int unitWidth,
                                                 int unitHeight) {
  return std::shared_ptr<Sprite>(new Sprite(Prepared{}, pixels, std::move(name), unitWidth, unitHeight));
}

Sprite::~Sprite() { Release(); }

void Sprite::Release() {
  if (_surface == nullptr) return;
  BytesAlive -= static_cast<std::int64_t>(_surface->pitch) * _surface->h;
  SDL_FreeSurface(_surface);
  _surface = nullptr;
}

void Sprite::Adopt(SDL_Surface* pixels) {
  _surface = pixels;
  _pixelWidth = pixels->w;
  _pixelHeight = pixels->h;
  // One missing unit size replaces both: 40 x 0 for an 80 x 60 picture becomes 80 x 60, not 40 x
  // 30. On a later ReplacePixels both are already set, which is how the unit size survives.
  if (_width == 0 || _height == 0) {
    _width = _pixelWidth;
    _height = _pixelHeight;
  }
  BytesAlive += static_cast<std::int64_t>(pixels->pitch) * pixels->h;
  _opaque = true;
  for (int y = 0; y < _pixelHeight && _opaque; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                             y * pixels->pitch);
    for (int x = 0; x < _pixelWidth; ++x) {
      if ((row[x] >> 24) != 255) {
        _opaque = false;
        break;
      }
    }
  }
}

void Sprite::ReplacePixels(SDL_Surface* pixels) {
  if (pixels == nullptr) return;
  // Release must run before Adopt, because it needs the old surface to lower the byte count and
  // Adopt overwrites the pointer. The cached grey picture and clear answer describe the old
  // pixels, so they go too.
  Release();
  _id = NextId++;
  _grey.reset();
  _clearInside.reset();
  Adopt(pixels);
  DrawChanges::Mark();
}

std::int64_t Sprite::PixelBytesAlive() { return BytesAlive.load(); }

bool Sprite::ClearInside(const SpriteBorder& border) const {
  const auto same = [](const SpriteBorder& a, const SpriteBorder& b) {
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
  };
  // Only the last border asked about is remembered; another one scans again and takes its place.
  if (_clearInside && same(_clearInside->border, border)) return _clearInside->clear;
  bool clear = false;
  if (_surface != nullptr && _width > 0 && _height > 0) {
    // Borders are in units and the scan is in pixels. A picture 20 units and 40 pixels wide with
    // borders of 4 has sx = 2, so x0 = 8 - 1 = 7 and x1 = 32 + 1 = 33, which is exclusive.
    const float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_width);
    const float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_height);
    // One pixel more on every side: a smoothed sample at the middle's edge reads it.
    const int x0 = std::max(0, static_cast<int>(std::floor(border.left * sx)) - 1);
    const int x1 = std::min(_pixelWidth, static_cast<int>(std::ceil(_pixelWidth - border.right * sx)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(border.top * sy)) - 1);
    const int y1 = std::min(_pixelHeight, static_cast<int>(std::ceil(_pixelHeight - border.bottom * sy)) + 1);
    // Borders that leave no middle give false, as does a sprite without pixels.
    clear = x0 < x1 && y0 < y1;
    for (int y = y0; y < y1 && clear; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_surface->pixels) +
                                                               y * _surface->pitch);
      for (int x = x0; x < x1; ++x) {
        if ((row[x] >> 24) != 0) {
          clear = false;
          break;
        }
      }
    }
  }
  _clearInside = ClearInsideAnswer{border, clear};
  return clear;
}

std::shared_ptr<Sprite> Sprite::White() {
  static const std::shared_ptr<Sprite> white = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s != nullptr) SDL_FillRect(s, nullptr, 0xffffffffu);
    return std::make_shared<Sprite>(s, "white");
  }();
  return white;
}

const std::shared_ptr<Sprite>& Sprite::Grey() const {
  // The grey sprite is kept until the pixels are replaced. Without a surface, or when the copy
  // fails, it is an empty sprite of the same unit size, so the returned pointer is not null.
  if (_grey) return _grey;
  SDL_Surface* copy = _surface != nullptr ? SDL_DuplicateSurface(_surface) : nullptr;
  if (copy != nullptr) {
    for (int y = 0; y < copy->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch);
      for (int x = 0; x < copy->w; ++x) {
        // Luminance of premultiplied channels is the premultiplied luminance.
        const std::uint32_t p = row[x];
        // The weights add up to 256, so the shift by 8 divides by their sum and white stays 255. A
        // weighted mean cannot exceed the largest channel, so the grey stays within alpha as
        // premultiplied pixels must.
        const std::uint32_t lum = (((p >> 16) & 0xff) * 77 + ((p >> 8) & 0xff) * 150 + (p & 0xff) * 29) >> 8;
        row[x] = (p & 0xff000000u) | (lum << 16) | (lum << 8) | lum;
      }
    }
  }
  _grey = std::shared_ptr<Sprite>(new Sprite(Prepared{}, copy, _name + "#grey", _width, _height));
  _grey->_border = _border;
  return _grey;
}

std::uint32_t Sprite::PixelRgba(int x, int y) const {
  if (_surface == nullptr || x < 0 || y < 0 || x >= _pixelWidth || y >= _pixelHeight) return 0;
  const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_surface->pixels) +
                                                                  y * _surface->pitch + x * 4);
  const std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  // Divides the alpha back out, rounding to nearest: a stored 100 at alpha 128 gives 25564 / 128 =
  // 199, where 200 went in, so low alphas lose precision. The cap holds a channel larger than its
  // alpha at 255.
  auto straight = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (straight((p >> 16) & 0xff) << 24) | (straight((p >> 8) & 0xff) << 16) | (straight(p & 0xff) << 8) | a;
}

}  // namespace Engine
