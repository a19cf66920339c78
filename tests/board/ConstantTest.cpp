/*
 * Pins down the static board settings of Constant: their defaults, the text that selects a layout
 * variant, the cell size with the edges derived from it, and the loading of stored records. The
 * values are statics shared by the whole process, so both fixtures reset them around each test.
 * The second fixture also installs an in-memory settings store, which the loading test fills
 * through ManagerLocalData before it calls InitData again.
 */
#include <gtest/gtest.h>

#include "board/Constant.h"
#include "data/AFData.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/PlayerPrefsX.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

using Models::Constant;

class ConstantTest : public ::testing::Test {
 protected:
  void SetUp() override { Constant::ResetState(); }
  void TearDown() override { Constant::ResetState(); }
};

// Values of several kinds are changed first, so that a reset which passes one of them over leaves
// a visible leftover.
TEST_F(ConstantTest, ResetPutsBackTheBuiltInDefaults) {
  Constant::BlockWidth = 7;
  Constant::SpecialGoldEffWeight = "0:0:0";
  Constant::EmptyBlockRate[0] = std::array<int, 2>{0, 55};
  Constant::SceneVersion = "1";
  Constant::ResetState();
  EXPECT_EQ(Constant::BlockWidth, 120);
  EXPECT_EQ(Constant::BlockGroupEdgeLeft, -480);
  EXPECT_EQ(Constant::BlockGroupEdgeBottom, -600);
  EXPECT_EQ(Constant::SpecialGoldEffWeight, "1:0:0");
  EXPECT_EQ(Constant::SpecialBronzeRandom, "50,100,50");
  EXPECT_EQ(Constant::SceneVersion, "3");
  // An entry without a range must come back as no value, which is different from holding a zero
  // range.
  EXPECT_FALSE(Constant::EmptyBlockRate[0]);
  EXPECT_FLOAT_EQ(Constant::DownAnimTime, 0.16f);
  EXPECT_FLOAT_EQ(Constant::ClearTipTimeMax, 7.0f);
  EXPECT_EQ(Constant::StoneScoreTimes, 4);
  EXPECT_TRUE(Constant::IceBlockSwitch);
  EXPECT_FALSE(Constant::StoneSwitch);
  EXPECT_EQ(Constant::GameStatusData, nullptr);
}

TEST_F(ConstantTest, TheStoredVariantTextNamesOneLayoutVariant) {
  using Models::LayoutVariant;
  const struct {
    const char* text;
    LayoutVariant variant;
    bool buildable;
  } cases[] = {{"1", LayoutVariant::V1, true},      {"2", LayoutVariant::V2, true},
               {"3", LayoutVariant::V3, true},      {"", LayoutVariant::None, false},
               {"4", LayoutVariant::Unknown, false}, {"3 ", LayoutVariant::Unknown, false}};
  // Matching is exact: the trailing space in "3 " makes it Unknown, while empty text is None.
  // Neither can be built, so only the buildable cases are turned back into text.
  for (const auto& c : cases) {
    Constant::SceneVersion = c.text;
    EXPECT_EQ(Constant::Variant(), c.variant) << '"' << c.text << '"';
    EXPECT_EQ(Models::IsBuildableVariant(c.variant), c.buildable) << '"' << c.text << '"';
    if (c.buildable) {
      EXPECT_EQ(Models::LayoutVariantText(c.variant), c.text);
    }
  }
  Constant::SceneVersion = "2";
  EXPECT_TRUE(Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2));
  EXPECT_FALSE(Constant::IsVariant(LayoutVariant::V3));
}

TEST_F(ConstantTest, BlockSizeKeepsTheBoardCentred) {
  struct Case {
    int width, height;
    int expectWidth, expectHeight, left, bottom;
    float wRatio, hRatio;
  };
  // The board is 8 cells wide and 10 high, so left is -4 widths and bottom is -5 heights: 100 by
  // 90 gives -400 and -450. A height of 0 means a square cell, as the 116 case shows.
  const Case cases[] = {
      {116, 0, 116, 116, -464, -580, 116.0f / 120.0f, 116.0f / 120.0f},
      {100, 90, 100, 90, -400, -450, 100.0f / 120.0f, 90.0f / 120.0f},
      {121, 0, 121, 121, -484, -605, 121.0f / 120.0f, 121.0f / 120.0f},
  };
  for (const Case& c : cases) {
    // Without this reset the second case would measure its ratio against 116, left by the first
    // case, and not against 120.
    Constant::ResetState();
    Constant::UpdateBlockSize(c.width, c.height);
    EXPECT_EQ(Constant::BlockWidth, c.expectWidth);
    EXPECT_EQ(Constant::BlockHeight, c.expectHeight);
    EXPECT_EQ(Constant::BlockGroupEdgeLeft, c.left);
    EXPECT_EQ(Constant::BlockGroupEdgeBottom, c.bottom);
    EXPECT_FLOAT_EQ(Constant::WRatio, c.wRatio);
    EXPECT_FLOAT_EQ(Constant::HRatio, c.hRatio);
  }
  // The ratio is against the previous size, not the first one.
  Constant::UpdateBlockSize(58, 0);
  EXPECT_FLOAT_EQ(Constant::WRatio, 58.0f / 121.0f);
}

TEST_F(ConstantTest, BlockSizeRejectsSizesThatWouldBreakTheRatios) {
  Engine::Log::Capture capture;
  // Width 0 and height -1 are each refused as a whole call, so the usable width of 100 in the
  // second one is dropped too.
  Constant::UpdateBlockSize(0, 0);
  Constant::UpdateBlockSize(100, -1);
  EXPECT_EQ(capture.Count("bad cell size"), 2);
  EXPECT_EQ(Constant::BlockWidth, 120);
  EXPECT_FLOAT_EQ(Constant::WRatio, 1.0f);
}

class ConstantStore : public ConstantTest {
 protected:
  void SetUp() override {
    ConstantTest::SetUp();
    Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
    MyApp::Utils::PlayerPrefsX::ResetState();
  }
  void TearDown() override {
    Engine::SettingsStore::SetCurrent(nullptr);
    MyApp::Utils::PlayerPrefsX::ResetState();
    ConstantTest::TearDown();
  }
};

TEST_F(ConstantStore, InitDataLoadsTheStoredRecordsOrNewOnes) {
  Constant::InitData();
  ASSERT_TRUE(Constant::GameStatusData);
  ASSERT_TRUE(Constant::AFData);
  EXPECT_EQ(Constant::GameStatusData->SlideNumber, 0);
  EXPECT_TRUE(Constant::GameStatusData->IsFirstGetBestScorePreGame);

  Manager::GameStatus stored;
  stored.SlideNumber = 17;
  stored.TotalBlockCount = 90;
  Manager::ManagerLocalData::SetTableData("GAME_STATUS", stored);
  Manager::AFData flags;
  flags.level_3 = true;
  Manager::ManagerLocalData::SetTableData("AF", flags);
  Constant::InitData();
  EXPECT_EQ(Constant::GameStatusData->SlideNumber, 17);
  EXPECT_EQ(Constant::GameStatusData->TotalBlockCount, 90);
  EXPECT_TRUE(Constant::AFData->level_3);

  // Unreadable text yields a new record, which replaces the one with 17 loaded just before.
  Manager::ManagerLocalData::SetStringData("GAME_STATUS", "{not json");
  Constant::InitData();
  EXPECT_EQ(Constant::GameStatusData->SlideNumber, 0);
}
