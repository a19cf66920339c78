/*
 * Turns styled spans into lines of positioned glyph runs, and those into one RGBA picture.
 * Building decodes the text into unbreakable words, fills lines with them up to the wrap width,
 * then measures each line and places its runs; rasterizing draws the stored runs without laying
 * anything out again. All lengths are in pixels with y growing downwards. Style and outline are
 * settings of the SDL_ttf face itself, so they are set before a face is measured or drawn with.
 */
#include "engine/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {

// Decodes the UTF-8 character at `i` and moves `i` behind it; `i` must be inside the text. A bad
// lead byte, a cut-off sequence or a wrong continuation byte yields the replacement character and
// moves one byte only, so decoding picks up again at the next byte and a loop over the text ends.
std::uint32_t NextCodepoint(const std::string& text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
  std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

namespace {

// Scripts written without spaces, such as Chinese: a line may break on either side of these
// characters. The zero-width U+FEFF lies in the range but gives no such chance.
bool IsWide(std::uint32_t cp) { return cp >= 0x2E80 && cp != 0xFEFF; }

// Signs that must not start a line, and those that must not end one.
bool NoBreakBefore(std::uint32_t cp) {
  switch (cp) {
    case 0xFF01: case 0xFF0C: case 0x3002: case 0xFF1F: case 0x3001: case 0xFF1A: case 0xFF1B:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x300B: case 0x2026: case 0xFF0E:
    case '!': case ',': case '.': case '?': case ':': case ';': case ')':
      return true;
    default:
      return false;
  }
}
bool NoBreakAfter(std::uint32_t cp) {
  switch (cp) {
    case 0xFF08: case 0x300C: case 0x300E: case 0x3010: case 0x300A: case '(':
      return true;
    default:
      return false;
  }
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The face for this size with its style set, or null when there is none. Call it again before each
// use, since another run may have left the same face in a different style.
TTF_Font* Face(Font* font, int size, const TextStyle& style) {
  TTF_Font* face = font != nullptr ? font->At(size) : nullptr;
  if (face == nullptr) return nullptr;
  int wanted = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
  if (TTF_GetFontStyle(face) != wanted) TTF_SetFontStyle(face, wanted);
  return face;
}

// Width in pixels; an empty run, a missing face or a failed measurement counts as 0.
int Measure(const TextRun& run) {
  TTF_Font* face = Face(run.font, run.pixelSize, run.style);
  int w = 0, h = 0;
  if (face == nullptr || run.text.empty() || TTF_SizeUTF8(face, run.text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Straight-alpha "over" by hand: SDL's blit onto a transparent target would darken the
// glyph edges.
void Blend(SDL_Surface* source, SDL_Surface* target, int ox, int oy, float alpha) {
  for (int y = 0; y < source->h; ++y) {
    int ty = oy + y;
    if (ty < 0 || ty >= target->h) continue;
    const auto* src = static_cast<const std::uint8_t*>(source->pixels) + y * source->pitch;
    auto* dst = static_cast<std::uint8_t*>(target->pixels) + ty * target->pitch;
    for (int x = 0; x < source->w; ++x) {
      int tx = ox + x;
      if (tx < 0 || tx >= target->w) continue;
      const std::uint8_t* s = src + x * 4;
      std::uint8_t* d = dst + tx * 4;
      float sa = s[3] / 255.0f * alpha;
      // Leaving out clear pixels also keeps `oa` above zero for the division below.
      if (sa <= 0.0f) continue;
      float da = d[3] / 255.0f;
      float oa = sa + da * (1.0f - sa);
      for (int c = 0; c < 3; ++c) {
        // The colour is weighted by both alphas and divided by the resulting one. Over a clear
        // pixel, a half-opaque glyph edge thus keeps its full colour and only the alpha becomes
        // 128.
        float v = (s[c] * sa + d[c] * da * (1.0f - sa)) / oa;
        d[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
      }
      d[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  }
}

// Pieces that may not be split, with whether a line may break before them.
struct Word {
  std::vector<TextRun> pieces;
  int width = 0;
  bool space = false;
  bool newline = false;
  // False where a word was split off without a chance to break, as for a space after '('; it then
  // stays on the line even if it overflows.
  bool breakBefore = false;
};

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextSpan>& spans, Font* font, Font* fallback,
                             const TextLayoutOptions& options, float sizeScale) {
  TextLayout layout;
  // Without a main face the fallback does all the work; without either the layout stays empty.
  if (font == nullptr) font = fallback;
  if (font == nullptr) return layout;
  const int baseSize = std::clamp(options.pixelSize, 1, 1000);

  // 1. Code points into words of same-face, same-style pieces.
  std::vector<Word> words;
  auto startWord = [&](bool breakBefore) {
    words.push_back(Word{});
    words.back().breakBefore = breakBefore;
  };
  std::uint32_t previous = 0;
  for (const TextSpan& span : spans) {
    // Sizes in tags are in canvas units and still need scaling, while options.pixelSize is already
    // in pixels. At a scale of 1.5, a tag size of 30 becomes 45.
    int size = span.style.size ? std::clamp(static_cast<int>(std::lround(*span.style.size * sizeScale)), 1, 1000)
                               : baseSize;
    for (std::size_t i = 0; i < span.text.size();) {
      std::uint32_t cp = NextCodepoint(span.text, i);
      if (cp == '\r') continue;
      if (cp == '\n') {
        startWord(true);
        words.back().newline = true;
        // No break rule reaches across a line break; the next character starts a fresh word
        // anyway.
        previous = 0;
        continue;
      }
      bool space = cp == ' ' || cp == '\t' || cp == 0x3000;
      if (cp == '\t') cp = ' ';
      // "Hi, you" becomes "Hi,", a space and "you". Of wide characters each starts its own word,
      // except that a closing sign stays with the one before it and the character after an opening
      // bracket stays with the bracket.
      bool opportunity = previous != 0 && !NoBreakBefore(cp) && !NoBreakAfter(previous) &&
                         (space || previous == ' ' || previous == 0x3000 || IsWide(cp) || IsWide(previous));
      if (words.empty() || words.back().newline || opportunity || space != words.back().space)
        startWord(opportunity || words.empty() || words.back().newline);
      Font* face = font;
      // A glyph that neither face has stays with the main face.
      if (fallback != nullptr && !font->HasGlyph(cp) && fallback->HasGlyph(cp)) face = fallback;
      Word& word = words.back();
      word.space = space;
      // A change of face, size or style starts a new piece but not a new word, so a word that is
      // half bold does not break in the middle.
      if (word.pieces.empty() || word.pieces.back().font != face || word.pieces.back().pixelSize != size ||
          !(word.pieces.back().style == span.style)) {
        word.pieces.push_back(TextRun{face, size, span.style, {}, 0, 0});
      }
      AppendUtf8(word.pieces.back().text, cp);
      previous = cp;
    }
  }
  for (Word& word : words) {
    for (TextRun& piece : word.pieces) word.width += (piece.width = Measure(piece));
  }

  // 2. Words into lines.
  std::vector<std::vector<const Word*>> lines(1);
  int x = 0;
  for (std::size_t w = 0; w < words.size(); ++w) {
    const Word& word = words[w];
    if (word.newline) {
      lines.emplace_back();
      x = 0;
      continue;
    }
    // With a wrap width of 100, a word of 20 at x = 90 moves to the next line. Spaces never cause
    // a wrap, and a word wider than the limit is not split but overflows on a line of its own.
    if (options.wrapWidth > 0 && word.breakBefore && !word.space && !lines.back().empty() &&
        x + word.width > options.wrapWidth) {
      while (!lines.back().empty() && lines.back().back()->space) lines.back().pop_back();
      lines.emplace_back();
      x = 0;
    }
    // A wrapped line does not start with the space it broke at (a line after '\n' may).
    if (word.space && lines.back().empty() && lines.size() > 1 && !words[w - 1].newline) continue;
    lines.back().push_back(&word);
    x += word.width;
  }

  // 3. Lines into runs and positions.
  TTF_Font* baseFace = Face(font, baseSize, TextStyle{});
  int baseSkip = baseFace != nullptr ? TTF_FontLineSkip(baseFace) : baseSize;
  int baseAscent = baseFace != nullptr ? TTF_FontAscent(baseFace) : baseSize;
  int top = 0;
  for (const auto& wordsOfLine : lines) {
    TextLine line;
    for (const Word* word : wordsOfLine) {
      for (const TextRun& piece : word->pieces) {
        TextRun* last = line.runs.empty() ? nullptr : &line.runs.back();
        // Neighbouring pieces of the same look are joined across words, so they are drawn in a
        // single call.
        if (last != nullptr && last->font == piece.font && last->pixelSize == piece.pixelSize &&
            last->style == piece.style) {
          last->text += piece.text;
        } else {
          line.runs.push_back(piece);
        }
      }
    }
    int skip = baseSkip, ascent = baseAscent;
    // A line with text takes its metrics from its own runs alone, so a line of small text is lower
    // than the base size would make it.
    if (!line.runs.empty()) skip = ascent = 0;
    for (TextRun& run : line.runs) {
      // Joined text is measured afresh, as kerning can make it differ from the sum of its pieces.
      run.width = Measure(run);
      run.x = line.width;
      line.width += run.width;
      if (TTF_Font* face = Face(run.font, run.pixelSize, run.style)) {
        skip = std::max(skip, TTF_FontLineSkip(face));
        ascent = std::max(ascent, TTF_FontAscent(face));
      }
    }
    line.ascent = ascent;
    line.top = top;
    line.height = std::max(1, static_cast<int>(std::lround(skip * options.lineSpacing)));
    top += line.height;
    layout._width = std::max(layout._width, line.width);
    layout._lines.push_back(std::move(line));
  }
  // The last line keeps its full glyph height even when the spacing is tight.
  if (!layout._lines.empty()) {
    const TextLine& last = layout._lines.back();
    // The descent is negative in SDL_ttf, hence the minus. With top 0, ascent 30, descent -8 and a
    // line height squeezed to 24, the layout is 38 high.
    layout._height = std::max(top, last.top + last.ascent + (baseFace != nullptr ? -TTF_FontDescent(baseFace) : 0));
  }
  const int outline = std::clamp(options.outlinePixels, 0, 64);
  for (TextLine& line : layout._lines) {
    // Lines are aligned within the widest line: 120 in a width of 200 is moved by 40 when centred
    // and by 80 when right-aligned. This has to come before the width grows by the outline.
    int offset = options.align == HorizontalAlign::Left     ? 0
                 : options.align == HorizontalAlign::Center ? (layout._width - line.width) / 2
                                                            : layout._width - line.width;
    for (TextRun& run : line.runs) run.x += offset + outline;
    line.top += outline;
  }
  // Everything has just moved right and down by the ring's width; twice that width makes room on
  // both sides, so 200 x 50 with a ring of 2 becomes 204 x 54.
  if (outline > 0 && !layout._lines.empty()) {
    layout._width += 2 * outline;
    layout._height += 2 * outline;
    layout._outline = outline;
    layout._outlineColor = options.outlineColor;
  }
  return layout;
}

// Returns null when there is nothing to draw or no surface can be made; a run that fails to render
// is left out and the rest is still drawn.
SpritePtr TextLayout::Rasterize(const std::string& name) const {
  if (_width <= 0 || _height <= 0) return nullptr;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
  if (target == nullptr) return nullptr;
  SDL_FillRect(target, nullptr, 0);
  // The outline pass first (the same glyphs grown by the ring), then the glyphs on top.
  for (int pass = _outline > 0 ? 0 : 1; pass < 2; ++pass) {
    // The ring pass covers all runs before any glyph is drawn, so the ring of one run never covers
    // the letters of another.
    const int ring = pass == 0 ? _outline : 0;
    for (const TextLine& line : _lines) {
      for (const TextRun& run : line.runs) {
        TTF_Font* face = Face(run.font, run.pixelSize, run.style);
        if (face == nullptr || run.text.empty()) continue;
        if (TTF_GetFontOutline(face) != ring) TTF_SetFontOutline(face, ring);
        const Color& c = pass == 0 ? _outlineColor : run.style.color;
        // Rendered opaque, because the colour's own alpha is applied once, in Blend.
        SDL_Color fg{c.R8(), c.G8(), c.B8(), 255};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, run.text.c_str(), fg);
        // Taken back at once: an outline left on the face would change later measurements and the
        // ascent read below.
        if (ring != 0) TTF_SetFontOutline(face, 0);
        if (glyphs == nullptr) continue;
        // Blend expects four bytes per pixel with alpha last, which is not the order SDL_ttf
        // renders in.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (rgba == nullptr) continue;
        // Glyphs grown by an outline start that many pixels up and left.
        const int ox = run.x - ring, oy = line.top + line.ascent - TTF_FontAscent(face) - ring;
        // Adding the line's ascent and taking off the face's puts all runs on one baseline: with
        // ascents of 40 and 30, the smaller run starts 10 pixels lower.
        Blend(rgba, target, ox, oy, std::clamp(c.a, 0.0f, 1.0f));
        SDL_FreeSurface(rgba);
      }
    }
  }
  // The surface goes to the sprite and is not freed here.
  return std::make_shared<Sprite>(target, name);
}

}  // namespace Engine
