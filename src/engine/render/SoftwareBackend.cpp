/*
 * Turns draw calls into pixels of one memory frame, limited to the rectangles that the current
 * frame redraws. Beginning a frame stores those rectangles and clears them; each draw is then
 * checked, boxed and handed to the raster once per rectangle it touches. The raster holds a bare
 * pointer to the frame, so the two must change together. The frame stays opaque throughout, and
 * both ways of reading it back rely on that.
 */
#include "engine/render/SoftwareBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/log/Log.h"

namespace Engine {

// One bad side replaces both: 500 x 0 becomes 1080 x 1920, not 500 x 1920.
SoftwareBackend::SoftwareBackend(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("software renderer: size {}x{} refused, using 1080x1920", width, height);
    width = 1080;
    height = 1920;
  }
  Resize(width, height);
}

SoftwareBackend::~SoftwareBackend() {
  if (_frame != nullptr) SDL_FreeSurface(_frame);
}

// The same size returns early and keeps pixels and damage. If the new frame cannot be made, the
// size reads as 0 x 0 and draws do nothing.
void SoftwareBackend::Resize(int width, int height) {
  if (_frame != nullptr && _frame->w == width && _frame->h == height) return;
  if (_frame != nullptr) SDL_FreeSurface(_frame);
  _frame = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, Sprite::PixelFormat());
  if (_frame == nullptr) {
    Log::Error("software renderer: no {}x{} frame: {}", width, height, SDL_GetError());
  } else {
    SDL_FillRect(_frame, nullptr, 0xff000000u);
  }
  // Done even when the frame is null, because the raster would otherwise keep pointing at the
  // freed one. With the damage cleared, draws are dropped until the next frame begins.
  _raster.SetTarget(_frame);
  _damage.clear();
}

int SoftwareBackend::Width() const { return _frame != nullptr ? _frame->w : 0; }
int SoftwareBackend::Height() const { return _frame != nullptr ? _frame->h : 0; }

void SoftwareBackend::BeginFrame(const Color& clear) {
  const PixelRect whole{0, 0, Width(), Height()};
  BeginPartialFrame(clear, std::span(&whole, 1));
}

// Rectangles are cut to the frame, so {-10, 0, 50, 50} is kept as {0, 0, 40, 50}. They should not
// overlap: a translucent draw would blend twice in the shared pixels, and DamagedPixels would
// count them twice.
void SoftwareBackend::BeginPartialFrame(const Color& clear, std::span<const PixelRect> damage) {
  _drawCalls = 0;
  _clip.reset();
  _damage.clear();
  const PixelRect whole{0, 0, Width(), Height()};
  for (const PixelRect& r : damage) {
    const PixelRect inside = Intersection(r, whole);
    if (!inside.Empty()) _damage.push_back(inside);
  }
  // The raster still has the clip of the last draw, which would cut the clearing short.
  _raster.SetClip(std::nullopt);
  for (const PixelRect& r : _damage) _raster.Fill(r, clear.WithAlpha(1.0f));
}

std::int64_t SoftwareBackend::DamagedPixels() const {
  std::int64_t n = 0;
  for (const PixelRect& r : _damage) n += r.Area();
  return n;
}

// Only remembered here and applied in DrawTriangles. No value means no clip, while an empty
// rectangle hides what is drawn; a new frame resets it.
void SoftwareBackend::SetClip(const std::optional<PixelRect>& clip) { _clip = clip; }

void SoftwareBackend::DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices,
                                    std::span<const int> indices, const Color& color, BlendMode blend) {
  // Zero alpha can be skipped for additive draws too, since the colour is multiplied by its alpha
  // before it is added.
  if (_frame == nullptr || vertices.empty() || indices.size() < 3 || color.A8() == 0 || _damage.empty()) return;
  if (_clip && _clip->Empty()) return;
  const auto count = static_cast<int>(vertices.size());
  _indices.clear();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The raster looks vertices up without a check, so bad triangles must go here. The log line
    // appears once per backend, not once per frame.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      if (!_loggedBadIndex) Log::Error("render: triangle index outside its {} vertices dropped", count);
      _loggedBadIndex = true;
      continue;
    }
    _indices.insert(_indices.end(), {a, b, c});
  }
  if (_indices.empty()) return;
  float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
  for (const RenderVertex& v : vertices) {
    // One such vertex drops the whole draw, because converting a non-finite bound to int is
    // undefined.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // A pixel of margin: pictures at their own size are snapped to whole pixels.
  const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
  // With x from 10.2 to 20.5, x0 is 9 and the right edge 22, giving a width of 13.
  PixelRect bounds{x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0, static_cast<int>(std::ceil(maxY)) + 1 - y0};
  if (_clip) bounds = Intersection(bounds, *_clip);
  bool drew = false;
  for (const PixelRect& r : _damage) {
    const PixelRect area = Intersection(bounds, r);
    if (area.Empty()) continue;
    _raster.SetClip(area);
    _raster.DrawTriangles(sprite.get(), vertices, _indices, color, blend);
    drew = true;
  }
  // Counts calls, not rectangles: a draw across three damaged areas adds one, and a draw that
  // misses them adds none.
  if (drew) ++_drawCalls;
}

SurfacePtr SoftwareBackend::ReadPixels() {
  if (_frame == nullptr) return nullptr;
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, _frame->w, _frame->h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!pixels) return nullptr;
  // Rows are stepped by each surface's own pitch, which may be larger than width x 4.
  for (int y = 0; y < _frame->h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_frame->pixels) +
                                                             y * _frame->pitch);
    auto* dst = static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
    for (int x = 0; x < _frame->w; ++x) {
      // The frame is opaque, so its premultiplied colour is the colour.
      const std::uint32_t p = src[x];
      dst[x * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
      dst[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
      dst[x * 4 + 2] = static_cast<std::uint8_t>(p);
      dst[x * 4 + 3] = 255;
    }
  }
  return pixels;
}

// Shifting drops the alpha byte and makes room for 255 at the bottom: 0xff3b82f6 gives 0x3b82f6ff.
// A pixel inside is therefore never 0, even when black.
std::uint32_t SoftwareBackend::PixelRgba(int x, int y) const {
  if (_frame == nullptr || x < 0 || y < 0 || x >= _frame->w || y >= _frame->h) return 0;
  const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_frame->pixels) +
                                                                  y * _frame->pitch + x * 4);
  return ((p & 0x00ffffffu) << 8) | 0xffu;
}

}  // namespace Engine
