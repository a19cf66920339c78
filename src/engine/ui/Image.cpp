#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

#include "engine/res/Resources.h"

namespace Engine {

void Image::SetSpritePath(std::string_view path) { SetSprite(Resources::LoadSprite(path)); }

void Image::SetNativeSize() {
  if (!_sprite || GetGameObject() == nullptr) return;
  GetGameObject()->SetSize(Vec2{static_cast<float>(_sprite->Width()), static_cast<float>(_sprite->Height())});
}

void Image::Draw(DrawContext& context) {
  const GameObject* go = GetGameObject();
  if (go == nullptr) return;
  Color color = DrawColor();
  BlendMode blend = BlendMode::Normal;
  SpritePtr sprite = _sprite;
  if (_material) {
    color = color * _material->color;
    blend = _material->blend;
    if (_material->grey && sprite) sprite = sprite->Grey();
  }
  if (_type == ImageType::Sliced && sprite) {
    DrawSliced(context, sprite, go->LocalRect(), color, blend);
    return;
  }
  context.DrawSprite(sprite, go->LocalRect(), color, blend);
}

void Image::DrawSliced(DrawContext& context, const SpritePtr& sprite, const Rect& rect, const Color& color,
                       BlendMode blend) const {
  SpriteBorder b = _border.value_or(sprite->Border());
  const float sw = static_cast<float>(sprite->Width()), sh = static_cast<float>(sprite->Height());
  if (b.IsZero() || sw <= 0 || sh <= 0) {
    context.DrawSprite(sprite, rect, color, blend);
    return;
  }
  b.left = std::clamp(b.left, 0.0f, sw);
  b.right = std::clamp(b.right, 0.0f, sw - b.left);
  b.bottom = std::clamp(b.bottom, 0.0f, sh);
  b.top = std::clamp(b.top, 0.0f, sh - b.bottom);
  // A rectangle smaller than its borders shrinks them in proportion.
  float kx = b.left + b.right > std::abs(rect.width) ? std::abs(rect.width) / (b.left + b.right) : 1.0f;
  float ky = b.bottom + b.top > std::abs(rect.height) ? std::abs(rect.height) / (b.bottom + b.top) : 1.0f;
  const std::array<float, 4> xs{rect.x, rect.x + b.left * kx, rect.x + rect.width - b.right * kx,
                                rect.x + rect.width};
  const std::array<float, 4> ys{rect.y, rect.y + b.bottom * ky, rect.y + rect.height - b.top * ky,
                                rect.y + rect.height};
  const std::array<float, 4> us{0, b.left / sw, 1 - b.right / sw, 1};
  const std::array<float, 4> vs{1, 1 - b.bottom / sh, b.top / sh, 0};  // v runs from the top
  std::array<RenderVertex, 16> vertices;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) vertices[j * 4 + i] = RenderVertex{xs[i], ys[j], us[i], vs[j]};
  std::array<int, 54> indices;
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i, bb = a + 1, c = a + 5, d = a + 4;
      for (int k : {a, bb, c, a, c, d}) indices[n++] = k;
    }
  }
  context.DrawTriangles(sprite, vertices, indices, color, blend);
}

}  // namespace Engine
