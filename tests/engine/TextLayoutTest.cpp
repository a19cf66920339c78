/*
 * Checks how styled text becomes positioned lines and then pixels. A string goes through
 * RichText::Parse, the resulting spans through TextLayout::Build with a Latin face and a fallback
 * face, and the tests read back lines and runs or the picture that Rasterize makes. The fixture
 * loads both faces afresh after a reset, so no test depends on fonts left by another.
 */
#include <gtest/gtest.h>

#include "engine/res/Resources.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::ResetState();
    latin = Resources::DefaultFont();
    cjk = Resources::FallbackFont();
    ASSERT_TRUE(latin);
    ASSERT_TRUE(cjk);
  }
  // Fixes the glyph size at 40 pixels, which the widths in the tests rely on. A wrap of 0 is
  // passed where no line should break for its width.
  TextLayout Lay(const std::string& text, int wrap = 0, HorizontalAlign align = HorizontalAlign::Left) {
    TextLayoutOptions o;
    o.pixelSize = 40;
    o.wrapWidth = wrap;
    o.align = align;
    return TextLayout::Build(RichText::Parse(text, TextStyle{}), latin.get(), cjk.get(), o);
  }
  // Build and the runs work with raw font pointers, so these handles keep the faces alive while a
  // test uses its layouts.
  FontPtr latin, cjk;
};

TEST_F(TextLayoutTest, ChineseGlyphsComeFromTheFallbackFaceAndLatinStays) {
  TextLayout layout = Lay("回退<color=yellow> 3 </color>步！");
  ASSERT_EQ(layout.Lines().size(), 1u);
  const auto& runs = layout.Lines()[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "回退");
  EXPECT_EQ(runs[0].font, cjk.get());
  EXPECT_EQ(runs[1].text, " 3 ");
  EXPECT_EQ(runs[1].font, latin.get());
  EXPECT_EQ(runs[1].style.color, Color::FromBytes(255, 255, 0));
  EXPECT_EQ(runs[2].text, "步！");
  EXPECT_EQ(runs[2].font, cjk.get());
  // Runs follow each other without gaps or overlap.
  EXPECT_EQ(runs[1].x, runs[0].x + runs[0].width);
  EXPECT_EQ(runs[2].x, runs[1].x + runs[1].width);
  EXPECT_GT(runs[0].width, 60);  // two wide glyphs at 40 px
  EXPECT_EQ(layout.Width(), runs[2].x + runs[2].width);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenChineseButKeepsClosingSignsAttached) {
  // The limit is measured from the font and not written as a number, so the test does not depend
  // on exact glyph widths.
  const int pairWidth = Lay("Hello Hello").Width();
  TextLayout two = Lay("Hello Hello Hello", pairWidth);
  ASSERT_EQ(two.Lines().size(), 2u);
  EXPECT_EQ(two.Lines()[0].width, pairWidth);  // the space it broke at is not counted
  // At nine tenths of the pair's width two words no longer fit together, so each word gets its own
  // line.
  EXPECT_EQ(Lay("Hello Hello Hello", pairWidth * 9 / 10).Lines().size(), 3u);
  EXPECT_EQ(two.Lines()[1].runs.front().text, "Hello");  // no leading space after the break

  // Seven wide glyphs at 40 pixels cannot fit in 100, so breaks must fall between them although
  // there is no space.
  TextLayout cjkOnly = Lay("恭喜获得奖励！", 100);
  ASSERT_GE(cjkOnly.Lines().size(), 2u);
  for (const TextLine& line : cjkOnly.Lines()) {
    ASSERT_FALSE(line.runs.empty());
    // rfind with position 0 can match only at the very start, so it returns 0 exactly when the
    // line begins with the mark.
    EXPECT_NE(line.runs.front().text.rfind("！", 0), 0u) << "a line starts with the exclamation mark";
  }
  // A single long word is never split.
  TextLayout word = Lay("Unbreakable", 20);
  EXPECT_EQ(word.Lines().size(), 1u);
}

TEST_F(TextLayoutTest, NewlinesAlignmentAndRaster) {
  TextLayout layout = Lay("ab\nlonger line", 0, HorizontalAlign::Right);
  ASSERT_EQ(layout.Lines().size(), 2u);
  const TextLine& first = layout.Lines()[0];
  // A right-aligned short line is shifted until its end meets the right edge of the block, which
  // is as wide as the longest line.
  EXPECT_EQ(first.runs.front().x + first.width, layout.Width());
  EXPECT_EQ(layout.Lines()[1].top, first.height);
  SpritePtr picture = layout.Rasterize("t");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), layout.Width());
  EXPECT_EQ(picture->Height(), layout.Height());
  // Some ink, and the left of the right-aligned short line is empty.
  int ink = 0;
  // The lowest byte of PixelRgba is alpha, so this counts pixels that are more than half opaque.
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x) ink += (picture->PixelRgba(x, y) & 0xff) > 128;
  EXPECT_GT(ink, 100);
  for (int y = 0; y < first.height; ++y) EXPECT_EQ(picture->PixelRgba(0, y) & 0xff, 0u);

  EXPECT_EQ(Lay("").Rasterize("empty"), nullptr);
}

TEST_F(TextLayoutTest, OutlineGrowsTheBlockAndRingsTheGlyphs) {
  TextLayoutOptions o;
  o.pixelSize = 60;
  TextLayout plain = TextLayout::Build(RichText::Parse("8", TextStyle{}), latin.get(), cjk.get(), o);
  o.outlinePixels = 4;
  o.outlineColor = Color{0, 0, 1, 1};
  TextLayout ringed = TextLayout::Build(RichText::Parse("8", TextStyle{}), latin.get(), cjk.get(), o);
  // The outline needs 4 pixels on both sides, so width and height each grow by 8.
  EXPECT_EQ(ringed.Width(), plain.Width() + 8);
  EXPECT_EQ(ringed.Height(), plain.Height() + 8);
  SpritePtr picture = ringed.Rasterize("ringed");
  ASSERT_TRUE(picture);
  int blue = 0, white = 0;
  for (int y = 0; y < picture->Height(); ++y) {
    for (int x = 0; x < picture->Width(); ++x) {
      std::uint32_t p = picture->PixelRgba(x, y);
      // Soft glyph edges are partly transparent and are skipped. Shifting out the alpha byte then
      // leaves plain RGB to compare.
      if ((p & 0xff) < 250) continue;
      if (p >> 8 == 0x0000ffu) ++blue;
      if (p >> 8 == 0xffffffu) ++white;
    }
  }
  EXPECT_GT(blue, 100);
  EXPECT_GT(white, 100);
}

TEST_F(TextLayoutTest, MalformedUtf8DoesNotReadPastTheEnd) {
  // The literal is split before b because b is a hex digit and would otherwise become part of the
  // escape.
  for (std::string bad : {std::string("\xE5\x9B"), std::string("a\xFF" "b"), std::string("\xC3")}) {
    TextLayout layout = Lay(bad);
    EXPECT_EQ(layout.Lines().size(), 1u);
  }
  std::string s = "\xE5\x9B";
  std::size_t i = 0;
  // E5 announces three bytes but only two are there. Moving on by a single byte means a loop over
  // broken text still comes to its end.
  EXPECT_EQ(NextCodepoint(s, i), 0xFFFDu);
  EXPECT_EQ(i, 1u);
}

}  // namespace
}  // namespace Engine
