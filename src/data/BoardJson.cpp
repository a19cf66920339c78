/*
 * Turns boards and rows of waiting blocks into JSON text and back, and refuses input that does not
 * describe a possible board. Reading runs in stages: the text is parsed, ReadEntry checks the
 * shape and int range of each entry, then CheckRecord checks the slots, the position and overlaps.
 * The first reason found stops the work and travels out as text, with an empty string meaning no
 * fault. Ready rows share both checks but list only blocks, without null for the gaps. The writers
 * do not validate what they are given.
 */
#include "data/BoardJson.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include <fmt/format.h>

#include "board/Blocks.h"
#include "util/OutsideJson.h"

namespace Models {
namespace {

constexpr std::size_t Slots = Blocks::KeyCount;

// A slot's value outside first..last, as the reason the board is refused.
std::string OutOfRange(int index, const char* slot, int value, int first, int last) {
  if (value >= first && value <= last) return {};
  return fmt::format("entry {}: {} {} is not {}..{}", index, slot, value, first, last);
}

// covered carries the cells taken by earlier records of the same board, so the caller passes one
// array for all of them and starts it all false. Length is checked first because the later steps
// depend on it.
std::string CheckRecord(const BlockRecord& r, int index, std::array<bool, BoardCells>& covered) {
  using Key = Blocks::Key;
  const int length = r[+Key::Length];
  if (auto why = OutOfRange(index, "length", length, 0, Blocks::MaxLength); !why.empty()) return why;
  const int special = r[+Key::Special];
  if (auto why = OutOfRange(index, "special", special, Blocks::SpecialNone, Blocks::SpecialLast); !why.empty()) {
    return why;
  }
  if (auto why = OutOfRange(index, "ice", r[+Key::Ice], Blocks::IceNone, Blocks::IceLast); !why.empty()) return why;
  // An empty record marks nothing; its other slots are never read as a block, and its colour
  // may be 0.
  if (length == 0) return OutOfRange(index, "colour", r[+Key::Color], 0, Blocks::ColorLast);
  if (auto why = OutOfRange(index, "colour", r[+Key::Color], Blocks::ColorFirst, Blocks::ColorLast); !why.empty()) {
    return why;
  }
  if (r[+Key::Pos] != index) return fmt::format("entry {}: pos {} differs from its index", index, r[+Key::Pos]);
  // Must come before the loop, which indexes covered by index + j. With 8 columns, index 14 is
  // column 6: length 2 ends at 8 and fits, length 3 gives 9 and is refused.
  if (index % BoardLie + length > BoardLie) return fmt::format("entry {}: a block of length {} leaves its row", index, length);
  for (int j = 0; j < length; ++j) {
    // A block of length 3 at cell 0 takes cells 0 to 2, so another one starting at cell 2 is
    // refused here.
    if (covered[index + j]) return fmt::format("entry {}: overlaps another block at cell {}", index, index + j);
    covered[index + j] = true;
  }
  return {};
}

// Parses one entry: null, or an array of exactly 6 ints.
std::string ReadEntry(const nlohmann::json& e, int index, BlockData& out) {
  if (e.is_null()) {
    out = nullptr;
    return {};
  }
  if (!e.is_array() || e.size() != Slots) {
    return fmt::format("entry {} is not a record of {} ints", index, Blocks::KeyCount);
  }
  BlockRecord r{};
  for (std::size_t k = 0; k < Slots; ++k) {
    const auto& v = e[k];
    if (!v.is_number_integer()) return fmt::format("entry {} slot {} is not an int", index, k);
    // Unsigned values are compared as unsigned, since a huge one would turn negative as int64 and
    // could slip through. After this test the narrowing below keeps the value.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                               : (v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX)) {
      return fmt::format("entry {} slot {} is out of range", index, k);
    }
    r[k] = static_cast<int>(v.get<std::int64_t>());
  }
  // Reached only when every slot has passed, so a refused entry leaves out unchanged.
  out = NewBlock(r);
  return {};
}

}  // namespace

// Gives the same entries as BoardToJson, but as a JSON tree for callers that put the board into a
// larger value.
nlohmann::json BoardToJsonValue(std::span<const BlockData> board) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& b : board) {
    if (b) {
      j.push_back(*b);
    } else {
      j.push_back(nullptr);
    }
  }
  return j;
}

namespace {
void AppendRecord(std::string& out, const BlockRecord& r) {
  out.push_back('[');
  for (std::size_t k = 0; k < Slots; ++k) {
    if (k > 0) out.push_back(',');
    fmt::format_to(std::back_inserter(out), "{}", r[k]);
  }
  out.push_back(']');
}
}  // namespace

// Written by hand: the end-of-turn save writes two boards, and building a JSON tree of 480
// numbers first cost more than the rest of the save together.
std::string BoardToJson(std::span<const BlockData> board) {
  std::string out;
  // An estimate, not a limit: [2,1,0,0,0,0] has 13 characters and its comma makes 14, while the 2
  // covers the outer brackets. Positions of two digits run longer, null runs shorter, and the
  // string grows if needed.
  out.reserve(board.size() * 14 + 2);
  out.push_back('[');
  for (std::size_t i = 0; i < board.size(); ++i) {
    if (i > 0) out.push_back(',');
    if (!board[i]) {
      out += "null";
      continue;
    }
    AppendRecord(out, *board[i]);
  }
  out.push_back(']');
  return out;
}

std::string ValidateBoard(std::span<const BlockData> board) {
  if (board.size() != static_cast<std::size_t>(BoardCells)) {
    return fmt::format("{} entries instead of {}", board.size(), BoardCells);
  }
  // One array for the whole loop, so each block is tested against all those before it. The cells
  // under a block's tail are normally null and are skipped; only its first cell holds the record.
  std::array<bool, BoardCells> covered{};
  for (int i = 0; i < BoardCells; ++i) {
    if (!board[i]) continue;
    if (auto why = CheckRecord(*board[i], i, covered); !why.empty()) return why;
  }
  return {};
}

std::optional<BoardData> BoardFromJsonValue(const nlohmann::json& j, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<BoardData> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (!j.is_array()) return fail("not an array");
  // The size has to be right before the loop below indexes j by cell.
  if (j.size() != static_cast<std::size_t>(BoardCells)) return fail(fmt::format("{} entries instead of {}", j.size(), BoardCells));
  BoardData board;
  for (int i = 0; i < BoardCells; ++i) {
    if (auto reason = ReadEntry(j[i], i, board[i]); !reason.empty()) return fail(std::move(reason));
  }
  if (auto reason = ValidateBoard(board); !reason.empty()) return fail(std::move(reason));
  return board;
}

// Runs the full read and drops the board, so a value passes here exactly when BoardFromJsonValue
// accepts it.
std::string ValidateBoard(const nlohmann::json& board) {
  std::string why;
  return BoardFromJsonValue(board, &why) ? std::string{} : why;
}

std::optional<BoardData> BoardFromJson(std::string_view text, std::string* why) {
  std::string reason;
  auto j = Other::ParseOutsideJson(text, reason);
  if (!j) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  }
  return BoardFromJsonValue(*j, why);
}

std::string ReadyRowsToJson(const ReadyRows& rows) {
  std::string out = "[";
  // Rows past the limit are left out, because ReadyRowsFromJson refuses a longer list. No rows at
  // all give "[]", which it refuses too.
  const std::size_t count = std::min(rows.size(), MaxStoredReadyRows);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out.push_back(',');
    out.push_back('[');
    bool first = true;
    for (const BlockData& b : rows[i]) {
      if (!b) continue;
      // The comma depends on blocks written so far, not on the index, as null entries are skipped
      // and may come first.
      if (!first) out.push_back(',');
      first = false;
      AppendRecord(out, *b);
    }
    out.push_back(']');
  }
  out.push_back(']');
  return out;
}

std::optional<ReadyRows> ReadyRowsFromJson(std::string_view text, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<ReadyRows> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::string reason;
  const auto j = Other::ParseOutsideJson(text, reason);
  if (!j) return fail(std::move(reason));
  if (!j->is_array()) return fail("not an array of rows");
  if (j->empty() || j->size() > MaxStoredReadyRows) {
    return fail(fmt::format("{} rows instead of 1..{}", j->size(), MaxStoredReadyRows));
  }
  ReadyRows rows;
  for (std::size_t i = 0; i < j->size(); ++i) {
    const nlohmann::json& row = (*j)[i];
    if (!row.is_array()) return fail(fmt::format("row {} is not an array of records", i));
    // Each record must stand in row 0 of an otherwise empty board as the board check wants it.
    std::array<bool, BoardCells> covered{};
    std::vector<BlockData> blocks;
    for (std::size_t n = 0; n < row.size(); ++n) {
      BlockData b;
      // A null entry is read without a reason but leaves b empty, so it needs its own test: a row
      // lists blocks only.
      if (auto bad = ReadEntry(row[n], static_cast<int>(n), b); !bad.empty() || !b) {
        return fail(fmt::format("row {}: record {} is not a block of {} ints", i, n, Blocks::KeyCount));
      }
      // pos has to be checked before CheckRecord, which uses it as an index into covered.
      const int pos = (*b)[+Blocks::Key::Pos];
      if (pos < 0 || pos >= BoardLie) return fail(fmt::format("row {}: pos {} is not a column 0..7", i, pos));
      // CheckRecord accepts length 0 as an empty record, which has no place in a row, so it is
      // refused first.
      if ((*b)[+Blocks::Key::Length] < 1) return fail(fmt::format("row {}: the record at pos {} is not a block", i, pos));
      // With pos given as the index, the position test inside holds by itself, and what counts is
      // the slot ranges, the row's edge and overlaps: pos 6 with length 3 is refused.
      if (auto bad = CheckRecord(*b, pos, covered); !bad.empty()) return fail(fmt::format("row {}: {}", i, bad));
      blocks.push_back(std::move(b));
    }
    rows.push_back(std::move(blocks));
  }
  return rows;
}

}  // namespace Models
