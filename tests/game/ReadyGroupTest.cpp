/*
 * Feeds block rows to the ready strip and checks the bars it lays out: position, width, tint,
 * sprite and icon. The first tests build a lone ReadyGroup in a small world and call
 * UpdateReadyGroup by hand, covering both looks, reuse of bars and bad records. The scene test
 * then plays a real turn and compares the strip with the front of the queue. A disabled test at
 * the end only draws a sample row.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DragFixture.h"
#include "board/Constant.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/ReadyGroup.h"

using namespace Engine;
using Models::Blocks;
using Models::Constant;

namespace {

class ReadyGroupTest : public ::testing::Test {
 protected:
  // The cell width is fixed at 116 with no gap argument beyond 0, so the tests can work out
  // positions and widths from the records by hand.
  void SetUp() override {
    Constant::ResetState();
    Templates::ResetState();
    world = std::make_unique<World>();
    Constant::UpdateBlockSize(116, 0);
  }
  void TearDown() override {
    world.reset();
    Templates::ResetState();
    Constant::ResetState();
  }
  // The variant is set before the component is made and its resources are loaded, so each later
  // step sees the one under test.
  UI::ReadyGroup* Make(const std::string& variant) {
    Constant::SceneVersion = variant;
    auto* group = GameObject::Create("readyGroup")->AddComponent<UI::ReadyGroup>();
    group->InitRes();
    return group;
  }
  // Each record reads length, colour, first cell, special, ice and a last value left at 0. Nothing
  // is checked here, so a test can pass on records that are out of range.
  static Models::BlockRow Row(std::initializer_list<Models::BlockRecord> records) {
    Models::BlockRow row;
    for (const auto& r : records) row.push_back(Models::NewBlock(r));
    return row;
  }
  static Color TintOf(GameObject* bar) { return bar->GetComponent<Image>()->GetColor(); }
  static GameObject* Icon(GameObject* bar) { return bar->FindChild("icon"); }

  std::unique_ptr<World> world;
};

TEST_F(ReadyGroupTest, BarsMatchTheRowInPlaceWidthTintAndIcon) {
  struct Expect {
    Color tint;
    bool icon;
    bool rainbowSprite;
  };
  for (const std::string variant : {"1", "3"}) {
    SCOPED_TRACE("variant " + variant);
    // The old world is released before the new one is built; the assignment alone would construct
    // the second while the first was still alive.
    world.reset();
    world = std::make_unique<World>();
    UI::ReadyGroup* group = Make(variant);
    const bool v3 = variant == "3";
    // The bars cover cells 0-1, 2, 3, 4-5 and 7, leaving cell 6 empty, so a position counted from
    // the bars before it would be wrong for the last one.
    const Models::BlockRow row = Row({{2, 4, 0, 0, 0, 0},  // red, plain
                                      {1, 2, 2, 1, 0, 0},  // rainbow
                                      {1, 3, 3, 2, 0, 0},  // bronze
                                      {2, 1, 4, 3, 0, 0},  // gold
                                      {1, 5, 7, 4, 0, 0}});  // stone
    group->UpdateReadyGroup(row);
    const auto& colors = *group->ReadyItemColors();
    // Rainbow takes the first entry of the group's colours whatever its own colour is, and stone
    // has one tint in both variants. Bronze and gold keep the tint of their colour and add an
    // icon.
    const Expect expected[] = {
        {v3 ? Color::FromBytes(19, 130, 255) : Color::FromBytes(255, 71, 16), false, false},
        {colors[0], false, true},
        {v3 ? Color::FromBytes(98, 215, 241) : Color::FromBytes(198, 43, 166), true, false},
        {v3 ? Color::FromBytes(211, 154, 53) : Color::FromBytes(181, 37, 25), true, false},
        {Color::FromBytes(208, 205, 246), false, false},
    };
    EXPECT_EQ(colors[0], v3 ? Color::FromBytes(19, 130, 255) : Color::White());
    ASSERT_EQ(group->Items().size(), row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      SCOPED_TRACE(i);
      GameObject* bar = group->Items()[i].Get();
      ASSERT_NE(bar, nullptr);
      const auto& r = *row[i];
      EXPECT_EQ(bar->Parent(), group->GetGameObject());
      EXPECT_TRUE(bar->ActiveInHierarchy());
      // The gold bar, for example, starts at cell 4 with length 2: its x is the left edge plus 464
      // and its width is 232.
      EXPECT_FLOAT_EQ(bar->LocalPosition().x, static_cast<float>(Constant::BlockGroupEdgeLeft + r[2] * 116));
      EXPECT_FLOAT_EQ(bar->LocalPosition().y, v3 ? -18.0f : -12.0f);
      EXPECT_FLOAT_EQ(bar->Size().x, static_cast<float>(r[0] * 116));
      EXPECT_EQ(TintOf(bar), expected[i].tint);
      EXPECT_EQ(Icon(bar)->ActiveSelf(), expected[i].icon);
      const auto& sprite = bar->GetComponent<Image>()->GetSprite();
      EXPECT_EQ(sprite, expected[i].rainbowSprite ? group->specialSpriteFrame : group->normalSpriteFrame);
      // Needed besides the comparison above, which would also hold if both sprites were null.
      ASSERT_NE(sprite, nullptr) << "the shipped ready bar did not load";
    }
    EXPECT_EQ(Icon(group->Items()[2].Get())->GetComponent<Image>()->GetSprite(), group->specialBronzeSpriteFrame);
    EXPECT_EQ(Icon(group->Items()[3].Get())->GetComponent<Image>()->GetSprite(), group->specialGoldSpriteFrame);
  }
}

TEST_F(ReadyGroupTest, ANewRowReusesTheBarsAndHidesOldIcons) {
  UI::ReadyGroup* group = Make("3");
  // The gold bar comes first so that one pooled bar has had its icon switched on before the next
  // row is laid.
  group->UpdateReadyGroup(Row({{2, 1, 0, 3, 0, 0}, {1, 2, 3, 0, 0, 0}, {2, 3, 5, 0, 0, 0}}));
  GameObject* goldBar = group->Items()[0].Get();
  group->UpdateReadyGroup(Row({{4, 2, 0, 0, 0, 0}}));
  ASSERT_EQ(group->Items().size(), 1u);
  GameObject* bar = group->Items()[0].Get();
  EXPECT_FLOAT_EQ(bar->Size().x, 4 * 116.0f);
  EXPECT_FALSE(Icon(bar)->ActiveSelf());
  // The bars that left the strip wait idle in the pool, detached and inactive.
  EXPECT_EQ(group->GetGameObject()->ChildCount(), 1);
  // Which of the three bars is used again is left to the pool, so the gold one is checked as idle
  // only when it was not picked.
  if (goldBar != bar) {
    EXPECT_EQ(goldBar->Parent(), nullptr);
    EXPECT_FALSE(goldBar->ActiveSelf());
  }
}

TEST_F(ReadyGroupTest, RecordsOutOfRangeAreSkippedWithALogLine) {
  UI::ReadyGroup* group = Make("1");
  Log::Capture capture;
  group->UpdateReadyGroup(Row({{1, 9, 0, 0, 0, 0},    // no such colour
                               {0, 1, 1, 0, 0, 0},    // no length
                               {3, 1, 6, 0, 0, 0},    // reaches past the row
                               {1, 2, 4, 7, 0, 0}}));  // unknown special: shown, look kept
  // Three lines for the three dropped records: colour 9, length 0, and length 3 from cell 6, which
  // would end at 9 in a row of 8. The unknown special is not dropped and adds no line.
  EXPECT_EQ(capture.Count("ReadyGroup"), 3);
  ASSERT_EQ(group->Items().size(), 1u);
  EXPECT_FLOAT_EQ(group->Items()[0]->LocalPosition().x, static_cast<float>(Constant::BlockGroupEdgeLeft + 4 * 116));
}

// After a rise the preview shows the next queued row at once, before the rise ends.
class ReadyRowSceneTest : public GameViewsTest::DragTest {};

TEST_F(ReadyRowSceneTest, ThePreviewFollowsTheQueueAtEveryRise) {
  StartWithTarget();
  auto* group = Screen().readyGroup->GetComponent<UI::ReadyGroup>();
  ASSERT_NE(group, nullptr);
  // Compares the strip with the queue's front row, bar by bar and in order. Exact float comparison
  // works because the expected values are whole numbers of units.
  auto matches = [&] {
    const Models::BlockRow& next = Screen().ReadyBlocksData().front();
    if (group->Items().size() != next.size()) return false;
    for (std::size_t i = 0; i < next.size(); ++i) {
      const float x = static_cast<float>(Constant::BlockGroupEdgeLeft + (*next[i])[2] * Constant::BlockWidth);
      if (group->Items()[i]->LocalPosition().x != x) return false;
      if (group->Items()[i]->Size().x != static_cast<float>((*next[i])[0] * Constant::BlockWidth)) return false;
    }
    return true;
  };
  EXPECT_TRUE(matches());
  // Copied, not referenced, because the front of the queue changes during the turn and the old row
  // is needed for comparison.
  const Models::BlockRow shown = Screen().ReadyBlocksData().front();
  Drag(Target(), 2.0f * Cell());
  // The drag's turn raised the shown row; the strip already shows the one behind it.
  for (int i = 0; i < 60 && Screen().ReadyBlocksData().front() == shown; ++i) Frames(1);
  // The loop also ends after 60 frames without a rise; this stops the test there, as the next
  // check would then pass on the old row.
  ASSERT_NE(Screen().ReadyBlocksData().front(), shown);
  EXPECT_TRUE(matches());
  ASSERT_TRUE(StepUntilInput());
  // Checked again once the turn has settled, so a later step that put back an outdated row would
  // show.
  EXPECT_TRUE(matches());
}

}  // namespace

namespace {

// Not a check: the ready row with every kind of bar, to look at
// (SLIDESTACK_SHOT_DIR=/tmp ... --gtest_also_run_disabled_tests --gtest_filter='*ReadyRowScreenshot*').
class ReadyRowShot : public GameViewsTest::DragTest {};

// The DISABLED_ prefix makes googletest skip it unless disabled tests are asked for. Drawing is
// switched on before the scene starts.
TEST_F(ReadyRowShot, DISABLED_ReadyRowScreenshot) {
  draws = true;
  StartWithTarget("3");
  Models::BlockRow row;
  for (const Models::BlockRecord& r : std::vector<Models::BlockRecord>{
           {2, 4, 0, 0, 0, 0}, {1, 2, 2, 1, 0, 0}, {2, 3, 3, 2, 0, 0}, {1, 1, 5, 3, 0, 0}, {1, 5, 7, 4, 0, 0}}) {
    row.push_back(Models::NewBlock(r));
  }
  // The row goes straight to the strip and the queue stays as it was; one frame then draws the new
  // bars before the picture is taken.
  Screen().readyGroup->GetComponent<UI::ReadyGroup>()->UpdateReadyGroup(row);
  Frames(1);
  Screenshot("ready");
}

}  // namespace
