#pragma once
// Frames drawn by the engine's own software renderer into a frame in memory. It keeps its
// pixels between frames, so a frame can redraw only its damaged rectangles. The headless
// backend is one of these; a window without a GPU draws into one and shows it.
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRaster.h"

namespace Engine {

class SoftwareBackend : public RenderBackend {
 public:
  // Sizes outside 1..16384 are refused with a log line and give 1080 x 1920.
  SoftwareBackend(int width, int height);
  ~SoftwareBackend() override;
  SoftwareBackend(const SoftwareBackend&) = delete;
  SoftwareBackend& operator=(const SoftwareBackend&) = delete;

  int Width() const override;
  int Height() const override;
  bool KeepsPixels() const override { return true; }
  void BeginFrame(const Color& clear) override;
  void BeginPartialFrame(const Color& clear, std::span<const PixelRect> damage) override;
  void DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices, std::span<const int> indices,
                     const Color& color, BlendMode blend) override;
  void SetClip(const std::optional<PixelRect>& clip) override;
  void EndFrame() override {}
  // A copy of the frame as straight RGBA32 (the format screenshots are saved in).
  SurfacePtr ReadPixels() override;

  // A new size; the pixels are lost, so the next frame must be whole.
  void Resize(int width, int height);
  // The frame itself (premultiplied ARGB8888, opaque), owned by the backend.
  SDL_Surface* Frame() const { return _frame; }
  // One pixel of the frame as 0xRRGGBBAA (0 outside).
  std::uint32_t PixelRgba(int x, int y) const;
  // The rectangles the current frame redraws (the whole screen after BeginFrame).
  const std::vector<PixelRect>& Damage() const { return _damage; }
  // Pixels drawn over by the current frame.
  std::int64_t DamagedPixels() const;

 private:
  SDL_Surface* _frame = nullptr;
  SoftwareRaster _raster;
  std::vector<PixelRect> _damage;
  std::optional<PixelRect> _clip;
  std::vector<int> _indices;
  bool _loggedBadIndex = false;
};

// The memory frame used for screenshots, tests and tools: no display, no GL, and the same
// bytes on every run.
class HeadlessBackend final : public SoftwareBackend {
 public:
  HeadlessBackend(int width, int height) : SoftwareBackend(width, height) {}
};

}  // namespace Engine
