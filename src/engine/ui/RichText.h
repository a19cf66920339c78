#pragma once
// Rich-text markup of labels: <color=yellow>..</color>, <color=#RRGGBB[AA]>..</color>,
// <b>..</b>, <i>..</i> and <size=N>..</size>, nestable. A tag without its partner, an
// unknown tag or a bad value is shown as the text it is, so a typo never swallows words.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace Engine {

struct TextStyle {
  Color color;
  std::optional<int> size;  // pixel size in canvas units; absent: the label's own size
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
  std::string text;  // UTF-8, tags removed
  TextStyle style;
  bool operator==(const TextSpan&) const = default;
};

class RichText {
 public:
  // Spans in reading order; neighbours with the same style are merged. With richText
  // false the whole string is one span in the base style.
  static std::vector<TextSpan> Parse(std::string_view text, const TextStyle& base, bool richText = true);
  // The text with the tags that Parse would remove taken out.
  static std::string Strip(std::string_view text);
};

}  // namespace Engine
