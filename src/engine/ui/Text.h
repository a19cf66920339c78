#pragma once
// A text label on the object's rectangle: font, size (canvas units), alignment, colour,
// line spacing, rich-text colour tags, wrapping. Glyphs missing from the label's face come
// from the fallback face, so Chinese and Latin mix in one string. The text is drawn into a
// picture at the screen's pixel size and kept until something that changes it changes.
#include <string>
#include <string_view>

#include "engine/res/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { Changed(_text, text); }

  // Null: the default face (a rounded Latin face).
  const FontPtr& GetFont() const { return _font; }
  void SetFont(FontPtr font) { Changed(_font, font); }
  void SetFontPath(std::string_view path);

  int FontSize() const { return _fontSize; }
  // Clamped to 1..1000.
  void SetFontSize(int size);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor anchor) { Changed(_alignment, anchor); }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { Changed(_lineSpacing, spacing); }
  bool RichText() const { return _richText; }
  void SetRichText(bool on) { Changed(_richText, on); }
  HorizontalWrapMode HorizontalOverflow() const { return _wrap; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { Changed(_wrap, mode); }

  // A ring of `width` canvas units in `color` around every glyph; width 0 removes it.
  void SetOutline(const Engine::Color& color, float width);
  float OutlineWidth() const { return _outlineWidth; }

  // The size the text needs at one pixel per unit (unwrapped), in canvas units.
  Vec2 PreferredSize();
  // The same with lines wrapped at `wrapWidth` canvas units (how tall a paragraph is).
  Vec2 PreferredSize(float wrapWidth);

  void Draw(DrawContext& context) override;
  // How many times the label's picture has been made (for tests and tuning).
  int RasterCount() const { return _rasterCount; }

 private:
  struct CacheKey {
    std::string text;
    const Font* font = nullptr;
    int pixelSize = 0;
    int wrapPixels = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    float r = 0, g = 0, b = 0;
    int outlinePixels = 0;
    Engine::Color outlineColor;
    bool operator==(const CacheKey&) const = default;
  };
  TextLayout Layout(float pixelsPerUnit, int wrapPixels, int& pixelSize);

  std::string _text;
  FontPtr _font;
  int _fontSize = 40;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  float _lineSpacing = 1.0f;
  bool _richText = true;
  HorizontalWrapMode _wrap = HorizontalWrapMode::Wrap;
  float _outlineWidth = 0.0f;
  Engine::Color _outlineColor = Engine::Color::Black();

  CacheKey _cacheKey;
  bool _cacheBuilt = false;
  float _lastPixelsPerUnit = 0.0f;
  int _rasterCount = 0;
  SpritePtr _cached;
  float _cachedPixelsPerUnit = 1.0f;
};

}  // namespace Engine
