#pragma once
// Draws textured triangles into a 32-bit frame in memory, on the CPU: the renderer of the
// headless backend and of windows without a GPU. Frames and sprites share one pixel format
// (premultiplied ARGB8888), so a picture drawn upright at its own size is a plain row blend
// (or a copy when it is opaque), and a colour or an opacity is multiplied in while blending
// instead of into a copy of the picture. Scaled and turned pictures are sampled bilinearly.
//
// Every pixel's colour depends only on what is drawn and on the pixel's position, never on
// the clip rectangle: redrawing a part of a frame gives exactly the pixels a whole redraw
// gives there, which is what lets a frame redraw only what changed.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Surface;

namespace Engine {

class SoftwareRaster {
 public:
  // The target must be ARGB8888 (Sprite::PixelFormat()); it is not owned.
  void SetTarget(SDL_Surface* target);
  SDL_Surface* Target() const { return _target; }
  // Only pixels inside are touched (nullopt: the whole target).
  void SetClip(const std::optional<PixelRect>& clip);

  // The rectangle (within the clip) set to an opaque colour.
  void Fill(const PixelRect& rect, const Color& color);
  // Triangles of the sprite (null: plain colour) modulated by the colour; indices are three
  // per triangle and already checked against the vertices.
  void DrawTriangles(const Sprite* sprite, std::span<const RenderVertex> vertices, std::span<const int> indices,
                     const Color& color, BlendMode blend);

 private:
  SDL_Surface* _target = nullptr;
  PixelRect _clip;
  // Kept between calls: per-column sampling of a scaled picture (first texel, second texel,
  // weight) and one row of sampled pixels waiting to be blended.
  std::vector<std::array<std::uint32_t, 3>> _columns;
  std::vector<std::uint32_t> _row;
};

}  // namespace Engine
