// The second-chance dialog on the real game screen: its two offers (texts, caption, video
// icon, score placement) and every outcome of the table, ending in exactly one of the game
// screen's Undo and its game-over sequence.
#include <gtest/gtest.h>

#include "board/Constant.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "services/ManagerDialog.h"
#include "dialogs/SecondChanceDialog.h"
#include "effects/MaterPool.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/utils/AdsController.h"
#include "GameFixture.h"

namespace {

using Manager::ManagerDialog;
using Models::Player;

constexpr const char* FreeOffer = "回退<color=yellow> 3 </color>步！";
constexpr const char* VideoOffer = "看视频可额外回退<color=yellow> 7 </color>步（总共回退<color=yellow> 10 </color>步）！";

class SecondChanceDialogTest : public E2E::GameFixture {
 protected:
  // A round that has saved `turns` boards after its start, the score rising by 100 a turn.
  void PlayedTurns(int turns) {
    Start("3");
    for (int t = 1; t <= turns; ++t) {
      Player::SetCurScore(t * 100);
      // A copy of the board in a different colour each turn, so each one is kept in the history.
      Models::BoardData board{};
      const Models::BoardData& live = Models::Blocks::GetBlocksData();
      for (std::size_t i = 0; i < board.size(); ++i) {
        Models::BlockRecord record = live[i] ? *live[i] : Models::BlockRecord{};
        if (record[+Models::Blocks::Key::Length] > 0) record[+Models::Blocks::Key::Color] = t % 5 + 1;
        board[i] = Models::NewBlock(record);
      }
      Manager::ManagerLocalData::SaveBlocksData(board);
    }
  }
  UI::SecondChanceDialog* Open() {
    if (!ManagerDialog::IsExistDialogRes(UI::SecondChanceDialog::DialogName)) {
      ManagerDialog::AddDialog(UI::SecondChanceDialog::DialogName, UI::MaterPool::Instace->SecondChanceDialog);
    }
    Engine::GameObject* go = ManagerDialog::CreateDialog(UI::SecondChanceDialog::DialogName);
    if (!go) return nullptr;
    Frames(2);
    return go->GetComponent<UI::SecondChanceDialog>();
  }
  static bool IsOpen() { return ManagerDialog::IsExistDialog(UI::SecondChanceDialog::DialogName) != nullptr; }
  static std::string Tips(UI::SecondChanceDialog* d) { return d->txtTips->GetComponent<Engine::Text>()->GetText(); }
  static Engine::GameObject* Icon(UI::SecondChanceDialog* d) { return d->btnUndo->GetChild(0); }
  static Engine::GameObject* Caption(UI::SecondChanceDialog* d) { return d->btnUndo->GetChild(1); }
  static std::string CaptionText(UI::SecondChanceDialog* d) { return Caption(d)->GetComponent<Engine::Text>()->GetText(); }
  // The game-over sequence has opened its dialog (rows grey first).
  bool GameOverFollows() {
    RunFor(2.5);
    return ManagerDialog::IsExistDialog("GameOverDialog") != nullptr;
  }
};

TEST_F(SecondChanceDialogTest, TheTwoOffersSwitchTextCaptionAndIconTogether) {
  draws = true;
  Start("3");
  Player::SetCurScore(12345);
  UI::SecondChanceDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Status().continueShow);
  EXPECT_EQ(dialog->curScore->GetText(), "12345");
  EXPECT_FLOAT_EQ(dialog->curScore->GetGameObject()->Parent()->LocalPosition().x, -107.5f);
  EXPECT_EQ(Tips(dialog), FreeOffer);
  EXPECT_EQ(CaptionText(dialog), "立即回退");
  EXPECT_FALSE(Icon(dialog)->ActiveSelf());
  EXPECT_FLOAT_EQ(Caption(dialog)->LocalPosition().x, 0.0f);
  RunFor(0.5);
  Screenshot("second_chance_free");

  dialog->btnUndo->GetComponent<Engine::Button>()->Click();
  ASSERT_TRUE(IsOpen()) << "accepting the free offer only turns the page";
  EXPECT_EQ(dialog->VideoCount(), 1);
  EXPECT_EQ(Tips(dialog), VideoOffer);
  EXPECT_EQ(CaptionText(dialog), "立即观看");
  EXPECT_TRUE(Icon(dialog)->ActiveSelf());
  EXPECT_FLOAT_EQ(Caption(dialog)->LocalPosition().x, 40.5f);
  EXPECT_TRUE(Status().continueClk);
  EXPECT_TRUE(Status().videoShow);
  EXPECT_EQ(Models::Constant::RewardVideoType, "secondChance");
  Frames(2);
  Screenshot("second_chance_video");
}

TEST_F(SecondChanceDialogTest, DecliningAtOnceEndsTheRoundWithoutUndo) {
  PlayedTurns(4);
  const int score = Score();
  UI::SecondChanceDialog* dialog = Open();
  dialog->OnBtnClk("noThx");
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Score(), score) << "nothing is wound back";
  EXPECT_TRUE(GameOverFollows());
}

TEST_F(SecondChanceDialogTest, AcceptingTheFreeOfferThenDecliningUndoesThreeMoves) {
  PlayedTurns(12);
  const int before = Manager::ManagerLocalData::GetLastScoreCur(3);
  UI::SecondChanceDialog* dialog = Open();
  dialog->OnBtnClk("undo");
  ASSERT_TRUE(IsOpen());
  dialog->OnBtnClk("noThx");
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Score(), before);
  EXPECT_FALSE(GameOverFollows());
}

TEST_F(SecondChanceDialogTest, AFailedVideoLeavesTheVideoOfferOpen) {
  PlayedTurns(12);
  const int score = Score();
  UI::SecondChanceDialog* dialog = Open();
  dialog->OnBtnClk("playOn");
  Engine::Log::Capture log;
  dialog->OnBtnClk("playOn");  // no ads in this scene: the video fails
  Frames(5);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(dialog->VideoCount(), 1);
  EXPECT_EQ(Tips(dialog), VideoOffer);
  EXPECT_EQ(log.Count("NO Reward"), 1);
  EXPECT_EQ(Score(), score);
  dialog->OnBtnClk("thanks");  // any other button: only the sound
  EXPECT_TRUE(IsOpen());
}

TEST_F(SecondChanceDialogTest, ARewardedVideoUndoesTenMovesAndCloses) {
  PlayedTurns(12);
  Engine::GameObject::Create("AdsController")->AddComponent<MyApp::Utils::AdsController>();
  Frames(3);
  const int before = Manager::ManagerLocalData::GetLastScoreCur(10);
  UI::SecondChanceDialog* dialog = Open();
  dialog->OnBtnClk("clean");
  dialog->OnBtnClk("clean");
  EXPECT_TRUE(IsOpen()) << "the video is still playing";
  // The demo video rewards after a few seconds; the score is wound back as the dialog closes
  // (the settle pass that follows may score again).
  for (int frame = 0; frame < 600 && IsOpen(); ++frame) Frames(1);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Score(), before);
  EXPECT_FALSE(GameOverFollows());
}

}  // namespace
