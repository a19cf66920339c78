#pragma once
// Where frames are drawn. Game code never sees this; the scene renderer turns the object
// tree into triangles and hands them here. Backends:
//   WindowBackend   - an SDL window (hardware renderer where there is one, software otherwise)
//   HeadlessBackend - SDL's software renderer into a memory surface: no display, no GL,
//                     byte-identical frames run to run (screenshots, tests, tools)
//   NullBackend     - draws nothing (fast headless runs of the game logic)
#include <array>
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
};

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

  virtual void BeginFrame(const Color& clear) = 0;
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
