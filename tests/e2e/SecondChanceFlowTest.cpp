// The overflow through the real second-chance dialog: declining at once ends the round, the
// free offer then a decline winds back 3 moves, both offers with a rewarded video wind back
// 10, and a video that fails leaves the dialog on its video offer.
#include "e2e/GameFixture.h"

#include "app/SimBot.h"

#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"
#include "services/ManagerDialog.h"
#include "dialogs/SecondChanceDialog.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "platform/api/Event.h"
#include "platform/api/RewardVideoAd.h"
#include "support/FakeSdkClients.h"
#include "platform/utils/AdsController.h"

namespace E2E {
namespace {

using Manager::ManagerDialog;
using Manager::ManagerLocalData;
using MyApp::Api::EventArgs;
using MyApp::Api::EventSource;
using MyApp::Api::FailedEventArgs;

class SecondChanceFlowTest : public GameFixture {
 protected:
  // Twelve earlier boards (one block each) with scores 10 .. 120, then the nine-row board at
  // 150; one slide overflows it and the dialog opens.
  void OverflowWithHistory() {
    Open();
    for (int k = 1; k <= 12; ++k) {
      Models::BoardData board{};
      for (auto& b : board) b = Models::NewEmptyBlock();
      board[static_cast<std::size_t>(k % 8)] = Models::NewBlock({1, 1 + k % 5, k % 8, 0, 0, 0});
      ManagerLocalData::SetIntData(ManagerLocalData::BoardScoreKey, k * 10);
      ManagerLocalData::SetLastBlocksData(Models::BoardToJson(board));
    }
    SaveBoard(RowsUpTo(9), 150);
    QueueRows(std::vector<BlockRecords>(6, BlockRecords{{4, 2, 0, 0, 0, 0}, {3, 4, 4, 0, 0, 0}}));
    Start();
    auto* ads = Engine::World::Get().CreateObject("AdsController")->AddComponent<MyApp::Utils::AdsController>();
    Frames(1);
    ads->InitRewardedVideo(std::make_unique<MyApp::Api::RewardVideoAd>(video, ""));
    ASSERT_TRUE(DragBlock(4, 1));
    ASSERT_TRUE(StepUntilInput());
    ASSERT_TRUE(Screen().RoundOver());
    Frames(2);
  }
  static UI::SecondChanceDialog* Dialog() {
    Engine::GameObject* go = ManagerDialog::IsExistDialog(UI::SecondChanceDialog::DialogName);
    return go ? go->GetComponent<UI::SecondChanceDialog>() : nullptr;
  }
  // The board and score that were current `steps` turns before the overflow.
  void ExpectWoundBackTo(int score) {
    ASSERT_TRUE(StepUntilInput());
    EXPECT_FALSE(Screen().RoundOver());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Score(), score);
    ExpectViewsMatchModel();
  }
  // A finger on the middle of one of the dialog's buttons: down, a frame, up, a frame.
  void TapButton(const std::string& name, int fingerId) {
    ASSERT_NE(Dialog(), nullptr);
    Engine::GameObject* button = FindNamed(Dialog()->GetGameObject(), name);
    ASSERT_NE(button, nullptr) << name;
    const Engine::Rect r = button->LocalRect();
    Engine::Vec2 at;
    ASSERT_TRUE(Engine::EventSystem::LocalPointToScreenPoint(button, {r.x + r.width / 2, r.y + r.height / 2}, at));
    Engine::Input::InjectTouchDown(fingerId, at.x, at.y);
    Frames(1);
    Engine::Input::InjectTouchUp(fingerId, at.x, at.y);
    Frames(1);
  }
  static Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
    if (root == nullptr || root->Name() == name) return root;
    for (int i = 0; i < root->ChildCount(); ++i) {
      if (Engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
    }
    return nullptr;
  }
  // A video that rewards when it is shown, unless the test says it fails.
  std::shared_ptr<PlatformTest::FakeRewardVideoClient> video = [] {
    auto v = std::make_shared<PlatformTest::FakeRewardVideoClient>();
    v->onShow = PlatformTest::FakeRewardVideoClient::OnShow::RewardThenClose;
    return v;
  }();
};

TEST_F(SecondChanceFlowTest, DecliningAtOnceEndsTheRoundWithTheGameOverDialog) {
  OverflowWithHistory();
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnBtnClk("noThx");
  Frames(2);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(Screen().RoundOver());
  RunFor(2.0);
  EXPECT_NE(ManagerDialog::IsExistDialog("GameOverDialog"), nullptr);
  EXPECT_EQ(Score(), 150);
  EXPECT_EQ(video->shows, 0);
}

TEST_F(SecondChanceFlowTest, TheFreeOfferThenADeclineWindsBackThreeMoves) {
  OverflowWithHistory();
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnBtnClk("undo");
  Frames(2);
  ASSERT_NE(Dialog(), nullptr) << "the free offer turns into the video offer";
  EXPECT_EQ(Dialog()->VideoCount(), 1);
  Dialog()->OnBtnClk("noThx");
  Frames(2);
  ExpectWoundBackTo(110);
  EXPECT_EQ(video->shows, 0);
}

// The dialog answered with a finger, not a call: the finger that declined drags the wound-back
// board as soon as input opens.
TEST_F(SecondChanceFlowTest, TheFingerThatDeclinesDragsTheWoundBackBoard) {
  OverflowWithHistory();
  TapButton("btnUndo", 0);
  TapButton("btnNoThx", 0);
  ASSERT_EQ(Dialog(), nullptr);
  ExpectWoundBackTo(110);
  const std::vector<Models::MoveData> moves = App::LegalMoves();
  ASSERT_FALSE(moves.empty());
  ASSERT_TRUE(DragBlock(moves.front()[2], moves.front()[0]));
  if (App::HeadlessGame::InputOpen()) Frames(1);
  EXPECT_FALSE(App::HeadlessGame::InputOpen()) << "the drag after the decline was not taken";
}

TEST_F(SecondChanceFlowTest, BothOffersWithARewardedVideoWindBackTenMoves) {
  OverflowWithHistory();
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnBtnClk("undo");
  Frames(2);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnBtnClk("undo");
  Frames(3);
  EXPECT_EQ(video->shows, 1);
  ExpectWoundBackTo(40);
}

TEST_F(SecondChanceFlowTest, AFailedVideoLeavesTheDialogOnTheVideoOffer) {
  OverflowWithHistory();
  video->onShow = PlatformTest::FakeRewardVideoClient::OnShow::FailThenClose;
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnBtnClk("undo");
  Frames(2);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnBtnClk("undo");
  Frames(3);
  EXPECT_EQ(video->shows, 1);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->VideoCount(), 1);
  EXPECT_TRUE(Screen().RoundOver());
  EXPECT_FALSE(App::HeadlessGame::InputOpen());
  RunFor(2.0);
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_EQ(ManagerDialog::IsExistDialog("GameOverDialog"), nullptr);
}

}  // namespace
}  // namespace E2E
