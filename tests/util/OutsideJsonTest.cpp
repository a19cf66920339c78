#include "util/OutsideJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Other::JsonNestingDepth;
using Other::ParseOutsideJson;

namespace {

std::string Nested(int depth, const std::string& inner = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(OutsideJson, DepthCountsOnlyBracketsOutsideStrings) {
  struct Case {
    std::string text;
    int depth;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"42", 0},
      {"[]", 1},
      {R"({"a":[1,{"b":[]}],"c":{}})", 4},
      {R"(["[[[[", "{{{{"])", 1},        // brackets inside strings
      {R"(["\"[[[", "\\", [[]]])", 3},   // an escaped quote does not end the string; an escaped backslash does not escape it
      {"]]]][", 1},                      // stray closers never go below zero
      {Nested(64), 64},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonNestingDepth(c.text, 100), c.depth) << c.text;
  // Past the limit the scan stops: limit + 1 however deep the text goes.
  EXPECT_EQ(JsonNestingDepth(Nested(100000), 64), 65);
}

TEST(OutsideJson, RefusesTooDeepTooLargeAndInvalidTextBeforeAnyValueExists) {
  struct Case {
    std::string text;
    bool parses;
    std::string why;
  };
  const std::vector<Case> cases = {
      {Nested(64, "1"), true, ""},
      {Nested(65, "1"), false, "nested deeper than 64 levels"},
      {"{\"moves\": " + Nested(100000) + "}", false, "nested deeper than 64 levels"},
      {std::string(200000, '{'), false, "nested deeper than 64 levels"},  // unclosed, too: refused before parsing
      {"\"" + std::string(200000, '[') + "\"", true, ""},                 // brackets in a string are text
      {"[" + std::string((1 << 20) - 2, ' ') + "]", true, ""},            // exactly the size limit
      {"[" + std::string((1 << 20) - 1, ' ') + "]", false, "larger than 1048576 bytes"},
      {"{\"a\":", false, "not valid JSON"},
      {"", false, "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto j = ParseOutsideJson(c.text, why);
    EXPECT_EQ(j.has_value(), c.parses) << c.text.substr(0, 40);
    EXPECT_EQ(why, c.why) << c.text.substr(0, 40);
  }
  std::string why;
  EXPECT_TRUE(ParseOutsideJson("[[1]]", why, {16, 2}));
  EXPECT_FALSE(ParseOutsideJson("[[[1]]]", why, {16, 2}));
  EXPECT_FALSE(ParseOutsideJson("[1,2,3,4,5,6,7,8]", why, {16, 2}));
  EXPECT_EQ(why, "larger than 16 bytes");
}

}  // namespace
