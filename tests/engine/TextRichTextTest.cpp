/*
 * Checks the markup parser, which turns a tagged string into spans that each carry text and a
 * complete style. A table pairs inputs with the exact spans expected, covering nested tags and
 * tags that must stay visible as typed. Plain mode, tag stripping and the colour parser have short
 * tests of their own.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace Engine {
namespace {

const Color Yellow{1, 1, 0, 1};
// Differs from the colours that the tags below set, and from plain yellow or red, so a span that
// wrongly keeps or loses the base style shows up in the comparison.
const Color Base{0.2f, 0.4f, 0.6f, 1};

struct Case {
  const char* input;
  std::vector<TextSpan> expected;
};

TextStyle WithColor(Color c) {
  TextStyle s;
  s.color = c;
  return s;
}

TEST(TextRichText, ParsesTagsAndKeepsBadOnesAsText) {
  TextStyle base = WithColor(Base);
  TextStyle bold = base;
  bold.bold = true;
  TextStyle big = base;
  big.size = 60;
  // Inside nested tags the inner colour replaces the base colour while bold is carried in from the
  // outer tag.
  TextStyle boldYellow = WithColor(Yellow);
  boldYellow.bold = true;
  const std::vector<Case> cases = {
      {"回退<color=yellow> 3 </color>步！", {{"回退", base}, {" 3 ", WithColor(Yellow)}, {"步！", base}}},
      {"<color=#FF8000>hot</color>", {{"hot", WithColor(Color::FromBytes(255, 128, 0))}}},
      {"<color=#FF800080>half</color>", {{"half", WithColor(Color::FromBytes(255, 128, 0, 128))}}},
      {"<color=\"red\">q</color>", {{"q", WithColor({1, 0, 0, 1})}}},
      {"a<b>b<color=yellow>c</color></b>d", {{"a", base}, {"b", bold}, {"c", boldYellow}, {"d", base}}},
      {"<size=60>X</size>", {{"X", big}}},
      // No partner, unknown name or bad value: shown as typed.
      {"<color=yellow>open", {{"<color=yellow>open", base}}},
      {"close</color>", {{"close</color>", base}}},
      {"<color=notacolor>x</color>", {{"<color=notacolor>x</color>", base}}},
      {"<color=#12345>x</color>", {{"<color=#12345>x</color>", base}}},
      {"<size=-3>x</size>", {{"<size=-3>x</size>", base}}},
      {"<u>x</u>", {{"<u>x</u>", base}}},
      {"a < b > c", {{"a < b > c", base}}},
      {"<color=red>", {{"<color=red>", base}}},
      {"", {}},
      // An inner tag left open does not break the outer pair.
      {"<color=red>a<b>b</color>c", {{"a<b>b", WithColor({1, 0, 0, 1})}, {"c", base}}},
  };
  // The whole span list is compared, so an extra split or an empty span fails as well as a wrong
  // style.
  for (const Case& c : cases) {
    EXPECT_EQ(RichText::Parse(c.input, base), c.expected) << c.input;
  }
}

TEST(TextRichText, PlainModeAndStrip) {
  TextStyle base = WithColor(Base);
  // With the last argument false tags are not interpreted, and even a well-formed pair stays in
  // the text.
  EXPECT_EQ(RichText::Parse("<color=red>x</color>", base, false),
            (std::vector<TextSpan>{{"<color=red>x</color>", base}}));
  EXPECT_EQ(RichText::Strip("回退<color=yellow> 3 </color>步！"), "回退 3 步！");
}

TEST(TextRichText, ColorNamesAndHex) {
  EXPECT_EQ(Color::Parse("Yellow"), Color::FromBytes(255, 255, 0));
  EXPECT_EQ(Color::Parse("#00ff00"), Color::FromBytes(0, 255, 0));
  // Five digits, a non-hex digit and an empty string each give no colour instead of a default one.
  EXPECT_FALSE(Color::Parse("#00ff0"));
  EXPECT_FALSE(Color::Parse("#gg0000"));
  EXPECT_FALSE(Color::Parse(""));
}

}  // namespace
}  // namespace Engine
