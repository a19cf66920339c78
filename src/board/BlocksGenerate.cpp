// Row generation: the rows that rise, the placement of rainbow, bronze and gold blocks, and
// the special protection that now and then hands out a row built to clear at once.
#include <charconv>
#include <string>
#include <string_view>

#include "board/Blocks.h"
#include "board/BlocksTest.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "engine/log/Log.h"
#include "util/Tools.h"

namespace Models {

namespace {

using Other::Tools;

// The returned reference points into the record that Constant::GameStatusData holds, so counts
// changed through it stay there for later rows. Creating the record on demand spares the callers a
// null check.
Manager::GameStatus& RoundStatus() {
  if (!Constant::GameStatusData) {
    // Rows are only asked for inside a round; a missing record means start-up was skipped.
    Engine::Log::Warn("Blocks: no round statistics while generating a row; starting a fresh record");
    Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  }
  return *Constant::GameStatusData;
}

// The free-cell ranges, or the ones the scene fills by default when a row is missing.
EmptyBlockRates FreeCellRanges() {
  const EmptyBlockRates& rates = Constant::EmptyBlockRate;
  for (const auto& row : rates) {
    // One unset range is enough to drop all three, because the caller dereferences them by index
    // without a check of its own.
    if (row) continue;
    static bool logged = false;
    if (!logged) {
      logged = true;
      Engine::Log::Warn("Blocks: EmptyBlockRate is not filled; using 0-55, 55-82, 82-100");
    }
    return EmptyBlockRates{std::array<int, 2>{0, 55}, std::array<int, 2>{55, 82}, std::array<int, 2>{82, 100}};
  }
  return rates;
}

// "start,end,interval" into the three fields; a text that does not hold three numbers with a
// positive interval leaves them as they are.
void ParseSpecialWindow(const std::string& text, int& start, int& end, int& interval, std::string_view what) {
  // The numbers go into a local array first, so a failure in the third part cannot leave start or
  // end half updated.
  int values[3] = {0, 0, 0};
  std::string_view rest = text;
  bool ok = true;
  for (int i = 0; i < 3 && ok; ++i) {
    const std::size_t comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    // from_chars skips no leading spaces and stops at the first character that is not part of the
    // number. Comparing ptr with the end of the part therefore rejects both "1, 2,3" and "1,2x,3".
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), values[i]);
    ok = ec == std::errc() && ptr == part.data() + part.size();
    // The first two parts must be followed by a comma and the third must not, so "1,2" and
    // "1,2,3,4" both fail.
    if (i < 2) {
      ok = ok && comma != std::string_view::npos;
      if (ok) rest = rest.substr(comma + 1);
    } else {
      ok = ok && comma == std::string_view::npos;
    }
  }
  if (!ok || values[2] <= 0) {
    Engine::Log::Warn("Blocks: bad {} window \"{}\"; keeping {},{},{}", what, text, start, end, interval);
    return;
  }
  start = values[0];
  end = values[1];
  interval = values[2];
}

// The row must hold at least one block, since the index is drawn from 0 to size - 1. A mark
// already on the chosen block is overwritten.
void MarkSpecial(BlockRow& row, int special) {
  const int pick = Tools::GetNumFromRange(0, static_cast<int>(row.size()) - 1);
  (*row[pick])[+Blocks::Key::Special] = special;
}

// Fills columns [from, to) from the left without gaps; lengths are cut to the cells left.
void FillWithoutGaps(BlockRow& row, int from, int to) {
  // An empty span adds nothing, which is what happens when the gap left by
  // GetNextBlocksDataCanClear touches a side of the board.
  int c = from;
  while (c < to) {
    // With columns 5 to 7 still open and a drawn length of 4, the block is cut to 3 and the loop
    // ends exactly at the limit.
    const int length = std::min(Blocks::GetRandomLength(), to - c);
    row.push_back(NewBlock({length, Tools::GetNumFromRange(1, 5), c, 0, 0, 0}));
    c += length;
  }
}

}  // namespace

bool Blocks::IsTesting() { return _state._blocksTest != nullptr; }
std::shared_ptr<BlocksTest> Blocks::GetBlocksTest() { return _state._blocksTest; }
void Blocks::SetBlocksTest(std::shared_ptr<BlocksTest> blocksTest) { _state._blocksTest = std::move(blocksTest); }

// Queued rows are appended and later taken from the front, so they rise in the order given. They
// come before test, guide and random rows.
void Blocks::QueueNextRows(std::vector<std::vector<BlockRecord>> rows) {
  for (auto& row : rows) _state._queuedRows.push_back(std::move(row));
}

// Sources are tried in a fixed order: queued rows, the test, the guide script, then random
// generation. Only the random path below moves TotalBlockCount, the rainbow counter and
// _curStoneHang; the earlier returns leave them as they are here.
BlockRow Blocks::GetNextBlocksData() {
  if (!_state._queuedRows.empty()) {
    BlockRow row;
    // The blocks are built from the queued records before pop_front destroys those records.
    for (const BlockRecord& r : _state._queuedRows.front()) row.push_back(NewBlock(r));
    _state._queuedRows.pop_front();
    return row;
  }
  if (_state._blocksTest) return _state._blocksTest->GetNextBlocksData();

  if (Player::IsInGuide()) {
    GenerateGuideBlocks();
    const int index = Player::GetGuideNextHangIndex();
    const auto& rows = *_state._guideBlocks;
    // An index outside the script falls through to random generation, and the guide's row index is
    // then not advanced.
    if (index >= 0 && index < static_cast<int>(rows.size())) {
      // Copies: the board moves and clears these records, and the script must stay as written
      // for the next guide run.
      BlockRow row;
      for (const BlockRecord& r : rows[index]) row.push_back(NewBlock(r));
      Player::AddGuideStepNextHangIndex();
      return row;
    }
  }

  Manager::GameStatus& status = RoundStatus();

  int freeCells = 0;
  const int n = Tools::GetNumFromRange(0, 100);
  const EmptyBlockRates ranges = FreeCellRanges();
  for (int i = 0; i < 3; ++i) {
    // The first matching range wins, which settles shared bounds. With the default ranges a draw
    // of 55 gives one free cell and 82 gives two. A draw outside the ranges leaves freeCells at 0.
    if ((*ranges[i])[0] <= n && n <= (*ranges[i])[1]) {
      freeCells = i + 1;
      break;
    }
  }

  // Each 0 in this list stands for one free cell, so gaps and blocks can be shuffled together. The
  // free cells plus the lengths always add up to BoardLie.
  std::vector<int> lengths(freeCells, 0);
  for (int left = BoardLie - freeCells; left > 0;) {
    // A length that does not fit is drawn again rather than cut, so left reaches exactly 0. With 6
    // cells left, a 4 leaves 2, a 3 is then refused and a 2 finishes the row.
    int length = GetRandomLength();
    while (length > left) length = GetRandomLength();
    lengths.push_back(length);
    left -= length;
  }
  lengths = Tools::RandomSortList(lengths);

  BlockRow row;
  int c = 0;
  for (int length : lengths) {
    // A zero only moves the column on. The order 2, 0, 4, 0 puts blocks at columns 0 and 3 and
    // leaves columns 2 and 7 free.
    if (length == 0) {
      c += 1;
      continue;
    }
    row.push_back(NewBlock({length, Tools::GetNumFromRange(1, 5), c, 0, 0, 0}));
    c += length;
  }
  // The new row must be counted before the bronze and gold checks, which compare this total with
  // their windows.
  status.TotalBlockCount += static_cast<int>(row.size());

  // Keeps a row to one kind of special block: rainbow goes first, then bronze, then gold.
  bool special = false;
  if (Constant::SpecialRainbowSwitch) {
    _state._blockSpecialHangCount += 1;
    // The counter holds the random rows since the last rainbow. With a minimum of 5 and a maximum
    // of 10, rows 1 to 4 get none, rows 5 to 9 have a chance, and row 10 gets one for certain.
    if (_state._blockSpecialHangCount >= Constant::BlockSpecialHangCountMin &&
        Tools::GetNumFromRange(0, 100) <= Constant::BlockSpecialRate) {
      MarkSpecial(row, SpecialRainbow);
      special = true;
      _state._blockSpecialHangCount = 0;
    }
    // A hit just above has already reset the counter to 0, so with a positive maximum this does
    // not mark a second block in the same row.
    if (_state._blockSpecialHangCount >= Constant::BlockSpecialHangCountMax) {
      MarkSpecial(row, SpecialRainbow);
      special = true;
      _state._blockSpecialHangCount = 0;
    }
  }

  // Both windows are parsed together even if one switch is off. The flag is set before parsing, so
  // a bad text is reported once and its old values stay in use instead of being parsed again for
  // every row.
  if ((Constant::SpecialBronzeSwitch || Constant::SpecialGoldSwitch) && !_state._parsedSpecialBlockRandomString) {
    _state._parsedSpecialBlockRandomString = true;
    ParseSpecialWindow(Constant::SpecialBronzeRandom, _state._specialBronzeRangeStart, _state._specialBronzeRangeEnd,
                       _state._specialBronzeInterval, "bronze");
    ParseSpecialWindow(Constant::SpecialGoldRandom, _state._specialGoldRangeStart, _state._specialGoldRangeEnd,
                       _state._specialGoldInterval, "gold");
  }

  if (!special && Constant::SpecialBronzeSwitch) {
    const int count = ShouldSpecial(_state._specialBronzeRangeStart, _state._specialBronzeRangeEnd,
                                    _state._specialBronzeInterval, status.TotalBlockCount, status.LastBronze);
    if (count != 0) {
      // The stored value is the one ShouldSpecial returns, which can differ from the current
      // total. The next window is worked out from it.
      status.LastBronze = count;
      MarkSpecial(row, SpecialBronze);
      special = true;
    }
  }

  // One gold block at a time, counting the rows that wait to rise.
  if (!special && Constant::SpecialGoldSwitch && !BlocksHaveSpecialGold()) {
    const int count = ShouldSpecial(_state._specialGoldRangeStart, _state._specialGoldRangeEnd,
                                    _state._specialGoldInterval, status.TotalBlockCount, status.LastGold);
    if (count != 0) {
      status.LastGold = count;
      MarkSpecial(row, SpecialGold);
    }
  }

  _state._curStoneHang += 1;
  return row;
}

// Builds a full row except for a gap as wide as one block of the bottom row. A block of length 3
// at column 2 leaves columns 2 to 4 open and has the rest filled on both sides.
BlockRow Blocks::GetNextBlocksDataCanClear() {
  std::vector<int> candidates;
  for (int p = 0; p < BoardLie; ++p) {
    // Only positions in the bottom row qualify, because the gap has to lie directly beneath the
    // block. Blocks longer than 3 are passed over.
    if (HaveBlock(p) && (*_state._blocksData[p])[+Key::Length] <= 3) candidates.push_back(p);
  }
  // Without a suitable block the usual row is returned, with its own counting and special blocks.
  if (candidates.empty()) return GetNextBlocksData();

  const int chosen = candidates[Tools::GetNumFromRange(0, static_cast<int>(candidates.size()) - 1)];
  const int a = GetLieByPos(chosen);
  const int n = (*_state._blocksData[chosen])[+Key::Length];

  // The gap sits right under the chosen block: when the row rises, the block drops into it.
  BlockRow row;
  FillWithoutGaps(row, 0, a);
  FillWithoutGaps(row, a + n, BoardLie);
  // These blocks count towards the bronze and gold windows although this row carries no special
  // block itself.
  RoundStatus().TotalBlockCount += static_cast<int>(row.size());
  return row;
}

// The rates are cumulative limits, tested from the shortest length up. With limits 20, 50, 80 and
// 100, a draw of 35 fails the first and gives length 2. A draw above the last limit falls back to
// an even choice of 1 to 4.
int Blocks::GetRandomLength() {
  if (!_state._curLengthRate) {
    if (_state._lengthRate && !_state._lengthRate->data.empty()) {
      Engine::Log::Warn("Blocks: no length rates chosen yet; using the first row");
      // Storing the fallback row means the warning is not repeated on the next draw.
      _state._curLengthRate = _state._lengthRate->data.front();
    } else {
      return Tools::GetNumFromRange(1, 4);
    }
  }
  const LengthRateItem& rate = *_state._curLengthRate;
  const int n = Tools::GetNumFromRange(0, 100);
  if (n <= rate.rate_1) return 1;
  if (n <= rate.rate_2) return 2;
  if (n <= rate.rate_3) return 3;
  if (n <= rate.rate_4) return 4;
  return Tools::GetNumFromRange(1, 4);
}

// The search runs from the end, so rows must be sorted by rising score_min, which is compared with
// the number of slides here. With limits 0, 20 and 50, slide 30 selects the row at 20. If none
// matches, the current row stays.
void Blocks::UpdateLengthRate(int slideNumber) {
  if (!_state._lengthRate) return;
  const auto& rows = _state._lengthRate->data;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->score_min <= slideNumber) {
      _state._curLengthRate = *it;
      return;
    }
  }
}

int Blocks::GetMaxHangNumByScore(int score) {
  if (Player::IsInGuide()) return Player::GetGuideStep() == 2 ? 5 : 2;
  // The test is asked by the number of slides, not by the score passed in.
  if (_state._blocksTest) return _state._blocksTest->GetMaxHangNumByScore(RoundStatus().SlideNumber);
  if (!_state._hangNumByScore || _state._hangNumByScore->data.empty()) return 2;
  const auto& rows = _state._hangNumByScore->data;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->score_min <= score) return it->hangNum;
  }
  // A score below every limit uses the first row.
  return rows.front().hangNum;
}

// Returns 0 for no special block, otherwise the value to store as the last number. Windows exclude
// their start and include their end.
int Blocks::ShouldSpecial(int rangeStart, int rangeEnd, int intervalNum, int curTotalCount, int lastNum) {
  if (intervalNum <= 0) return 0;
  // A placement past the start moves the window on. For 10 to 20 with interval 15 and a last
  // number of 18, k is 13 / 15 = 0, so the next window runs from 20 to 35.
  if (lastNum > rangeStart) {
    const int k = (intervalNum - rangeEnd + lastNum) / intervalNum;
    rangeStart = k * intervalNum + rangeEnd;
    rangeEnd = rangeStart + intervalNum;
  }
  if (rangeStart < curTotalCount && curTotalCount <= rangeEnd) {
    // Only a draw equal to the window's end counts as a hit, so the window from 20 to 35 gives one
    // chance in fifteen per row if draws are even.
    return Tools::GetNumFromRange(rangeStart + 1, rangeEnd) == rangeEnd ? curTotalCount : 0;
  }
  // The total has passed the window without a hit, so a block is now due. Returning rangeEnd - 1
  // keeps the next window adjacent: after 20 to 35, the value 34 gives k = 1 and the window 35 to
  // 50, while 35 would give k = 2 and skip it.
  if (curTotalCount > rangeEnd) return rangeEnd - 1;
  return 0;
}

bool Blocks::BlocksHaveSpecialGold() {
  for (int p = 0; p < BoardCells; ++p) {
    if (HaveBlock(p) && (*_state._blocksData[p])[+Key::Special] == SpecialGold) return true;
  }
  return ReadyGroupHaveBlockSpecialType(SpecialGold, 1);
}

// Works in two draws: the first table decides whether protection triggers at all, the second picks
// the combo_num to return. 0 means no protection.
int Blocks::CheckSpecialProtect() {
  if (_state._blocksTest) return 0;
  if (!_state._sp || _state._sp->data.empty() || !_state._spc || _state._spc->data.empty()) return 0;

  const int s = RoundStatus().SlideNumber;
  const int b = Player::GetBestScore();
  // The last row must hold the highest bestScore_max, since reaching it ends protection for good
  // players altogether.
  if (b >= _state._sp->data.back().bestScore_max) return 0;

  const bool dangerous = IsDangerous();
  int a = 0;
  for (const SPItem& row : _state._sp->data) {
    // Lower bounds are included and upper bounds are not, so neighbouring rows can share a limit
    // without both matching. The inner bands follow the same rule, but are compared with the
    // number of slides.
    if (!(row.bestScore_min <= b && b < row.bestScore_max)) continue;
    for (int k = 1; k <= SPItem::BandCount; ++k) {
      const SPBand band = row.Band(k);
      if (band.curScore_min <= s && s < band.curScore_max) {
        a = dangerous ? band.rate_die : band.rate_notDie;
        break;
      }
    }
  }
  if (a <= 0) return 0;
  if (Tools::GetNumFromRange(0, 100) > a) return 0;

  // Turn the weights into cumulative percentages once per build of the table. Doing it on
  // every trigger would normalise percentages again and again and wear the first row's
  // chance down towards 7 in 107.
  auto& spc = _state._spc->data;
  if (!_state._spcCumulative) {
    _state._spcCumulative = true;
    float dieSum = 0, notDieSum = 0;
    for (const SPCItem& row : spc) {
      dieSum += static_cast<float>(row.rate_die);
      notDieSum += static_cast<float>(row.rate_notDie);
    }
    // Both sums have to be positive before either column is converted, which avoids a division by
    // zero.
    if (dieSum > 0 && notDieSum > 0) {
      int dieRun = 0, notDieRun = 0;
      for (SPCItem& row : spc) {
        // The running sums take the raw weight before the same field is overwritten. Weights 1, 1
        // and 2 become 25, 50 and 100.
        dieRun += row.rate_die;
        notDieRun += row.rate_notDie;
        row.rate_die = Tools::ChinaRound(static_cast<float>(dieRun) / dieSum * 100.0f);
        row.rate_notDie = Tools::ChinaRound(static_cast<float>(notDieRun) / notDieSum * 100.0f);
      }
    }
  }

  const int m = Tools::GetNumFromRange(0, 100);
  for (const SPCItem& row : spc) {
    // The first limit that reaches the draw wins, so with 25, 50 and 100 a draw of 40 picks the
    // second row.
    if ((dangerous ? row.rate_die : row.rate_notDie) >= m) return row.combo_num;
  }
  return 0;
}

}  // namespace Models
