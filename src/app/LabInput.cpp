/*
 * Turns the lab's JSON text into a LabInput, or stops at the first problem with a text that names
 * it. ParseLabInput has the text parsed under the outside-JSON rules, then walks the members and
 * fills one field for each known name. ReadBoard and ReadQueue place records on a board and let
 * ValidateBoard judge the result, both reading numbers through ReadRecord and ReadInt. Constants
 * are only tried out here and kept as JSON, to be set once the scene has loaded.
 */
#include "app/LabInput.h"

#include <climits>

#include "board/Constant.h"
#include "board/ConstantSettings.h"
#include "data/BoardJson.h"
#include "util/OutsideJson.h"

namespace App {
namespace {

using nlohmann::json;

// Accepts JSON integers only, so 3.0 is refused; out keeps its value on failure.
bool ReadInt(const json& v, std::int64_t min, std::int64_t max, std::int64_t& out) {
  if (v.is_number_integer()) {
    // An unsigned value above INT64_MAX is capped before it is compared. Read directly as signed,
    // 18446744073709551615 would become -1 and could pass a range that allows negatives.
    const std::int64_t n = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                               ? INT64_MAX
                               : v.get<std::int64_t>();
    if (n < min || n > max) return false;
    out = n;
    return true;
  }
  return false;
}

// On failure out may be partly filled; the callers then give up the whole input.
bool ReadRecord(const json& v, Models::BlockRecord& out) {
  if (!v.is_array() || v.size() != Models::Blocks::KeyCount) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::int64_t n = 0;
    if (!ReadInt(v[i], INT_MIN, INT_MAX, n)) return false;
    out[i] = static_cast<int>(n);
  }
  return true;
}

std::string RecordText(const json& v) { return v.dump(); }

// Records in any order, each at its own pos; the rest of the board empty.
bool ReadBoard(const json& v, Models::BoardData& board, std::string& error) {
  if (!v.is_array()) {
    error = "\"board\" must be a list of block records [length, colour, pos, special, ice, prop]";
    return false;
  }
  for (auto& b : board) b = Models::NewEmptyBlock();
  // Tracks positions apart from the board, so a second record at a pos is caught even when the
  // first has length 0 and looks like an empty cell.
  std::array<bool, Models::BoardCells> taken{};
  for (const json& item : v) {
    Models::BlockRecord r{};
    if (!ReadRecord(item, r)) {
      error = "board: " + RecordText(item) + " is not a block record of 6 integers";
      return false;
    }
    const int pos = r[+Models::Blocks::Key::Pos];
    // Has to come before pos is used as an index into taken and board.
    if (pos < 0 || pos >= Models::BoardCells) {
      error = "board: the record " + RecordText(item) + " has pos " + std::to_string(pos) + " outside 0..79";
      return false;
    }
    if (taken[static_cast<std::size_t>(pos)]) {
      error = "board: two records at pos " + std::to_string(pos);
      return false;
    }
    taken[static_cast<std::size_t>(pos)] = true;
    board[static_cast<std::size_t>(pos)] = Models::NewBlock(r);
  }
  // Judged only after the loop, because records come in any order and the board is complete only
  // then.
  const std::string why = Models::ValidateBoard(board);
  if (!why.empty()) {
    error = "board: " + why;
    return false;
  }
  return true;
}

// Each row is checked on a scratch board of its own, as that board's row 0, so pos equals the
// column there. Only the plain records are passed on, in the order given.
bool ReadQueue(const json& v, std::vector<std::vector<Models::BlockRecord>>& rows, std::string& error) {
  if (!v.is_array()) {
    error = "\"queue\" must be a list of rows, each a list of row-0 block records";
    return false;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string where = "queue row " + std::to_string(i);
    if (!v[i].is_array()) {
      error = where + " is not a list of block records";
      return false;
    }
    Models::BoardData board;
    for (auto& b : board) b = Models::NewEmptyBlock();
    std::vector<Models::BlockRecord> row;
    for (const json& item : v[i]) {
      Models::BlockRecord r{};
      if (!ReadRecord(item, r)) {
        error = where + ": " + RecordText(item) + " is not a block record of 6 integers";
        return false;
      }
      const int pos = r[+Models::Blocks::Key::Pos];
      // Refusing lengths below 1 here also lets the duplicate test below take a nonzero length as
      // a sign that the cell is taken.
      if (pos < 0 || pos >= Models::BoardLie || r[+Models::Blocks::Key::Length] < 1) {
        error = where + ": " + RecordText(item) + " is not a block in row 0 (pos 0..7, length 1..4)";
        return false;
      }
      if ((*board[static_cast<std::size_t>(pos)])[0] != 0) {
        error = where + ": two records at pos " + std::to_string(pos);
        return false;
      }
      board[static_cast<std::size_t>(pos)] = Models::NewBlock(r);
      row.push_back(r);
    }
    const std::string why = Models::ValidateBoard(board);
    if (!why.empty()) {
      error = where + ": " + why;
      return false;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace

// Parsing calls this with apply false and LabSession::Prepare with apply true, so a constant is
// checked and set by the same rules.
bool SetConstant(const std::string& name, const json& value, bool apply, std::string& error) {
  return Models::ConstantSettings::Set(name, value, apply, error);
}

std::optional<LabInput> ParseLabInput(std::string_view text, std::string& error) {
  // Checked on the text: the board's and the moves' records are copied and written back out,
  // which recurses once per level of nesting.
  std::string why;
  const std::optional<json> parsed = Other::ParseOutsideJson(text, why);
  if (!parsed) {
    error = "the input is " + why;
    return std::nullopt;
  }
  const json& j = *parsed;
  if (!j.is_object()) {
    error = "the input must be one JSON object";
    return std::nullopt;
  }
  LabInput in;
  // The json type keeps its members sorted by name, so they are visited in that order, not as
  // written: with both a bad seed and a bad board, the board is the one reported.
  for (const auto& [key, v] : j.items()) {
    std::int64_t n = 0;
    if (key == "variant") {
      std::string variant;
      // The number 2 and the string "2" both end up as "2".
      if (v.is_string()) variant = v.get<std::string>();
      else if (ReadInt(v, 1, 3, n)) variant = std::to_string(n);
      if (!Models::IsBuildableVariant(Models::ParseLayoutVariant(variant))) {
        error = "\"variant\" must be \"1\", \"2\" or \"3\"";
        return std::nullopt;
      }
      in.variant = variant;
    } else if (key == "seed") {
      // The upper bound makes the cast to 32 bits below lossless.
      if (!ReadInt(v, 0, UINT32_MAX, n)) {
        error = "\"seed\" must be an integer 0..4294967295";
        return std::nullopt;
      }
      in.seed = static_cast<std::uint32_t>(n);
    } else if (key == "guide") {
      if (!v.is_boolean()) {
        error = "\"guide\" must be true or false";
        return std::nullopt;
      }
      in.guide = v.get<bool>();
    } else if (key == "score" || key == "best" || key == "slideNumber") {
      // The three counters share one range that fits an int: 2147483647 is taken, 2147483648 is
      // refused.
      if (!ReadInt(v, 0, INT_MAX, n)) {
        error = "\"" + key + "\" must be an integer 0..2147483647";
        return std::nullopt;
      }
      (key == "score" ? in.score : key == "best" ? in.best : in.slideNumber) = static_cast<int>(n);
    } else if (key == "board") {
      Models::BoardData board;
      if (!ReadBoard(v, board, error)) return std::nullopt;
      in.board = board;
    } else if (key == "queue") {
      if (!ReadQueue(v, in.queue, error)) return std::nullopt;
    } else if (key == "constants") {
      if (!v.is_object()) {
        error = "\"constants\" must be an object of constant names and values";
        return std::nullopt;
      }
      for (const auto& [name, value] : v.items()) {
        // Only checks; the first bad constant refuses the input before any game exists.
        if (!SetConstant(name, value, false, error)) return std::nullopt;
      }
      in.constants = v;
    } else if (key == "moves") {
      if (!v.is_array()) {
        error = "\"moves\" must be a list of moves [columns, 0, posIndex]";
        return std::nullopt;
      }
      in.moves = v;
    } else {
      in.unknownMembers.push_back(key);
    }
  }
  return in;
}

}  // namespace App
