/*
 * Converts local geometry to screen space for the draw list and supplies the shared hit test and
 * colour of graphics. Both draw calls transform points through toScreen, then pass on the faded
 * colour and the current clip.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

float DrawContext::PixelsPerUnit() const {
  float sx = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
  float sy = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
  // Averages the lengths of the two transformed axes, so rotation has no effect; scales of 2 and 4
  // give 3.
  return 0.5f * (sx + sy);
}

void DrawContext::DrawSprite(const SpritePtr& sprite, const Rect& local, const Color& color, BlendMode blend,
                             float u0, float v0, float u1, float v1) {
  // Only exact zero is skipped; a negative width passes and mirrors the quad.
  if (local.width == 0.0f || local.height == 0.0f) return;
  const float left = local.x, right = local.x + local.width, bottom = local.y, top = local.y + local.height;
  auto at = [&](float x, float y, float u, float v) {
    Vec2 p = toScreen.Apply(Vec2{x, y});
    return RenderVertex{p.x, p.y, u, v};
  };
  // Corners run from top-left through top-right, with v0 on the top edge.
  std::array<RenderVertex, 4> corners{at(left, top, u0, v0), at(right, top, u1, v0), at(right, bottom, u1, v1),
                                      at(left, bottom, u0, v1)};
  // Wholly off screen: nothing to add.
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const RenderVertex& v : corners) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // The bounding box is tested, so a rotated quad near a corner may be added although none of it
  // shows.
  if (maxX < 0 || maxY < 0 || minX > static_cast<float>(screenWidth) || minY > static_cast<float>(screenHeight))
    return;
  list.AddQuad(sprite, corners, Faded(color), blend, clip);
}

void DrawContext::DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> local,
                                std::span<const int> indices, const Color& color, BlendMode blend) {
  std::vector<RenderVertex> screen(local.begin(), local.end());
  for (RenderVertex& v : screen) {
    Vec2 p = toScreen.Apply(Vec2{v.x, v.y});
    v.x = p.x;
    v.y = p.y;
  }
  list.Add(sprite, screen, indices, Faded(color), blend, clip);
}

bool Graphic::HitTest(Vec2 local) const {
  const GameObject* go = GetGameObject();
  return go != nullptr && go->LocalRect().Contains(local);
}

Color Graphic::DrawColor() const {
  // The tint multiplies the colour and leaves `_color` intact, so a white tint restores it.
  Color c = _color * _stateTint;
  c.a = std::clamp(c.a, 0.0f, 1.0f);
  return c;
}

}  // namespace Engine
