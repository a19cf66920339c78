#pragma once
// The board lab's input: one JSON object, every member optional. Read strictly: a member of
// the wrong kind, a board or a queued row that fails the rules library's checks, or an
// unknown constant is a reason to stop (exit code Exit::BadInput), named in the error text. Moves are
// only checked for their shape when they are played, so one bad move is refused on its own.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Blocks.h"

namespace App {

struct LabInput {
  std::string variant = "3";
  std::uint32_t seed = 1;
  bool guide = false;  // false: the first-play guide counts as done
  int score = 0;
  int best = 0;
  int slideNumber = 0;
  std::optional<Models::BoardData> board;  // present: the round starts by restoring it
  std::vector<std::vector<Models::BlockRecord>> queue;
  nlohmann::json constants = nlohmann::json::object();
  nlohmann::json moves = nlohmann::json::array();
  // Members the lab does not know (reported, not fatal).
  std::vector<std::string> unknownMembers;
};

// nullopt with the reason in error.
std::optional<LabInput> ParseLabInput(std::string_view text, std::string& error);

// Sets the Constant field called name from a JSON value of its kind (int, float, bool,
// string; EmptyBlockRate as three [low, high] pairs). apply false only checks.
bool SetConstant(const std::string& name, const nlohmann::json& value, bool apply, std::string& error);

}  // namespace App
