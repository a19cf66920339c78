/*
 * Keeps the board as records plus a map of covered cells, and carries out the moves, falls and
 * clears on them. Block queries read the records, while IsEmpty, GetHangNum and GetEdgeIndex read
 * the map, so both must agree before a rule runs. SetBlockDataByIndex and ClearBlockDataByIndex
 * touch the records alone; MoveBlock, AddBlocks and ClearBlocks call them and then rebuild the
 * map. ClearBlocks leaves gaps behind, which DownBlocks closes.
 */
#include "board/Blocks.h"

#include <cmath>

#include "board/Constant.h"
#include "board/BlocksTest.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "engine/log/Log.h"

namespace Models {

Blocks::State Blocks::_state{};

namespace {

bool InBoard(int index) { return index >= 0 && index < BoardCells; }

// A missing record reads as 0 in every slot, so the queries treat missing and empty alike.
int Field(const BlockData& r, Blocks::Key key) { return r ? (*r)[+key] : 0; }

}  // namespace

void Blocks::ResetState() { _state = State{}; }

// ---------------------------------------------------------------------------------------
// queries

bool Blocks::IsEmpty(int index) { return InBoard(index) && _state._blocksMap[index] == 0; }

// True only at a block's leftmost cell: a block of length 3 at 16 answers true for 16 but false
// for 17 and 18, although IsEmpty is false for all three.
bool Blocks::HaveBlock(int posIndex) {
  return InBoard(posIndex) && Field(_state._blocksData[posIndex], Key::Length) != 0;
}

bool Blocks::HaveSpecial(int posIndex) {
  return InBoard(posIndex) && Field(_state._blocksData[posIndex], Key::Special) != SpecialNone;
}

// Only a block still frozen counts here; IsIce also accepts a thawed one.
bool Blocks::HaveIce(int posIndex) {
  return InBoard(posIndex) && Field(_state._blocksData[posIndex], Key::Ice) > IceThawed;
}

bool Blocks::IsIce(int posIndex) {
  return InBoard(posIndex) && Field(_state._blocksData[posIndex], Key::Ice) > IceNone;
}

BlockData Blocks::GetBlockDataByIndex(int index) { return HaveBlock(index) ? _state._blocksData[index] : nullptr; }

// The reference is writable, so whoever changes records through it must call UpdateMap afterwards.
BoardData& Blocks::GetBlocksData() { return _state._blocksData; }

const BoardMap& Blocks::GetBlocksMap() { return _state._blocksMap; }

// 0.125 is exact in binary, so 17 gives 2.125 and row 2. Floor puts -1 in row -1, where integer
// division would say row 0.
int Blocks::GetHangByPos(int posIndex) {
  return static_cast<int>(std::floor(static_cast<float>(posIndex) * 0.125f));
}

int Blocks::GetLieByPos(int posIndex) { return posIndex % BoardLie; }

int Blocks::GetHangNum() {
  for (int index = BoardCells - 1; index >= 0; --index) {
    if (!IsEmpty(index)) return GetHangByPos(index) + 1;
  }
  return 0;
}

// More than 8 means that row 8 or 9 is occupied, so at most one free row is left on top.
bool Blocks::IsDangerous() { return GetHangNum() > 8; }

// Gives the lowest and highest column the block's left cell can slide to. The scan starts outside
// the block, whose own cells are covered in the map. With length 2 at column 3, column 0 covered
// and the rest free, left stops at 1 and right ends at 7 - 2 + 1 = 6.
std::array<int, 2> Blocks::GetEdgeIndex(const BlockRecord& blockData) {
  const int pos = blockData[+Key::Pos];
  const int length = blockData[+Key::Length];
  const int row = GetHangByPos(pos);
  const int column = GetLieByPos(pos);
  int left = column;
  while (left > 0 && IsEmpty(row * BoardLie + left - 1)) --left;
  int right = column;
  for (int col = column + length; col < BoardLie; ++col) {
    if (!IsEmpty(row * BoardLie + col)) break;
    right = col - length + 1;
  }
  return {left, right};
}

Vec3 Blocks::GetLocalPosByPosIndex(int posIndex) {
  return {static_cast<float>(Constant::BlockGroupEdgeLeft + GetLieByPos(posIndex) * Constant::BlockWidth),
          static_cast<float>(Constant::BlockGroupEdgeBottom + GetHangByPos(posIndex) * Constant::BlockHeight), 0.0f};
}

// ---------------------------------------------------------------------------------------
// mutations

void Blocks::SetBlocksData(const BoardData& data) {
  // This copies pointers, so the records stay shared with the caller's array.
  _state._blocksData = data;
  UpdateMap();
}

void Blocks::SetBlockDataByIndex(int index, BlockData data) {
  if (InBoard(index)) _state._blocksData[index] = std::move(data);
}

void Blocks::ClearBlockDataByIndex(int index) {
  if (!InBoard(index)) {
    Engine::Log::Error("Blocks.ClearBlockDataByIndex: index {} is off the board", index);
    return;
  }
  // A fresh record replaces the old one instead of zeroing it, because the old one may live on:
  // MoveBlock has just stored it at its new cell, and ClearBlocks may have put it in
  // clearSpecialBlocks.
  _state._blocksData[index] = NewEmptyBlock();
}

void Blocks::UpdateMap() {
  BoardMap map{};
  bool outside = false;
  for (const BlockData& r : _state._blocksData) {
    if (!r) continue;
    const int pos = (*r)[+Key::Pos];
    const int length = (*r)[+Key::Length];
    // A record reaching past the board (corrupt input) must not write outside the map.
    for (int j = 0; j < length && j < BoardLie; ++j) {
      if (InBoard(pos + j)) {
        map[pos + j] = 1;
      } else {
        outside = true;
      }
    }
  }
  if (outside) Engine::Log::Error("Blocks.UpdateMap: a block reaches outside the board; its outer cells are ignored");
  _state._blocksMap = map;
}

void Blocks::MoveBlock(const MoveData& moveData) {
  const int dx = moveData[0];
  const int dy = moveData[1];
  const int p = moveData[2];
  // Changes Pos in the shared record and stores the same pointer at the new cell. Two rows down
  // from 35 is a delta of -16, so Pos becomes 19. The delta is not 0 here, so clearing p cannot
  // wipe the cell just filled.
  auto shift = [p](int delta) {
    if (!HaveBlock(p)) {
      Engine::Log::Error("Blocks.MoveBlock: no block at {}", p);
      return;
    }
    BlockData r = _state._blocksData[p];
    (*r)[+Key::Pos] += delta;
    SetBlockDataByIndex((*r)[+Key::Pos], r);
    ClearBlockDataByIndex(p);
  };
  if (dx != 0) shift(dx);
  if (dy != 0) shift(dy * BoardLie);
  UpdateMap();
}

// Works upwards from row 1, so the blocks below have settled before a higher one is tested, and
// MoveBlock refreshes the map after each fall. A block of length 2 at 24 with 16, 17, 8 and 9 free
// but 0 covered falls two rows and is recorded as {-2, 24}.
std::vector<FallData> Blocks::DownBlocks() {
  std::vector<FallData> result;
  for (int p = BoardLie; p < BoardCells; ++p) {
    if (!HaveBlock(p)) continue;
    const int h = GetHangByPos(p);
    const int n = (*_state._blocksData[p])[+Key::Length];
    int fall = 0;
    // j stops at the block's own row number, so the tested cells stay on the board. The first
    // blocked row ends the search, so a block cannot pass through another into a gap below.
    for (int j = 1; j <= h; ++j) {
      bool free = true;
      for (int k = 0; k < n && free; ++k) free = IsEmpty(p - BoardLie * j + k);
      if (!free) break;
      fall = j;
    }
    if (fall > 0) {
      result.push_back({-fall, p});
      MoveBlock({0, -fall, p});
    }
  }
  return result;
}

// Must run from the top down. Going upwards, a block in row 0 would overwrite the record above it
// and then be met again and lifted once more. A block already in row 9 is lost, since
// SetBlockDataByIndex ignores cells past 79.
void Blocks::UpBlocks() {
  for (int p = BoardCells - 1; p >= 0; --p) {
    if (HaveBlock(p)) MoveBlock({0, 1, p});
  }
}

// Each record goes to the cell its own Pos names and replaces what is there, so row 0 has to be
// vacated by UpBlocks before a generated row is added.
void Blocks::AddBlocks(const BlockRow& blocks) {
  for (const BlockData& r : blocks) {
    if (!r) continue;
    SetBlockDataByIndex((*r)[+Key::Pos], r);
  }
  UpdateMap();
}

// True means that a full row was found, not that cells were freed: a row of frozen blocks only
// thaws and stays in place.
bool Blocks::ClearBlocks(std::vector<int>& clearHang, std::vector<BlockData>& clearSpecialBlocks) {
  clearHang.clear();
  clearSpecialBlocks.clear();
  for (int i = 0; i < BoardHang; ++i) {
    bool full = true;
    for (int k = 0; k < BoardLie && full; ++k) full = !IsEmpty(i * BoardLie + k);
    if (!full) continue;
    clearHang.push_back(i);
    for (int k = 0; k < BoardLie; ++k) {
      const int p = i * BoardLie + k;
      if (!HaveBlock(p)) continue;
      BlockData r = _state._blocksData[p];
      // Taken before the ice test, so a frozen special block is reported when it thaws and again
      // when a later clear removes it. Stones are left out.
      if (HaveSpecial(p) && (*r)[+Key::Special] != SpecialStone) clearSpecialBlocks.push_back(r);
      if (HaveIce(p)) {
        (*r)[+Key::Ice] -= 1;
      } else {
        ClearBlockDataByIndex(p);
      }
    }
  }
  UpdateMap();
  return !clearHang.empty();
}

// In test mode this also drops the saved board and resets the score and game status; otherwise
// only the state in memory changes.
void Blocks::ResetData() {
  if (_state._blocksTest) {
    Manager::ManagerLocalData::ClearData("BLOCKS_DATA");
    Manager::ManagerLocalData::SaveData();
    Player::SetCurScore(BlocksTest::StartScore);
    Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  }
  _state._iceRandomRate.emplace();
  // Every cell gets its own record; one shared record would make a change at one cell show at all
  // of them.
  for (BlockData& entry : _state._blocksData) entry = NewEmptyBlock();
  UpdateMap();
}

void Blocks::SaveBlocksData() {
  // The store keeps the previous board on the undo history when this one differs from it.
  Manager::ManagerLocalData::SaveBlocksData(_state._blocksData);
}

// Prints the top row first, so the text stands the same way up as the board.
std::string Blocks::DrawMap() {
  std::string text = "\n";
  for (int row = BoardHang - 1; row >= 0; --row) {
    for (int col = 0; col < BoardLie; ++col) {
      text += std::to_string(_state._blocksMap[row * BoardLie + col]);
      text += ',';
    }
    text += '\n';
  }
  return text;
}

void Blocks::SetReadyGroupQuery(ReadyGroupQuery query) { _state._readyGroupQuery = std::move(query); }

bool Blocks::ReadyGroupHaveBlockSpecialType(int specialType, int count) {
  return _state._readyGroupQuery ? _state._readyGroupQuery(specialType, count) : false;
}

}  // namespace Models
