#pragma once
// Lays rich-text spans out in lines and draws them into a picture. Each glyph comes from
// the label's face when it has one, else from the fallback face (Chinese in a Latin face).
// Lines break at '\n' and, when a wrap width is given, after spaces and around Chinese
// characters; a word longer than the line stays whole.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/res/Font.h"
#include "engine/ui/RichText.h"

namespace Engine {

enum class HorizontalAlign { Left, Center, Right };

struct TextRun {
  Font* font = nullptr;
  int pixelSize = 0;
  TextStyle style;
  std::string text;
  int x = 0;  // from the left of the line
  int width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  int width = 0;
  int top = 0;  // from the top of the block
  int height = 0;
  int ascent = 0;
};

struct TextLayoutOptions {
  int pixelSize = 32;
  float lineSpacing = 1.0f;  // multiple of the face's line height
  int wrapWidth = 0;         // pixels; 0: lines only break at '\n'
  HorizontalAlign align = HorizontalAlign::Left;
  // A ring of this many pixels around every glyph, drawn under it (banner numbers).
  int outlinePixels = 0;
  Color outlineColor = Color::Black();
};

class TextLayout {
 public:
  // The fallback may be null. Sizes of <size> tags are multiplied by sizeScale (pixels per
  // canvas unit) like the label's own size is before it reaches here.
  static TextLayout Build(const std::vector<TextSpan>& spans, Font* font, Font* fallback,
                          const TextLayoutOptions& options, float sizeScale = 1.0f);

  const std::vector<TextLine>& Lines() const { return _lines; }
  int Width() const { return _width; }
  int Height() const { return _height; }

  // The block as an RGBA picture, Width() x Height(); null for an empty block.
  SpritePtr Rasterize(const std::string& name) const;

 private:
  std::vector<TextLine> _lines;
  int _width = 0;
  int _height = 0;
  int _outline = 0;
  Color _outlineColor;
};

// Decodes one UTF-8 code point at text[i] and advances i; malformed bytes give U+FFFD.
std::uint32_t NextCodepoint(const std::string& text, std::size_t& i);

}  // namespace Engine
