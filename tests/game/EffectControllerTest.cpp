/*
 * Drives the effect controller through a simulated clock and checks what appears under the effect
 * group, when it appears and when it goes. A typical test places blocks, calls a Show or Add
 * method, advances time with Run and then looks for clones by name and active state. Pooled clones
 * stay in the tree while idle, so active state and idle counts tell a returned effect from one
 * still showing. Other tests feed in missing templates, missing pictures and out-of-range values,
 * where callbacks must still arrive and the log must say what was skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "data/GameStatus.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "effects/IceTip.h"
#include "util/Texts.h"

using EffectTest::EffectFixture;
using Engine::GameObject;
using Models::Constant;

namespace {

// Adds up live particles over the direct children of go; systems on go itself or nested deeper are
// not counted.
int ParticlesUnder(const GameObject* go) {
  int n = 0;
  for (const auto& child : go->Children()) {
    if (auto* ps = child->GetComponent<Engine::ParticleSystem>()) n += ps->ParticleCount();
  }
  return n;
}

// Idle bursts remain children of the group, so the name alone is not enough: the active flag picks
// out those now playing.
std::vector<GameObject*> ActiveBursts(GameObject* effGroup) {
  std::vector<GameObject*> out;
  for (const auto& child : effGroup->Children()) {
    if (child->Name() == "ClearBlockEff(Clone)" && child->ActiveSelf()) out.push_back(child.get());
  }
  return out;
}

// ---- the start animation and the row band always answer, exactly once ----

class EffectStartAnimTest : public EffectFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { Build(GetParam()); }
};

TEST_P(EffectStartAnimTest, CallsBackOnceWithOrWithoutItsTiles) {
  int calls = 0;
  eff->ShowStartAnim([&] { ++calls; });
  Run(3.0);
  EXPECT_EQ(calls, 1);

  // Without the template holder the tiles cannot be laid; the round must start all the same.
  Engine::Destroy(dialog->GetComponent<UI::MaterPool>());
  // One step lets the destruction take effect, so the next start really runs without the holder.
  world->Step(1.0 / 60.0);
  eff->ShowStartAnim([&] { ++calls; });
  Run(3.0);
  // The counter runs on from the first start, so 2 means one answer per call.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(eff->PendingStartAnims(), 0);
}

TEST_P(EffectStartAnimTest, OverlappingStartsAnswerEachCaller) {
  int first = 0, second = 0;
  eff->ShowStartAnim([&] { ++first; });
  // Half a second puts the second start in the middle of the first animation, before its tiles and
  // the ready strip have settled.
  Run(0.5);
  eff->ShowStartAnim([&] { ++second; });
  Run(3.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // The ready strip is back where it rests, not where the first animation had it half-way.
  EXPECT_FLOAT_EQ(readyGroup->LocalPosition().y, -622.0f);
}

// The first call passes 100 while the pictures are still there, the second passes 3 after the list
// has been emptied. Both callbacks must arrive, and at the normal time, so the caller's sequence
// does not depend on the picture.
TEST_P(EffectStartAnimTest, RowBandCallsBackOnceEvenWithoutItsPicture) {
  int calls = 0;
  eff->ShowSecondChanceClearHangEff([&] { ++calls; }, 100, 0);
  eff->clearHangLightEff.clear();
  eff->ShowSecondChanceClearHangEff([&] { ++calls; }, 3, 0);
  // The two runs bracket the moment of the answer: the first stops 0.05 s before it, the second
  // ends 0.05 s after it.
  Run(0.5 + Constant::SecondChanceClearEffTime - 0.05);
  EXPECT_EQ(calls, 0);
  Run(0.1);
  EXPECT_EQ(calls, 2);
  // The extra time would reveal a callback that fires twice.
  Run(2.0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Active("ClearHangLightEff"), 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, EffectStartAnimTest, ::testing::Values("1", "2", "3"));

TEST_F(EffectFixture, StartTilesFadeInFromTheCornersAndGoBackToTheirPool) {
  int calls = 0;
  eff->ShowStartAnim([&] { ++calls; });
  ASSERT_NE(eff->BoardEffItemPool(), nullptr);
  // One tile per cell of the board: 8 columns by 10 rows.
  EXPECT_EQ(Active("BoardEffItem"), 80);
  Run(0.05);
  // Column 7, row 9 has no delay; column 0, row 0 waits a = 0.08 s.
  auto alphaAt = [&](int c, int r) {
    // Tiles are found by place, not by child order: position index is row times 8 plus column, so
    // column 7, row 9 is index 79.
    const Models::Vec3 corner = Models::Blocks::GetLocalPosByPosIndex(r * 8 + c);
    for (const auto& child : effGroup->Children()) {
      if (child->Name() == "BoardEffItem(Clone)" && child->LocalPosition().x == corner.x &&
          child->LocalPosition().y == corner.y) {
        return child->GetComponent<Engine::Image>()->Alpha();
      }
    }
    // No tile at that corner: -1 fails both checks below, so a misplaced tile cannot pass as a
    // transparent one.
    return -1.0f;
  };
  EXPECT_GT(alphaAt(7, 9), 0.0f);
  // Only 0.05 s have passed, less than the 0.08 s delay of this corner.
  EXPECT_EQ(alphaAt(0, 0), 0.0f);
  Run(1.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Active("BoardEffItem"), 0);
  // A second round reuses the same 80 tiles.
  eff->ShowStartAnim({});
  Run(1.5);
  // Had the second round created new tiles instead of reusing the idle ones, the pool would hold
  // more than 80.
  EXPECT_EQ(eff->BoardEffItemPool()->IdleCount(), 80);
}

// ---- a pool without a template: skipped at once, logged once ----

TEST_F(EffectFixture, EffectsWithoutTemplateAreSkippedAtOnceInVariantsOneAndTwo) {
  for (const char* variant : {"1", "2"}) {
    Build(variant);
    Engine::Log::Capture capture;
    // Baseline for the check below: a skipped effect must not leave a timer behind.
    const std::size_t timersBefore = world->Timers().Count();
    eff->ShowComboEff(3);
    eff->ShowScoreEff(120, 0);
    eff->ShowComboEff(4);
    eff->ShowScoreEff(80, 0);
    // Nothing is left waiting for a template that will never come.
    EXPECT_EQ(world->Timers().Count(), timersBefore) << variant;
    // Two calls of each kind were made, yet one line is expected: the missing template is reported
    // once, not per call.
    EXPECT_EQ(capture.Count("combo banner has no template"), 1) << variant;
    EXPECT_EQ(capture.Count("score banner has no template"), 1) << variant;
    Run(2.0);
    EXPECT_EQ(Active("ComboEff"), 0) << variant;
    EXPECT_EQ(Active("ScoreEff"), 0) << variant;
  }
}

TEST_F(EffectFixture, NoTemplateHolderMeansTheCallerLogsAndDoesNothing) {
  Engine::Destroy(dialog->GetComponent<UI::MaterPool>());
  world->Step(1.0 / 60.0);
  Engine::Log::Capture capture;
  eff->ShowComboEff(2);
  eff->ShowWindEff();
  // Unlike a missing template, a missing holder is reported by each call: one line for the combo,
  // one for the wind.
  EXPECT_EQ(capture.Count("no MaterPool"), 2);
  Run(2.0);
  EXPECT_EQ(effGroup->ChildCount(), 1);  // only the hint ghost the setup made
}

// ---- nothing is indexed by an unchecked colour, length or digit ----

TEST_F(EffectFixture, OutOfRangeColourLengthOrDigitSkipsWithOneLine) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* logged;
  };
  // Colour 9 is looked up at index 8, past the end of the burst pictures.
  UI::BlockItem* badColour = Block(2, 9, 0);
  // The block is built with a valid length of 1 and its record is changed to 6 afterwards, so the
  // view itself is set up normally and only the effects meet the bad value, which they look up at
  // index 5.
  UI::BlockItem* badLength = Block(1, 1, 8);
  (*badLength->GetData())[+Models::Blocks::Key::Length] = 6;
  const std::vector<Case> cases = {
      {"combo 100", [&] { eff->ShowComboEff(100); }, "no digit layout"},
      {"combo -1", [&] { eff->ShowComboEff(-1); }, "no digit layout"},
      {"level 100", [&] { eff->ShowLevelUpEff(100); }, "no digit layout"},
      {"burst colour 9", [&] { eff->ShowClearBlockEff(badColour, true); }, "has no picture 8"},
      {"burst length 6", [&] { eff->ShowClearBlockEff(badLength, true); }, "length 6 out of range"},
      {"gold skin length 6", [&] { eff->AddSpecialEff(badLength, 3, true); }, "has no picture 5"},
      {"ice cover length 6", [&] { eff->AddIceEff(badLength, true); }, "has no picture 5"},
      {"grey cover length 6", [&] { eff->ShowBlockItemGrayEff(badLength); }, "has no picture 5"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case keeps the log lines of one case out of the count of the next.
    Engine::Log::Capture capture;
    c.call();
    // The wait gives a delayed effect time to show up, so the check covers more than the moment of
    // the call.
    Run(1.0);
    EXPECT_EQ(capture.Count(c.logged), 1) << c.name;
    EXPECT_EQ(Active("ComboEff") + Active("LevelUpEff") + static_cast<int>(ActiveBursts(effGroup).size()), 0)
        << c.name;
  }
  EXPECT_EQ(badLength->GetGameObject()->FindChild("SpecialEffGold(Clone)"), nullptr);
  EXPECT_EQ(badLength->GetGameObject()->FindChild("IceEff(Clone)"), nullptr);
}

// ---- clear bursts ----

TEST_F(EffectFixture, BurstsAlongAClearedBlockAndGoneAfterTheirLifetime) {
  UI::BlockItem* item = Block(4, 2, 8);  // row 1, columns 0..3
  const Engine::Vec3 p = item->GetGameObject()->LocalPosition();
  eff->ShowClearBlockEff(item, true);
  // The bursts start after a delay: nothing may show 0.03 s before it ends, and all must be there
  // 0.03 s after.
  Run(Constant::ClearEffDelayTime - 0.03);
  EXPECT_TRUE(ActiveBursts(effGroup).empty());
  Run(0.06);
  std::vector<GameObject*> bursts = ActiveBursts(effGroup);
  // One burst per cell of a block of length 4.
  ASSERT_EQ(bursts.size(), 4u);
  std::vector<float> xs;
  for (GameObject* b : bursts) {
    xs.push_back(b->LocalPosition().x);
    // The block's position is its lower left corner, so half a cell up is its middle line.
    EXPECT_FLOAT_EQ(b->LocalPosition().y, p.y + static_cast<float>(Constant::BlockHeight / 2));
    EXPECT_GT(ParticlesUnder(b), 0);
    // Textures by colour 2: the green star on "xx".
    auto* xx = b->FindChild("xx")->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(xx->Texture(), eff->clearBlockEffSpriteFramesStar[1]);
  }
  // Child order says nothing about the order along the block, so the positions are sorted before
  // they are compared.
  std::sort(xs.begin(), xs.end());
  for (int i = 0; i < 4; ++i) {
    // Bursts stand in the middle of their cells, at 0.5, 1.5, 2.5 and 3.5 cell widths from the
    // block's left edge.
    EXPECT_FLOAT_EQ(xs[static_cast<std::size_t>(i)], p.x + (static_cast<float>(i) + 0.5f) * Constant::BlockWidth);
  }
  // The particles die out first, while the objects may still be active; the longer run below takes
  // the bursts back to their pool.
  Run(1.5);
  for (GameObject* b : bursts) EXPECT_EQ(ParticlesUnder(b), 0);
  Run(4.0);
  EXPECT_TRUE(ActiveBursts(effGroup).empty());
  // The idle count includes the four bursts just used, now returned.
  EXPECT_EQ(eff->ClearBlockEffPool()->IdleCount(), 24);
}

TEST_F(EffectFixture, ClearedStoneCountsInTheRoundStatistics) {
  // The statistics are shared static state. They are created for this test and dropped at its end,
  // and since the check between does not abort on failure, the reset is still reached.
  Models::Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  // The fourth argument is the special kind, and 4 marks a stone.
  eff->ShowClearBlockEff(Block(2, 3, 0, 4), false);
  EXPECT_EQ(Models::Constant::GameStatusData->StoneCountClear, 1);
  Models::Constant::GameStatusData.reset();
}

// ---- banners ----

TEST_F(EffectFixture, ScoreBannerLaysOutScoreSignAndSaturatedMultiplier) {
  // Reads the digit images in child order. Digits already marked for destruction are skipped,
  // since a reused banner can still hold those of its previous score.
  auto spritesOf = [&](GameObject* banner) {
    std::vector<Engine::SpritePtr> out;
    for (const auto& d : banner->FindChild("text/numGroup")->Children()) {
      if (!d->IsDestroying()) out.push_back(d->GetComponent<Engine::Image>()->GetSprite());
    }
    return out;
  };
  // A finished banner stays in the group as an inactive child, so null here means that none is
  // showing.
  auto banner = [&]() -> GameObject* {
    for (const auto& child : effGroup->Children()) {
      if (child->Name() == "ScoreEff(Clone)" && child->ActiveSelf()) return child.get();
    }
    return nullptr;
  };
  const auto& f = eff->scoreEffSpriteFrames;
  eff->ShowScoreEff(1230, 2);
  Run(0.35);
  ASSERT_NE(banner(), nullptr);
  // The four digits of 1230, then the sign f[10] between two images without a sprite, then the
  // multiplier 2^2 = 4.
  const std::vector<Engine::SpritePtr> expected = {f[1], f[2], f[3], f[0], nullptr, f[10], nullptr, f[4]};
  EXPECT_EQ(spritesOf(banner()), expected);
  GameObject* first = banner();
  Run(1.5);
  EXPECT_EQ(banner(), nullptr);

  // 2^40 does not fit an int: the multiplier shows the saturated score factor. The pooled
  // banner is used again.
  eff->ShowScoreEff(5, 40);
  Run(0.35);
  ASSERT_EQ(banner(), first);
  std::vector<Engine::SpritePtr> tail = spritesOf(banner());
  // One digit for the score 5, three entries for the sign and its two neighbours, then the ten
  // digits of 2147483647: 14 in all.
  ASSERT_EQ(tail.size(), 4u + std::to_string(INT_MAX).size());
  // First and last digit of the saturated value, 2 and 7.
  EXPECT_EQ(tail[4], f[2]);
  EXPECT_EQ(tail.back(), f[7]);
}

TEST_F(EffectFixture, ComboBannerShowsItsDigitsAndOverlappingBannersGrowThePool) {
  eff->ShowComboEff(12);
  Run(0.3);
  eff->ShowComboEff(9);
  // Now 0.55 s after the first call but 0.25 s after the second, so the banner for 12 shows while
  // the one for 9 is still to come.
  Run(0.25);
  std::vector<GameObject*> banners;
  for (const auto& child : effGroup->Children()) {
    if (child->Name() == "ComboEff(Clone)" && child->ActiveSelf()) banners.push_back(child.get());
  }
  ASSERT_EQ(banners.size(), 1u);
  GameObject* twelve = banners[0];
  EXPECT_EQ(twelve->FindChild("text/num1")->GetComponent<Engine::Image>()->GetSprite(), eff->comboEffFrame3[1]);
  EXPECT_EQ(twelve->FindChild("text/num2")->GetComponent<Engine::Image>()->GetSprite(), eff->comboEffFrame3[2]);
  EXPECT_TRUE(twelve->FindChild("text/num2")->ActiveSelf());
  EXPECT_FLOAT_EQ(twelve->FindChild("text/bg")->Size().x, 640.0f);
  // At 0.55 s after its own call the second banner is up too, and the first has not yet left.
  Run(0.3);
  int shown = 0;
  for (const auto& child : effGroup->Children()) {
    if (child->Name() != "ComboEff(Clone)" || !child->ActiveSelf()) continue;
    ++shown;
    if (child.get() == twelve) continue;
    // A single-digit combo must hide the second digit; 9 goes into the first one.
    EXPECT_FALSE(child->FindChild("text/num2")->ActiveSelf());
    EXPECT_EQ(child->FindChild("text/num1")->GetComponent<Engine::Image>()->GetSprite(), eff->comboEffFrame3[9]);
  }
  EXPECT_EQ(shown, 2);
  Run(2.0);
  EXPECT_EQ(Active("ComboEff"), 0);
  // The first banner was still in use when the second was needed, so the pool had to make another;
  // both are idle now.
  EXPECT_EQ(eff->ComboEffPool()->IdleCount(), 2);
  // Loading again changes nothing.
  Other::ObjectPool* pool = eff->ComboEffPool();
  // Loading twice must keep the existing pool, or its idle banners would be lost to later combos.
  eff->LoadResAsync_comboEffPool();
  EXPECT_EQ(eff->ComboEffPool(), pool);
}

// ---- skins and covers live on the block and go back to their pools ----

TEST_F(EffectFixture, SkinsAndIceCoversComeAndGoWithTheirBlock) {
  // Block takes length, colour and position, then the special kind and the ice value: 3 is gold
  // and 2 is bronze, while the iced block has no special kind and ice 2.
  UI::BlockItem* gold = Block(3, 5, 0, 3);
  UI::BlockItem* bronze = Block(2, 1, 8, 2);
  UI::BlockItem* iced = Block(2, 4, 16, 0, 2);
  eff->LoadResAsync_AfterLoadScene();
  eff->AddSpecialEff(gold, 3, true);
  eff->AddSpecialEff(bronze, 2, false);
  eff->AddIceEff(iced, true);
  GameObject* goldSkin = gold->GetGameObject()->FindChild("SpecialEffGold(Clone)");
  ASSERT_NE(goldSkin, nullptr);
  // Skins are chosen by length: a block of length 3 takes index 2 and is stretched over three
  // cells.
  EXPECT_EQ(goldSkin->GetComponent<Engine::Image>()->GetSprite(), eff->specialEffGoldSpriteFrames[2]);
  EXPECT_EQ(goldSkin->Size().x, 3.0f * Constant::BlockWidth);
  ASSERT_NE(bronze->GetGameObject()->FindChild("SpecialEffBronze(Clone)"), nullptr);
  GameObject* ice = iced->GetGameObject()->FindChild("IceEff(Clone)");
  ASSERT_NE(ice, nullptr);
  // Variant "3" fades toward 3: opaque after a third of the freezing time.
  Run(Constant::IceTime / 3.0 + 0.02);
  EXPECT_FLOAT_EQ(ice->GetComponent<Engine::Image>()->Alpha(), 1.0f);

  eff->RemoveSpecialEff(gold);
  eff->RemoveSpecialEff(bronze);
  eff->RemoveIceEff(iced);
  eff->RemoveSpecialEff(iced);  // nothing to remove: nothing happens
  // No time has passed since the removal, so the skin must leave the block within the call itself.
  EXPECT_EQ(gold->GetGameObject()->FindChild("SpecialEffGold(Clone)"), nullptr);
  EXPECT_EQ(iced->GetGameObject()->FindChild("IceEff(Clone)"), nullptr);
  EXPECT_EQ(eff->IceEffPool()->IdleCount(), 1);
  // The same cover serves the next frozen block.
  eff->AddIceEff(gold, false);
  EXPECT_EQ(gold->GetGameObject()->FindChild("IceEff(Clone)"), ice);
  // Without the fade-in the reused cover is opaque at once, with no step in between.
  EXPECT_FLOAT_EQ(ice->GetComponent<Engine::Image>()->Alpha(), 1.0f);
}

TEST_F(EffectFixture, StoneFormsThenTakesItsSkin) {
  UI::BlockItem* item = Block(2, 2, 0);
  eff->AddSpecialEffStone(item);
  GameObject* forming = item->GetGameObject()->FindChild("ToStone2(Clone)");
  ASSERT_NE(forming, nullptr);
  // The stone skin must wait for the forming effect: it is absent at 0.7 s and present at 0.9 s.
  // The forming effect itself outlasts that moment and is gone by 3.4 s.
  Run(0.7);
  EXPECT_EQ(item->GetGameObject()->FindChild("SpecialEffStone(Clone)"), nullptr);
  Run(0.2);
  EXPECT_NE(item->GetGameObject()->FindChild("SpecialEffStone(Clone)"), nullptr);
  Run(2.5);
  EXPECT_EQ(item->GetGameObject()->FindChild("ToStone2(Clone)"), nullptr);
}

TEST_F(EffectFixture, DangerFrameShowsOnceAndRemovesCleanly) {
  // Removing a frame that was never shown must change nothing.
  eff->RemoveDeadWarning();
  EXPECT_FALSE(eff->IsShowingDeadWarning());
  eff->ShowDeadWarning();
  // A repeated call while the frame is up must not stack a second one.
  eff->ShowDeadWarning();
  EXPECT_EQ(Active("DeadWarning"), 1);
  EXPECT_TRUE(eff->IsShowingDeadWarning());
  Run(1.5);
  eff->RemoveDeadWarning();
  EXPECT_FALSE(eff->IsShowingDeadWarning());
  EXPECT_EQ(Active("DeadWarning"), 0);
}

}  // namespace

namespace {

// The tip frames its block 5 units all round; the bubble goes below a block high on the board
// and above one low on it, with the frame's arrow between them, leaning towards the board's
// middle. It stays until its mask is tapped.
TEST_F(EffectFixture, TipsFrameTheirBlockAndStayUntilTapped) {
  struct Case {
    int length, pos;
    bool stone;
    bool bubbleAbove, arrowMirrored;
  };
  // Position is row times 8 plus column: 9 is row 1, column 1; 70 is row 8, column 6; 44 is row 5,
  // column 4.
  const Case cases[] = {
      {2, 9, true, true, true},     // row 1, columns 1-2 (left half): low on the board
      {1, 70, false, false, false},  // row 8, column 6: high on the board, right half
      {3, 44, false, false, false},  // row 5: frame centre above -100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    // Stone is the special kind 4, while the other blocks carry ice 2, so each block matches the
    // tip it is given.
    UI::BlockItem* block = c.stone ? Block(c.length, 3, c.pos, 4) : Block(c.length, 2, c.pos, 0, 2);
    c.stone ? eff->ShowStoneTipEff(block) : eff->ShowIceTipEff(block);
    // Tips from earlier cases are still open, so the newest one is taken from the end of the
    // children. Stone and ice tips are clones of the same template and differ in their text.
    GameObject* tipObject = effGroup->Children().back().get();
    ASSERT_EQ(tipObject->Name(), "IceTip(Clone)");
    auto* tip = tipObject->GetComponent<UI::IceTip>();
    ASSERT_NE(tip, nullptr);
    const Engine::Vec3 p = block->GetGameObject()->LocalPosition();
    const Engine::Vec2 size = block->GetGameObject()->Size();
    GameObject* frame = tip->iceFrame.Get();
    EXPECT_EQ(frame->Size(), (Engine::Vec2{size.x + 10.0f, size.y + 10.0f}));
    // The frame is placed by its centre and the block by its corner, hence half the block's size
    // is added.
    EXPECT_EQ(frame->LocalPosition(), (Engine::Vec3{p.x + size.x / 2.0f, p.y + size.y / 2.0f, 0.0f}));
    const float fy = frame->LocalPosition().y;
    const Engine::Vec3 bubble = tip->tip->LocalPosition();
    EXPECT_EQ(bubble.x, 0.0f);
    // The bubble is compared with the frame's own height, as both lie in the same coordinates.
    EXPECT_EQ(bubble.y > fy, c.bubbleAbove);
    const Engine::Vec3 arrow = tip->arrow->LocalPosition();
    EXPECT_EQ(arrow.x, 0.0f);
    // The arrow's position is relative to the frame's centre, so its sign alone tells on which
    // side it stands.
    EXPECT_EQ(arrow.y > 0.0f, c.bubbleAbove) << "the arrow stands between the block and the bubble";
    // One arrow picture serves all directions: a negative y scale turns it towards a bubble above,
    // a negative x scale mirrors it for a block in the left half.
    EXPECT_EQ(tip->arrow->LocalScale().y < 0.0f, c.bubbleAbove);
    EXPECT_EQ(tip->arrow->LocalScale().x < 0.0f, c.arrowMirrored);
    EXPECT_EQ(tip->Text(), Other::Texts::Get(c.stone ? "tips.stone" : "tips.ice"));
  }
  // Long enough to rule out a timeout; the tips of all three cases must still be open.
  Run(30.0);
  EXPECT_EQ(Active("IceTip(Clone)"), 3) << "tips wait for a tap";
  // The tap goes to the newest tip alone and must leave the other two standing.
  effGroup->Children().back()->GetComponent<UI::IceTip>()->OnMaskClk();
  Run(0.1);
  EXPECT_EQ(Active("IceTip(Clone)"), 2);
}

}  // namespace

namespace {

// A gold clear strikes its neighbours: each struck block gets the hit copy on its picture and
// the discharge glow in the middle of the block (the copy is pinned at the block's corner).
TEST_F(EffectFixture, GoldStrikeGlowSitsOnTheMiddleOfEachStruckBlock) {
  Block(3, 5, 0, 3);
  UI::BlockItem* above = Block(2, 1, 8);
  UI::BlockItem* higher = Block(1, 2, 18);
  eff->LoadResAsync_AfterLoadScene();
  // The gold block at position 0 is the source, and the blocks at 8 and 18 are the ones struck.
  eff->ShowClearSpecialEffGold(0, {8, 18});
  // The strikes follow one another at a fixed interval, so the wait covers one interval for each
  // of the two blocks, a further third of a second and a small margin.
  Run(2 * Constant::SpecialGoldClearIntervalTime + 1.0 / 3.0 + 0.05);
  for (UI::BlockItem* struck : {above, higher}) {
    GameObject* hit = struck->GetGameObject()->FindChild("ClearSpecialEffGold(Clone)");
    ASSERT_NE(hit, nullptr);
    GameObject* glow = hit->FindChild("fangdianEff");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->ActiveSelf());
    // The copy's own position is its pinned corner, so the middle is worked out from its local
    // rectangle and turned into world coordinates to compare with the glow.
    const Engine::Rect r = hit->LocalRect();
    const Engine::Vec3 middle = hit->TransformPoint({r.x + r.width / 2.0f, r.y + r.height / 2.0f, 0.0f});
    EXPECT_NEAR(glow->Position().x, middle.x, 0.5f) << struck->GetLength();
    EXPECT_NEAR(glow->Position().y, middle.y, 0.5f) << struck->GetLength();
  }
  // Takes the discharge effects down again at the end of the test.
  eff->RemoveClearSpecialEffGoldFaDianEff();
}

}  // namespace

namespace {

// While a prop acts: the mask over the whole screen fades in in 0.1 s, each highlighted block
// lights to half in 0.2 s; both go cleanly and come back the next time.
TEST_F(EffectFixture, PropStagingMaskAndHighlightFadeIn) {
  effGroup->SetLocalPosition({0.0f, -40.0f, 0.0f});  // the board sits off the screen's middle
  UI::BlockItem* item = Block(4, 2, 8);
  // The second round checks reuse: mask and highlight must start again from alpha 0, not from
  // where the first round left them.
  for (int round = 0; round < 2; ++round) {
    eff->AddBlackMaskEff();
    eff->AddHighLightEff(item);
    GameObject* mask = effGroup->FindChild("BlackMaskEff(Clone)");
    ASSERT_NE(mask, nullptr);
    auto* group = mask->GetComponent<Engine::CanvasGroup>();
    GameObject* light = item->GetGameObject()->FindChild("ClearSpecialEdgeEff(Clone)");
    ASSERT_NE(light, nullptr);
    auto* image = light->GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    // About half of the mask's 0.1 s; the wide bounds leave room for frame steps.
    Run(0.05);
    EXPECT_GT(group->Alpha(), 0.2f);
    EXPECT_LT(group->Alpha(), 0.8f);
    Run(0.1);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // At 0.15 s the mask is done, but the highlight has had three quarters of its 0.2 s and stands
    // near 0.375.
    EXPECT_LT(image->Alpha(), 0.5f);
    Run(0.1);
    EXPECT_NEAR(image->Alpha(), 0.5f, 1e-4);
    // The mask covers the whole reference screen around the canvas's middle.
    EXPECT_NEAR(mask->Position().x, 0.0f, 0.01f);
    // The group is shifted down by 40, so the mask has to make up for its parent's offset to stay
    // centred.
    EXPECT_NEAR(mask->Position().y, 0.0f, 0.01f);
    EXPECT_GE(mask->Size().x, 1080.0f);
    EXPECT_GE(mask->Size().y, 1920.0f);
    eff->RemoveHighLightEff(item);
    eff->RemoveBlackMaskEff();
    // The highlight has to be off the block right away, while the mask is merely switched off and
    // can still be inspected.
    EXPECT_EQ(item->GetGameObject()->FindChild("ClearSpecialEdgeEff(Clone)"), nullptr);
    EXPECT_FALSE(mask->ActiveSelf());
  }
}

}  // namespace
