/*
 * Screens outside text in order of cost: its length, then one pass over the characters that counts
 * open brackets without recursion, and only then the parser. A refused step fills why and returns
 * nullopt, so later steps never see that text; on success why keeps whatever the caller had in it.
 */
#include "util/OutsideJson.h"

namespace Other {

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character, whatever it is, cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > limit) return deepest;
        }
        break;
      case ']':
      case '}':
        // Stray closers stop at zero, or they would hide later openers: "]][[" counts as 2, not 0.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, std::string& why, JsonLimits limits) {
  if (text.size() > limits.maxBytes) {
    why = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    return std::nullopt;
  }
  if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
    why = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    why = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

}  // namespace Other
