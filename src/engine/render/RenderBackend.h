#pragma once
// Where frames are drawn. Game code never sees this; the scene renderer turns the object
// tree into triangles and hands them here. Backends:
//   WindowBackend   - an SDL window: SDL's renderer on a GPU, or where the only OpenGL is a
//                     CPU rasteriser (or none), the engine's own software renderer
//   SoftwareBackend - the engine's software renderer into a frame in memory (HeadlessBackend:
//                     no display, no GL, byte-identical frames run to run: screenshots,
//                     tests, tools)
//   NullBackend     - draws nothing (fast headless runs of the game logic)
// Backends that keep their pixels between frames can redraw a frame in part: only the
// damaged rectangles are cleared and drawn, the rest still shows the last frame.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace Engine {

enum class BlendMode { Normal, Additive };

// A point in screen pixels (origin top-left, y down) with its texture coordinate (0..1).
struct RenderVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
};

// A rectangle in screen pixels (origin top-left, y down).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
  bool Empty() const { return w <= 0 || h <= 0; }
  std::int64_t Area() const { return Empty() ? 0 : std::int64_t{w} * h; }
};

// The pixels both cover (empty, 0 x 0, when none).
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return PixelRect{};
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}
// The smallest rectangle covering both (an empty one adds nothing).
inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Size of the drawable area in pixels (may change when a window is resized).
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // False for the backend that draws nothing: callers may skip building geometry.
  virtual bool Draws() const { return true; }

  // Starts a frame over the whole screen, cleared to the colour.
  virtual void BeginFrame(const Color& clear) = 0;
  // Whether the pixels of the last frame stay until drawn over, so a frame may be drawn in
  // part (BeginPartialFrame).
  virtual bool KeepsPixels() const { return false; }
  // Starts a frame that redraws only the damaged rectangles (disjoint, on the screen): they
  // are cleared, drawing touches nothing outside them, and only they are shown anew. A
  // backend that does not keep its pixels redraws the whole screen instead.
  virtual void BeginPartialFrame(const Color& clear, std::span<const PixelRect> damage) {
    (void)damage;
    BeginFrame(clear);
  }
  // Triangles textured with the sprite (null: plain colour), every vertex modulated by the
  // colour; indices point into vertices, three per triangle. Out-of-range indices are
  // dropped with one log line rather than read.
  virtual void DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices,
                             std::span<const int> indices, const Color& color, BlendMode blend) = 0;
  // Only pixels inside the rectangle are touched until the clip is cleared (nullopt).
  virtual void SetClip(const std::optional<PixelRect>& clip) = 0;
  // Shows the frame (a window) or just finishes it (headless).
  virtual void EndFrame() = 0;

  // A copy of the current frame's pixels (RGBA32). For a window it must be called before
  // EndFrame; a headless frame stays readable until the next BeginFrame. Null when the
  // backend does not draw or reading fails.
  virtual SurfacePtr ReadPixels() = 0;

  // Corners in order top-left, top-right, bottom-right, bottom-left (on screen).
  void DrawQuad(const SpritePtr& sprite, const std::array<RenderVertex, 4>& corners, const Color& color,
                BlendMode blend);

  int DrawCallsThisFrame() const { return _drawCalls; }

 protected:
  int _drawCalls = 0;
};

// Saves pixels as PNG; false (and one log line) when it fails.
bool SavePng(SDL_Surface* pixels, const std::string& path);
// Reads the backend's current frame and saves it as PNG.
bool SaveScreenshot(RenderBackend& backend, const std::string& path);

class NullBackend final : public RenderBackend {
 public:
  NullBackend(int width, int height) : _width(width), _height(height) {}
  int Width() const override { return _width; }
  int Height() const override { return _height; }
  bool Draws() const override { return false; }
  void BeginFrame(const Color&) override { _drawCalls = 0; }
  void DrawTriangles(const SpritePtr&, std::span<const RenderVertex>, std::span<const int>, const Color&,
                     BlendMode) override {}
  void SetClip(const std::optional<PixelRect>&) override {}
  void EndFrame() override {}
  SurfacePtr ReadPixels() override { return nullptr; }
  void Resize(int width, int height) {
    _width = width;
    _height = height;
  }

 private:
  int _width;
  int _height;
};

}  // namespace Engine
