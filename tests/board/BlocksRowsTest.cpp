#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "RowsFixture.h"
#include "board/BlocksTest.h"
#include "engine/log/Log.h"

namespace {

using BoardFixture::InstallPicture;
using Models::BlockRow;
using Models::Blocks;
using Models::Constant;

// |observed share - p| within 4 standard deviations of a binomial share over n draws.
void ExpectShare(int hits, int n, double p, const char* what) {
  const double share = static_cast<double>(hits) / n;
  const double tolerance = 4.0 * std::sqrt(p * (1 - p) / n);
  EXPECT_NEAR(share, p, tolerance) << what;
}

int Covered(const BlockRow& row) {
  int covered = 0;
  for (const auto& r : row) covered += (*r)[+Blocks::Key::Length];
  return covered;
}

class BlocksRows : public BoardFixture::RowsTest {};

TEST_F(BlocksRows, EveryRowCoversAllButOneToThreeCellsWithBlocksInColumnOrder) {
  for (int i = 0; i < 4000; ++i) {
    const BlockRow row = Blocks::GetNextBlocksData();
    ASSERT_GE(row.size(), 2u);
    int end = 0;
    int specials = 0;
    for (const auto& r : row) {
      const auto& b = *r;
      ASSERT_GE(b[+Blocks::Key::Length], 1);
      ASSERT_LE(b[+Blocks::Key::Length], 4);
      ASSERT_GE(b[+Blocks::Key::Pos], end) << "blocks overlap or are out of column order";
      end = b[+Blocks::Key::Pos] + b[+Blocks::Key::Length];
      ASSERT_GE(b[+Blocks::Key::Color], 1);
      ASSERT_LE(b[+Blocks::Key::Color], 5);
      ASSERT_EQ(b[+Blocks::Key::Ice], 0);
      ASSERT_EQ(b[+Blocks::Key::Prop], 0);
      if (b[+Blocks::Key::Special] != 0) ++specials;
    }
    ASSERT_LE(end, 8);
    const int freeCells = 8 - Covered(row);
    ASSERT_GE(freeCells, 1);
    ASSERT_LE(freeCells, 3);
    ASSERT_LE(specials, 1);
  }
}

TEST_F(BlocksRows, FreeCellsFollowTheRangesWithSharedBoundsInTheEarlierRange) {
  Constant::SpecialBronzeSwitch = false;
  Constant::SpecialGoldSwitch = false;
  constexpr int n = 40000;
  std::map<int, int> byFree;
  for (int i = 0; i < n; ++i) ++byFree[8 - Covered(Blocks::GetNextBlocksData())];
  // 0..55 -> 1, 56..82 -> 2, 83..100 -> 3 out of 101 draws: 56 %, 27 %, 18 %. Moving one
  // boundary by one value shifts a share by 1/101, well outside the tolerance.
  ExpectShare(byFree[1], n, 56.0 / 101, "one free cell");
  ExpectShare(byFree[2], n, 27.0 / 101, "two free cells");
  ExpectShare(byFree[3], n, 18.0 / 101, "three free cells");
  EXPECT_EQ(Status().TotalBlockCount > 0, true);
}

TEST_F(BlocksRows, LengthsFollowTheCumulativeRatesOfTheActiveRow) {
  constexpr int n = 40000;
  // (moves made, chances of lengths 1..4 out of 101 draws)
  const std::pair<int, std::array<int, 4>> cases[] = {
      {0, {25, 28, 24, 24}},   // 24, 52, 76, 100
      {160, {20, 19, 31, 31}},  // 19, 38, 69, 100
  };
  for (const auto& [moves, chances] : cases) {
    Blocks::UpdateLengthRate(moves);
    std::array<int, 5> counts{};
    for (int i = 0; i < n; ++i) ++counts[Blocks::GetRandomLength()];
    EXPECT_EQ(counts[0], 0);
    for (int len = 1; len <= 4; ++len) ExpectShare(counts[len], n, chances[len - 1] / 101.0, "length share");
  }
}

TEST_F(BlocksRows, LengthRateRowIsChosenByMovesMade) {
  const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 4}, {44, 7}, {45, 8}, {159, 13}, {160, 14}, {1000, 14}};
  for (const auto& [moves, id] : cases) {
    Blocks::UpdateLengthRate(moves);
    EXPECT_EQ(S()._curLengthRate->id, id) << moves;
  }
  Blocks::UpdateLengthRate(-1);  // no row qualifies: unchanged
  EXPECT_EQ(S()._curLengthRate->id, 14);
}

TEST_F(BlocksRows, MaxHangNumByScoreGuideAndTestMode) {
  const std::pair<int, int> cases[] = {{-5, 2}, {0, 2}, {79, 2}, {80, 3}, {499, 3}, {500, 4}, {1999, 5}, {2000, 6}};
  for (const auto& [score, hang] : cases) EXPECT_EQ(Blocks::GetMaxHangNumByScore(score), hang) << score;

  SetGuide(2, false);
  EXPECT_EQ(Blocks::GetMaxHangNumByScore(5000), 5);
  SetGuide(1, false);
  EXPECT_EQ(Blocks::GetMaxHangNumByScore(5000), 2);

  SetGuide(4, true);
  Blocks::SetBlocksTest(std::make_shared<Models::BlocksTest>());
  Status().SlideNumber = 4;
  EXPECT_EQ(Blocks::GetMaxHangNumByScore(0), 4);
  Status().SlideNumber = 2;
  EXPECT_EQ(Blocks::GetMaxHangNumByScore(0), 3);
}

TEST_F(BlocksRows, ShouldSpecialWindows) {
  // Outside a window the answer is fixed.
  EXPECT_EQ(Blocks::ShouldSpecial(50, 100, 50, 120, 0), 99);  // first window missed: forced
  EXPECT_EQ(Blocks::ShouldSpecial(50, 100, 50, 40, 0), 0);    // not begun
  EXPECT_EQ(Blocks::ShouldSpecial(50, 100, 50, 50, 0), 0);    // the start itself lies outside
  EXPECT_EQ(Blocks::ShouldSpecial(50, 100, 50, 100, 75), 0);  // placed at 75: next window 101..150
  EXPECT_EQ(Blocks::ShouldSpecial(50, 100, 50, 151, 75), 149);
  EXPECT_EQ(Blocks::ShouldSpecial(50, 100, 50, 201, 120), 199);   // placed at 120: 151..200
  EXPECT_EQ(Blocks::ShouldSpecial(100, 150, 200, 351, 130), 349);  // placed at 130: 151..350
  EXPECT_EQ(Blocks::ShouldSpecial(100, 150, 200, 551, 300), 549);  // placed at 300: 351..550
  EXPECT_EQ(Blocks::ShouldSpecial(100, 150, 200, 350, 300), 0);
  EXPECT_EQ(Blocks::ShouldSpecial(50, 100, 0, 120, 0), 0);  // a zero interval never divides

  // Inside a window: the count itself with chance 1 / window width, else 0.
  const std::tuple<int, int, int, int, int, int> inside[] = {
      // start, end, interval, count, last, width
      {50, 100, 50, 120, 99, 50},
      {50, 100, 50, 51, 0, 50},
      {100, 150, 200, 200, 130, 200},
  };
  for (const auto& [start, end, interval, count, last, width] : inside) {
    constexpr int n = 40000;
    int hits = 0;
    for (int i = 0; i < n; ++i) {
      const int r = Blocks::ShouldSpecial(start, end, interval, count, last);
      ASSERT_TRUE(r == 0 || r == count) << r;
      hits += r == count;
    }
    ExpectShare(hits, n, 1.0 / width, "placement chance inside the window");
  }
}

TEST_F(BlocksRows, BronzeOncePerWindowOfFiftyBlocks) {
  Constant::SpecialGoldSwitch = false;
  int bronze = 0;
  while (Status().TotalBlockCount <= 400) {
    for (const auto& r : Blocks::GetNextBlocksData()) bronze += (*r)[+Blocks::Key::Special] == Blocks::SpecialBronze;
  }
  // Windows 51..100, 101..150, ..., 351..400 each place exactly one; 401..450 may have placed.
  EXPECT_GE(bronze, 7);
  EXPECT_LE(bronze, 8);
  EXPECT_TRUE(S()._parsedSpecialBlockRandomString);
  EXPECT_EQ(S()._specialBronzeInterval, 50);
}

TEST_F(BlocksRows, BadWindowTextKeepsTheDefaultsWithOneLogLine) {
  Constant::SpecialBronzeRandom = "50,100,0";
  Constant::SpecialGoldRandom = "100;150;200";
  Engine::Log::Capture capture;
  Blocks::GetNextBlocksData();
  Blocks::GetNextBlocksData();
  EXPECT_EQ(capture.Count("bad bronze window"), 1);
  EXPECT_EQ(capture.Count("bad gold window"), 1);
  EXPECT_EQ(S()._specialBronzeInterval, 100);
  EXPECT_EQ(S()._specialGoldInterval, 200);
}

TEST_F(BlocksRows, RainbowAtLeastEveryEighthRowAndNeverBeforeTheFifth) {
  Constant::SpecialRainbowSwitch = true;
  int sinceLast = 0;
  int rainbows = 0;
  for (int i = 0; i < 3000; ++i) {
    const BlockRow row = Blocks::GetNextBlocksData();
    ++sinceLast;
    int rainbowHere = 0, specialsHere = 0;
    for (const auto& r : row) {
      rainbowHere += (*r)[+Blocks::Key::Special] == Blocks::SpecialRainbow;
      specialsHere += (*r)[+Blocks::Key::Special] != 0;
    }
    ASSERT_LE(specialsHere, 1);
    if (rainbowHere) {
      ASSERT_GE(sinceLast, 5);
      ASSERT_LE(sinceLast, 8);
      sinceLast = 0;
      ++rainbows;
    }
    ASSERT_LE(sinceLast, 8);
  }
  EXPECT_GT(rainbows, 3000 / 8);
}

// Rows go to a queue the game screen would show, the front one rises onto the board, a gold
// block sometimes clears. At no moment may two gold blocks exist on the board and in the queue.
TEST_F(BlocksRows, NeverTwoGoldBlocksOnTheBoardAndInTheQueue) {
  Constant::SpecialBronzeSwitch = false;
  std::vector<BlockRow> queue;
  auto goldIn = [](const BlockRow& row) {
    int n = 0;
    for (const auto& r : row) n += (*r)[+Blocks::Key::Special] == Blocks::SpecialGold;
    return n;
  };
  Blocks::SetReadyGroupQuery([&](int special, int count) {
    int found = 0;
    for (const auto& row : queue) {
      for (const auto& r : row) found += (*r)[+Blocks::Key::Special] == special;
    }
    return found >= count;
  });
  std::mt19937 turn(7);
  int golds = 0;
  for (int i = 0; i < 20000; ++i) {
    queue.push_back(Blocks::GetNextBlocksData());
    golds += goldIn(queue.back());
    if (queue.size() > 2) {
      Blocks::UpBlocks();
      Blocks::AddBlocks(queue.front());
      queue.erase(queue.begin());
    }
    if (Blocks::GetHangNum() >= 9) Blocks::ResetData();
    if (turn() % 6 == 0) Blocks::ChangeGoldToCommon();
    int total = 0;
    for (int p = 0; p < 80; ++p) total += Blocks::HaveBlock(p) && BoardFixture::Field(p, Blocks::Key::Special) == 3;
    for (const auto& row : queue) total += goldIn(row);
    ASSERT_LE(total, 1) << "row " << i;
  }
  EXPECT_GT(golds, 50);
}

TEST_F(BlocksRows, ClearableRowLeavesItsGapUnderABlockOfRowZero) {
  // Candidates: every block of row 0 of length <= 3.
  InstallPicture({"bb.aa.cc"});
  std::map<int, int> gaps;
  const int stoneHang = S()._curStoneHang;
  for (int i = 0; i < 600; ++i) {
    const int before = Status().TotalBlockCount;
    const BlockRow row = Blocks::GetNextBlocksDataCanClear();
    EXPECT_EQ(Status().TotalBlockCount - before, static_cast<int>(row.size()));
    std::array<int, 8> cells{};
    for (const auto& r : row) {
      ASSERT_EQ((*r)[+Blocks::Key::Special], 0);
      for (int j = 0; j < (*r)[+Blocks::Key::Length]; ++j) cells[(*r)[+Blocks::Key::Pos] + j] += 1;
    }
    int gapStart = -1, gapLen = 0;
    for (int c = 0; c < 8; ++c) {
      ASSERT_LE(cells[c], 1);
      if (cells[c] == 0) {
        if (gapStart < 0) gapStart = c;
        ++gapLen;
      }
    }
    ASSERT_EQ(gapLen, 2);
    ++gaps[gapStart];
  }
  EXPECT_EQ(S()._curStoneHang, stoneHang);
  EXPECT_EQ(gaps.size(), 3u);
  for (int start : {0, 3, 6}) EXPECT_GT(gaps[start], 100) << start;

  // And it clears: the chosen block drops into the gap as the row rises.
  const BlockRow row = Blocks::GetNextBlocksDataCanClear();
  Blocks::UpBlocks();
  Blocks::AddBlocks(row);
  EXPECT_FALSE(Blocks::DownBlocks().empty());
  std::vector<int> hangs;
  std::vector<Models::BlockData> specials;
  EXPECT_TRUE(Blocks::ClearBlocks(hangs, specials));
  EXPECT_EQ(hangs, std::vector<int>{0});
}

TEST_F(BlocksRows, ClearableRowFallsBackToAnOrdinaryRowOverFourBlocks) {
  InstallPicture({"aaaabbbb"});
  for (int i = 0; i < 50; ++i) {
    const int freeCells = 8 - Covered(Blocks::GetNextBlocksDataCanClear());
    EXPECT_GE(freeCells, 1);
    EXPECT_LE(freeCells, 3);
  }
}

class SpecialProtect : public BoardFixture::RowsTest {
 protected:
  // Share of calls that hand out rows, and of those the share that hands out two.
  std::pair<int, int> Run(int n) {
    int triggered = 0, two = 0;
    for (int i = 0; i < n; ++i) {
      const int c = Blocks::CheckSpecialProtect();
      EXPECT_TRUE(c == 0 || c == 1 || c == 2);
      triggered += c > 0;
      two += c == 2;
    }
    return {triggered, two};
  }
};

TEST_F(SpecialProtect, ChanceFollowsBestScoreMovesAndStackHeight) {
  constexpr int n = 20000;
  // Best score 0, 5 moves, low stack: rate_notDie_1 = 20 -> 21 in 101.
  Status().SlideNumber = 5;
  ExpectShare(Run(n).first, n, 21.0 / 101, "low stack, band 1");
  // High stack (row 8 taken), 15 moves: rate_die_2 = 70 -> 71 in 101.
  InstallPicture({"a.......", ".", ".", ".", ".", ".", ".", ".", "b......."});
  ASSERT_TRUE(Blocks::IsDangerous());
  Status().SlideNumber = 15;
  ExpectShare(Run(n).first, n, 71.0 / 101, "high stack, band 2");
}

TEST_F(SpecialProtect, NeverOutsideTheBandsForHighBestScoresOrInTestMode) {
  Status().SlideNumber = 10;  // between bands 1 and 2
  EXPECT_EQ(Run(2000).first, 0);
  Status().SlideNumber = 5;
  Models::Player::GetState()._bestScore = 50000;
  EXPECT_EQ(Run(2000).first, 0);
  Models::Player::GetState()._bestScore = 49999;
  EXPECT_GT(Run(2000).first, 0);
  Blocks::SetBlocksTest(std::make_shared<Models::BlocksTest>());
  EXPECT_EQ(Run(2000).first, 0);
}

// The weights become cumulative percentages once and stay so: 83/100 when high, 95/100 when
// low. Normalising again on each trigger would wear the first row down to 7 and hand out two
// rows most of the time.
TEST_F(SpecialProtect, ComboRatesStayPutForTheWholeRun) {
  Status().SlideNumber = 5;
  constexpr int n = 40000;
  const auto [triggered, two] = Run(n);
  ASSERT_GT(triggered, 1000);
  const auto& spc = S()._spc->data;
  EXPECT_EQ(std::make_tuple(spc[0].rate_die, spc[0].rate_notDie), std::make_tuple(83, 95));
  EXPECT_EQ(std::make_tuple(spc[1].rate_die, spc[1].rate_notDie), std::make_tuple(100, 100));
  // Low stack: two rows when the draw is above 95, 5 in 101.
  ExpectShare(two, triggered, 5.0 / 101, "two rows, low stack");

  InstallPicture({"a.......", ".", ".", ".", ".", ".", ".", ".", "b......."});
  const auto [triggeredHigh, twoHigh] = Run(n);
  ExpectShare(twoHigh, triggeredHigh, 17.0 / 101, "two rows, high stack");
  EXPECT_EQ(spc[0].rate_die, 83);
}

}  // namespace
