/*
 * Checks when a plain one-cell block turns into a stone, and what a round reset does in test mode.
 * The Stones fixture puts the switch, score and row counter exactly where a stone is due, so a
 * test only has to spoil one of them or change the board. All of this is shared static state, so
 * it is set before each call and reset between tests.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Blocks.h"
#include "board/BlocksTest.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "engine/store/SettingsStore.h"
#include "util/Tools.h"

using namespace BoardFixture;
using Models::Blocks;
using Models::Constant;
using Models::Player;
using Key = Models::Blocks::Key;

class Stones : public BoardTest {
 protected:
  // The base reset must run first, since it also resets Blocks and Constant and would wipe the
  // values set below. 6000 points and 10 rows just pass; the cases further down refuse 5999 and 9.
  void SetUp() override {
    BoardTest::SetUp();
    Player::ResetState();
    Other::Tools::ResetState();
    Other::Tools::Seed(5);
    Constant::StoneSwitch = true;
    Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
    Player::GetState()._curScore = 6000;
    Blocks::GetState()._curStoneHang = 10;
  }
  void TearDown() override {
    Player::ResetState();
    BoardTest::TearDown();
  }
};

TEST_F(Stones, ASmallPlainBlockTurnsToStoneWhenDue) {
  // Only the single cell at 7 qualifies: the others are long, special or frozen.
  InstallPicture({"aaab.cc.", "dddd.e.f"});
  Special(11, Blocks::SpecialGold);
  Freeze(13);
  Special(5, Blocks::SpecialRainbow);
  const auto stones = Blocks::GetStoneBlocks();
  ASSERT_TRUE(stones);
  EXPECT_EQ(*stones, std::vector<int>{7});
  EXPECT_EQ(Field(7, Key::Special), Blocks::SpecialStone);
  EXPECT_EQ(Blocks::GetState()._curStoneHang, 0);
  EXPECT_EQ(Constant::GameStatusData->StoneCountGenerate, 1);
  EXPECT_FALSE(Blocks::GetStoneBlocks());  // not due again yet
}

TEST_F(Stones, NothingUnlessEveryConditionHolds) {
  struct Case {
    const char* name;
    bool switchOn;
    int score, hang, stonesOnBoard;
  };
  const Case cases[] = {
      {"switch off", false, 6000, 10, 0},
      {"score 5999", true, 5999, 10, 0},
      {"9 rows since the last", true, 6000, 9, 0},
      {"two stones already", true, 6000, 10, 2},
  };
  for (const Case& c : cases) {
    // Singles sit at 0, 2, 4 and 6. The stones case turns 0 and 2, so 4 and 6 remain as candidates
    // and only the stone count can cause the refusal.
    InstallPicture({"a.b.c.d."});
    for (int s = 0; s < c.stonesOnBoard; ++s) Special(2 * s, Blocks::SpecialStone);
    Constant::StoneSwitch = c.switchOn;
    Player::GetState()._curScore = c.score;
    Blocks::GetState()._curStoneHang = c.hang;
    EXPECT_FALSE(Blocks::GetStoneBlocks()) << c.name;
    // A refusal must not use up the counter.
    EXPECT_EQ(Blocks::GetState()._curStoneHang, c.hang) << c.name;
  }
}

TEST_F(Stones, NoCandidateNoStone) {
  InstallPicture({"aaa.bbbb"});
  EXPECT_FALSE(Blocks::GetStoneBlocks());
  EXPECT_EQ(Constant::GameStatusData->StoneCountGenerate, 0);
}

TEST(BlocksResetData, TestModeStartsFromAFreshRoundAtTheTestScore) {
  Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
  MyApp::Utils::PlayerPrefsX::ResetState();
  Player::ResetState();
  Blocks::ResetState();
  Manager::ManagerLocalData::SetStringData("BLOCKS_DATA", "[]");
  Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  // Starts nonzero so that the reset to 0 shows.
  Constant::GameStatusData->SlideNumber = 9;
  Blocks::GetState()._blocksTest = std::make_shared<Models::BlocksTest>();
  Blocks::ResetData();
  EXPECT_FALSE(Manager::ManagerLocalData::HaveData("BLOCKS_DATA"));
  EXPECT_EQ(Player::GetCurScore(), 10000);
  EXPECT_EQ(Constant::GameStatusData->SlideNumber, 0);
  EXPECT_EQ(Blocks::GetHangNum(), 0);
  // The EXPECT checks above do not return early, so this cleanup of the shared state runs even
  // after a failure.
  Blocks::ResetState();
  Player::ResetState();
  Constant::ResetState();
  Engine::SettingsStore::SetCurrent(nullptr);
  MyApp::Utils::PlayerPrefsX::ResetState();
}
