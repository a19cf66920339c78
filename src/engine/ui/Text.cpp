#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace Engine {
namespace {

// Larger pictures exceed what GPUs take as one texture.
constexpr int MaxPicturePixels = 8192;

HorizontalAlign Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft:
      return HorizontalAlign::Left;
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
      return HorizontalAlign::Center;
    default:
      return HorizontalAlign::Right;
  }
}

int Vertical(TextAnchor a) {  // 0 upper, 1 middle, 2 lower
  return static_cast<int>(a) / 3;
}

}  // namespace

void Text::SetFontPath(std::string_view path) { SetFont(Resources::LoadFont(path)); }

void Text::SetOutline(const Color& color, float width) {
  Changed(_outlineColor, color);
  Changed(_outlineWidth, std::isfinite(width) ? std::clamp(width, 0.0f, 64.0f) : 0.0f);
}

void Text::SetFontSize(int size) { Changed(_fontSize, std::clamp(size, 1, 1000)); }

TextLayout Text::Layout(float pixelsPerUnit, int wrapPixels, int& pixelSize) {
  FontPtr font = _font ? _font : Resources::DefaultFont();
  FontPtr fallback = Resources::FallbackFont();
  pixelSize = std::clamp(static_cast<int>(std::lround(_fontSize * pixelsPerUnit)), 1, 1000);
  TextStyle base;
  base.color = GetColor().WithAlpha(1.0f);
  TextLayoutOptions options;
  options.pixelSize = pixelSize;
  options.lineSpacing = _lineSpacing;
  options.wrapWidth = wrapPixels;
  options.align = Horizontal(_alignment);
  options.outlinePixels = static_cast<int>(std::lround(_outlineWidth * pixelsPerUnit));
  options.outlineColor = _outlineColor;
  return TextLayout::Build(RichText::Parse(_text, base, _richText), font.get(),
                           fallback.get() != font.get() ? fallback.get() : nullptr, options, pixelsPerUnit);
}

Vec2 Text::PreferredSize() {
  int pixelSize = 0;
  TextLayout layout = Layout(1.0f, 0, pixelSize);
  return {static_cast<float>(layout.Width()), static_cast<float>(layout.Height())};
}

Vec2 Text::PreferredSize(float wrapWidth) {
  int pixelSize = 0;
  TextLayout layout = Layout(1.0f, std::max(1, static_cast<int>(std::lround(wrapWidth))), pixelSize);
  return {static_cast<float>(layout.Width()), static_cast<float>(layout.Height())};
}

void Text::Draw(DrawContext& context) {
  const GameObject* go = GetGameObject();
  if (go == nullptr || _text.empty()) return;
  float ppu = context.PixelsPerUnit();
  if (!(ppu > 0.0f)) return;
  const Rect rect = go->LocalRect();
  int wrapPixels = _wrap == HorizontalWrapMode::Wrap ? std::max(1, static_cast<int>(std::lround(rect.width * ppu))) : 0;
  const Color c = GetColor();
  CacheKey key{_text, (_font ? _font : Resources::DefaultFont()).get(),
               std::clamp(static_cast<int>(std::lround(_fontSize * ppu)), 1, 1000), wrapPixels, _alignment,
               _lineSpacing, _richText, c.r, c.g, c.b,
               static_cast<int>(std::lround(_outlineWidth * ppu)), _outlineColor};
  // While a label's scale animates, its picture is made again only when the size has moved
  // by more than an eighth or has held still for a frame, so a pop-in does not rasterise
  // every frame yet a label at rest is always drawn at its exact pixel size.
  CacheKey unscaled = key;
  unscaled.pixelSize = _cacheKey.pixelSize;
  unscaled.wrapPixels = _cacheKey.wrapPixels;
  unscaled.outlinePixels = _cacheKey.outlinePixels;
  const bool onlyScaleChanged = _cacheBuilt && unscaled == _cacheKey && !(key == _cacheKey);
  const bool settled = ppu == _lastPixelsPerUnit;
  const bool bigJump = std::abs(key.pixelSize - _cacheKey.pixelSize) * 8 > _cacheKey.pixelSize;
  _lastPixelsPerUnit = ppu;
  if (!_cacheBuilt || (!(key == _cacheKey) && (!onlyScaleChanged || settled || bigJump))) {
    _cacheBuilt = true;
    ++_rasterCount;
    int pixelSize = 0;
    TextLayout layout = Layout(ppu, wrapPixels, pixelSize);
    if (layout.Width() > MaxPicturePixels || layout.Height() > MaxPicturePixels) {
      Log::Warn("text '{}': {}x{} pixels is too large to draw; shorten it or wrap it", go->Name(), layout.Width(),
                layout.Height());
      _cached.reset();
    } else {
      _cached = layout.Rasterize("text:" + go->Name());
    }
    _cacheKey = key;
    // The picture was made for this pixel size; map it back to units with the same ratio
    // the size was rounded with, so a label does not drift as the scale changes slightly.
    _cachedPixelsPerUnit = static_cast<float>(pixelSize) / static_cast<float>(_fontSize);
  }
  // A picture kept from before a scale animation settled is made again next frame: that
  // frame must be built even if nothing else changes.
  if (!(key == _cacheKey)) DrawChanges::Mark();
  if (!_cached) return;

  const float w = static_cast<float>(_cached->Width()) / _cachedPixelsPerUnit;
  const float h = static_cast<float>(_cached->Height()) / _cachedPixelsPerUnit;
  HorizontalAlign ha = Horizontal(_alignment);
  float x = ha == HorizontalAlign::Left     ? rect.x
            : ha == HorizontalAlign::Center ? rect.x + (rect.width - w) * 0.5f
                                            : rect.x + rect.width - w;
  int va = Vertical(_alignment);
  float top = va == 0 ? rect.y + rect.height : va == 1 ? rect.y + (rect.height + h) * 0.5f : rect.y + h;
  Color tint = Color::White().WithAlpha(DrawColor().a);
  tint = tint * StateTint().WithAlpha(1.0f);
  context.DrawSprite(_cached, Rect{x, top - h, w, h}, tint, BlendMode::Normal);
}

}  // namespace Engine
