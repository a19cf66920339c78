#pragma once
// The stored form of a board and the check that guards every board read back from the store
// (saved board, undo history). A stored board is outside input: it may be truncated,
// hand-edited or written by an older build, and a bad Pos or Length would make the board
// code write outside its map. Nothing is installed unless it passes ValidateBoard.
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BlockData.h"

namespace Models {

// The 80 entries of a board indexed by posIndex; nullptr = missing entry.
using BoardData = std::array<BlockData, BoardCells>;

// Array of 80 arrays of 6 ints ([0,0,0,0,0,0] for an empty record, null for a missing entry),
// no extra white space. A span of another size is written as it is (and fails the check).
std::string BoardToJson(std::span<const BlockData> board);
nlohmann::json BoardToJsonValue(std::span<const BlockData> board);

// Empty when the board is sound, else the first reason it is not: 80 entries; each a record
// of 6 ints or null; Length 0..4; a block's Pos equal to its index and the block inside one
// row; Color 1..5 for a block; Special 0..4; Ice 0..2; no two blocks covering one cell.
std::string ValidateBoard(std::span<const BlockData> board);
std::string ValidateBoard(const nlohmann::json& board);

// The board in text, or nullopt with the reason in *why (nothing is logged here).
std::optional<BoardData> BoardFromJson(std::string_view text, std::string* why = nullptr);
std::optional<BoardData> BoardFromJsonValue(const nlohmann::json& board, std::string* why = nullptr);

// The rows already drawn to rise next, first the one the ready strip shows. Stored beside the
// board so a restart shows the same coming row instead of drawing it again.
using ReadyRows = std::vector<std::vector<BlockData>>;
// More are never kept: the strip shows one, and a round queues two or three (an undo a few more).
constexpr std::size_t MaxStoredReadyRows = 8;

// An array of rows, each an array of its blocks' row-0 records (Pos = column), no extra white
// space: [[[4,2,0,0,0,0],[3,1,4,0,0,0]],[...]]. Rows past MaxStoredReadyRows are left out.
std::string ReadyRowsToJson(const ReadyRows& rows);
// The rows in text, or nullopt with the reason in *why: 1..MaxStoredReadyRows rows; each
// record a block of 6 ints that would pass the board check in row 0 (Pos 0..7, Length 1..4
// inside the row, Color 1..5, Special, Ice), no two covering one cell of a row.
std::optional<ReadyRows> ReadyRowsFromJson(std::string_view text, std::string* why = nullptr);

}  // namespace Models
