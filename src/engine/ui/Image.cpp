#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <span>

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
  // The cells of the 4 x 4 grid of corners from column i0 to i1 and row j0 to j1, as one
  // drawing with only its own corners, so that its bounds are only its own.
  const auto draw = [&](int i0, int i1, int j0, int j1) {
    std::array<RenderVertex, 16> vertices;
    std::array<int, 54> indices;
    const int columns = i1 - i0 + 1;
    int v = 0, n = 0;
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) vertices[v++] = RenderVertex{xs[i], ys[j], us[i], vs[j]};
    for (int j = 0; j < j1 - j0; ++j) {
      for (int i = 0; i < columns - 1; ++i) {
        const int a = j * columns + i, bb = a + 1, c = a + columns + 1, d = a + columns;
        for (int k : {a, bb, c, a, c, d}) indices[n++] = k;
      }
    }
    context.DrawTriangles(sprite, std::span(vertices).first(v), std::span(indices).first(n), color, blend);
  };
  if (!sprite->ClearInside(b)) {
    draw(0, 3, 0, 3);
    return;
  }
  // A frame with nothing in its middle: the rim alone, as four strips, so a change of the
  // frame (a pulse, a fade) redraws the rim and leaves what it surrounds.
  draw(0, 3, 0, 1);
  draw(0, 3, 2, 3);
  draw(0, 1, 1, 2);
  draw(2, 3, 1, 2);
}

}  // namespace Engine
