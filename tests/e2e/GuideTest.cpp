// The first-play guide from a new profile: the hand shows each step's move, a wrong drag is
// no turn, and the guide's end is recorded; both scripts.
#include "e2e/GameFixture.h"

#include <cstdlib>

#include "data/AFData.h"
#include "data/GuideData.h"
#include "data/ManagerLocalData.h"
#include "effects/EffectController.h"
#include "engine/tween/TweenManager.h"
#include "effects/GuideEff.h"

namespace E2E {
namespace {

using Models::Blocks;
using Models::Player;

class GuideTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  Engine::GameObject* Hand() {
    auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
    Engine::GameObject* group = effects ? effects->effGroup.Get() : nullptr;
    return group ? group->FindChild("GuideEff(Clone)") : nullptr;
  }
};

TEST_P(GuideTest, ANewPlayerIsGuidedToTheEndAndAWrongDragIsNoTurn) {
  draws = true;
  Open();
  Manager::ManagerLocalData::SetTableData("GUIDE", Manager::GuideData{});
  Models::Constant::GuideVersion = GetParam();
  Start();
  ASSERT_TRUE(Player::IsInGuide());
  bool triedWrong = false;
  for (int turn = 0; Player::IsInGuide() && turn < 8; ++turn) {
    const int step = Player::GetGuideStep();
    const auto data = Player::GetGuideStepData(step);
    ASSERT_TRUE(data) << "step " << step;
    const int from = (*data)[0];
    const int dc = Blocks::GetLieByPos((*data)[1]) - Blocks::GetLieByPos(from);
    ASSERT_NE(dc, 0);
    Engine::GameObject* hand = Hand();
    ASSERT_NE(hand, nullptr) << "no hand at step " << step;
    EXPECT_TRUE(hand->ActiveSelf());
    auto* guide = hand->GetComponent<UI::GuideEff>();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->hand.Get(), nullptr);
    EXPECT_EQ(guide->hand->LocalScale().x, dc < 0 ? -1.0f : 1.0f) << "step " << step;
    EXPECT_TRUE(Engine::TweenManager::IsTweening(UI::GuideEff::TweenId));
    if (turn == 0) {
      Screenshot(std::string("guide-hand") + (*GetParam() ? "-new" : ""));
      // The hand starts on the block's centre, reaches the target after the edge wait and
      // 0.75 s per column, and is back after the second wait and half that time.
      guide->UpdateGuidePos(*data);
      const float bw = static_cast<float>(Models::Constant::BlockWidth);
      const int length = (*Blocks::GetBlockDataByIndex(from))[0];
      const float x0 = (static_cast<float>(length) * 0.5f + static_cast<float>(Blocks::GetLieByPos(from))) * bw +
                       static_cast<float>(Models::Constant::BlockGroupEdgeLeft);
      const double out = 0.75 * std::abs(dc);
      EXPECT_NEAR(guide->hand->LocalPosition().x, x0, 0.5f);
      RunFor(0.1 + out + 0.02);
      EXPECT_NEAR(guide->hand->LocalPosition().x, x0 + static_cast<float>(dc) * bw, 1.0f);
      RunFor(0.1 + out * 0.5);
      EXPECT_NEAR(guide->hand->LocalPosition().x, x0, 1.0f);
      EXPECT_NEAR(guide->dstTip->LocalPosition().x, x0 + static_cast<float>(dc) * bw, 0.5f);
      EXPECT_EQ(guide->dstTip->Size().x, static_cast<float>(length) * bw);
      // The guide shows its own hand, never the idle hint.
      RunFor(8.0);
      auto* effects = Screen().GetGameObject()->GetComponent<UI::EffectController>();
      EXPECT_FALSE(effects->IsShowingClearTip());
    }
    if (!triedWrong) {
      triedWrong = true;
      const std::string before = Picture();
      // One column short of the step's move (or the other way for a one-column step).
      ASSERT_TRUE(DragBlock(from, std::abs(dc) > 1 ? dc - (dc > 0 ? 1 : -1) : -dc));
      Frames(10);
      EXPECT_TRUE(App::HeadlessGame::InputOpen());
      EXPECT_EQ(Picture(), before);
      EXPECT_EQ(Player::GetGuideStep(), step);
      ExpectViewsMatchModel();
    }
    PlayDrag(from, dc);
  }
  EXPECT_FALSE(Player::IsInGuide());
  ASSERT_TRUE(Models::Constant::AFData);
  EXPECT_TRUE(Models::Constant::AFData->guide_end);
  Frames(2);
  EXPECT_EQ(Hand(), nullptr) << "the hand is gone once the guide has ended";
  EXPECT_FALSE(Engine::TweenManager::IsTweening(UI::GuideEff::TweenId));
  ExpectViewsMatchModel();
}

INSTANTIATE_TEST_SUITE_P(Scripts, GuideTest, ::testing::Values("", "new"),
                         [](const auto& info) { return std::string(*info.param ? "New" : "Classic"); });

}  // namespace
}  // namespace E2E
