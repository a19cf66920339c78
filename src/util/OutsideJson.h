#pragma once
// Reading JSON that comes from outside the program: the settings store, the platform SDK's
// results and remote configuration, the time server, the lab's input file. nlohmann's
// writer, copies, comparisons and conversions recurse once per level of nesting, so a few
// kilobytes of "[[[[..." would overflow the stack long after the parse itself succeeded.
// The size and the depth are therefore checked on the raw text, before a JSON value exists.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Other {

struct JsonLimits {
  std::size_t maxBytes;
  int maxDepth;
};

// Far above anything the game writes (a full board history is about 30 KB and nests two
// levels deep; the lab's input three or four), far below what a stack or a frame budget
// would notice.
inline constexpr JsonLimits OutsideJsonLimits{std::size_t{1} << 20, 64};

// The deepest nesting of arrays and objects in text, counting brackets outside strings.
// Exact for valid JSON; stops at limit + 1, so a huge text costs no more than it must.
int JsonNestingDepth(std::string_view text, int limit);

// The parsed value, or nullopt with why set to a short reason that never quotes the text
// (it may hold a login token) and reads after "is": "larger than 1048576 bytes", "nested
// deeper than 64 levels", "not valid JSON". Logs nothing: the caller knows what the text was.
std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, std::string& why,
                                               JsonLimits limits = OutsideJsonLimits);

}  // namespace Other
