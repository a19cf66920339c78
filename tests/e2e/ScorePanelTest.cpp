// The score panel on the real game screen: new-best switch, count-ups, level names and the
// level bar (two-stage fill across a level, the last level's empty span).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/AFData.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "engine/ui/Text.h"
#include "app/GameScene.h"
#include "game/ScoreGroup.h"
#include "GameFixture.h"

namespace {

using Models::Player;

class ScorePanelTest : public E2E::GameFixture {
 protected:
  // The level names below are the English ones ("Lv. 01").
  void SetUp() override {
    GameFixture::SetUp();
    language = Other::Language::English;
  }
  void StartAt(const std::string& variant) {
    Start(variant);
    panel = App::GameScene::Built().scoreGroup->GetComponent<UI::ScoreGroup>();
    ASSERT_NE(panel, nullptr);
  }
  // The round's score becomes `score` and the panel follows, animated or not.
  void Show(int score, bool showEff) {
    Player::SetCurScore(score);
    Screen().UpdateScoreUi(showEff);
  }
  std::string Progress() const { return panel->textProgress->GetText(); }
  float Full() const { return panel->barProgress->Parent()->Size().x; }

  UI::ScoreGroup* panel = nullptr;
};

TEST_F(ScorePanelTest, NewBestLookStartsAtOneHundredPointsAboveTheBest) {
  draws = true;
  StartAt("3");
  ASSERT_EQ(Player::GetBestScore(), 0);
  Show(90, true);
  RunFor(0.6);
  EXPECT_FALSE(Player::IsNewBestStatus()) << "below 100 points the normal panel stays";
  EXPECT_TRUE(panel->groupNormal->ActiveSelf());
  EXPECT_FALSE(panel->groupNewBest->ActiveSelf());
  EXPECT_EQ(panel->textNormal->GetText(), "90");

  Show(130, true);
  EXPECT_TRUE(Player::IsNewBestStatus());
  EXPECT_FALSE(panel->groupNormal->ActiveSelf());
  EXPECT_TRUE(panel->groupNewBest->ActiveSelf());
  EXPECT_TRUE(panel->groupNewBest->FindChild("bgEff")->ActiveSelf()) << "variant 3 shows the rays the first time";
  RunFor(0.6);
  Screenshot("score_newbest");
  EXPECT_EQ(panel->textNewBest->GetText(), "130");
  EXPECT_EQ(panel->textBest->GetText(), "130");
  EXPECT_FALSE(Status().IsFirstGetBestScorePreGame);
  RunFor(3.0);
  EXPECT_FALSE(panel->groupNewBest->FindChild("bgEff")->ActiveSelf()) << "the rays fade out and hide";
}

TEST_F(ScorePanelTest, CountUpsEndOnTheExactValue) {
  StartAt("2");
  for (int target : {7, 333, 12345, 987654}) {
    Show(target, true);
    RunFor(0.55);
    const UI::ScoreGroup& p = *panel;
    const std::string shown = Player::IsNewBestStatus() ? p.textNewBest->GetText() : p.textNormal->GetText();
    EXPECT_EQ(shown, std::to_string(target));
    EXPECT_EQ(p.textNormal->GetGameObject()->LocalScale().x, 1.0f) << "the punch ends at scale 1";
  }
}

TEST_F(ScorePanelTest, LevelNamesUseTwoDigitsBelowTen) {
  StartAt("3");
  EXPECT_EQ(panel->textLevel->GetText(), "Lv. 01");
  Show(78000, false);  // level 9
  EXPECT_EQ(panel->textLevel->GetText(), "Lv. 09");
  Show(100000, false);
  EXPECT_EQ(panel->textLevel->GetText(), "Lv. 10");
  EXPECT_EQ(Status().CurrentLevel, 10);
  Show(0, true);
  EXPECT_EQ(panel->textLevel->GetText(), "Lv. 10") << "in play the panel's level never goes down";
}

// An undo sets the score, and so the level, from an earlier turn: the badge names the level
// whose progress the bar beside it shows, and reaching the level again names it again.
TEST_F(ScorePanelTest, AnUndoAcrossALevelBoundaryShowsTheEarlierLevel) {
  E2E::BlockRecords board = E2E::RowsUpTo(4);
  board.push_back({1, 3, 36, 0, 0, 0});  // slides 3 right and falls into row 0's free cell
  StartWith(board, E2E::StackingRows(4), 1190);
  panel = App::GameScene::Built().scoreGroup->GetComponent<UI::ScoreGroup>();
  ASSERT_NE(panel, nullptr);
  PlayDrag(36, 3);
  ASSERT_GE(Player::GetCurScore(), 1200);
  EXPECT_EQ(panel->textLevel->GetText(), "Lv. 03");

  Screen().Undo(1);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Player::GetCurScore(), 1190);
  EXPECT_EQ(panel->textLevel->GetText(), "Lv. 02");
  EXPECT_EQ(Progress(), "990/1000");
  EXPECT_EQ(Status().CurrentLevel, 2);

  PlayDrag(36, 3);
  EXPECT_EQ(panel->textLevel->GetText(), "Lv. 03");
  EXPECT_EQ(panel->OldLevel(), 3);
}

// An undo (the second chance's or the settings') that takes the score back under the best
// also takes back the new best: the panel and, at the round's end, the game-over dialog would
// otherwise celebrate a score below the crown. Above the best it stays a new best.
TEST_F(ScorePanelTest, AnUndoUnderTheBestEndsTheNewBestAndOneAboveItKeepsIt) {
  struct Case {
    int best;
    bool newBestAfterUndo;
  };
  for (const Case c : {Case{1195, false}, Case{1000, true}}) {
    SCOPED_TRACE(c.best);
    E2E::BlockRecords board = E2E::RowsUpTo(4);
    board.push_back({1, 3, 36, 0, 0, 0});  // slides 3 right and falls into row 0's free cell
    SaveBoard(board, 1190);
    Manager::ManagerLocalData::SetIntData("SCORE_BEST", c.best);  // may be under the round's score
    Start("3");
    SetReadyRows(E2E::StackingRows(4));
    panel = App::GameScene::Built().scoreGroup->GetComponent<UI::ScoreGroup>();
    ASSERT_NE(panel, nullptr);
    PlayDrag(36, 3);
    ASSERT_GT(Player::GetCurScore(), c.best);
    ASSERT_TRUE(Player::IsNewBestStatus());

    Screen().Undo(1);
    ASSERT_TRUE(StepUntilInput());
    EXPECT_EQ(Player::GetCurScore(), 1190);
    EXPECT_EQ(Player::IsNewBestStatus(), c.newBestAfterUndo);
    EXPECT_EQ(panel->groupNewBest->ActiveSelf(), c.newBestAfterUndo);
    EXPECT_EQ(panel->groupNormal->ActiveSelf(), !c.newBestAfterUndo);
    EXPECT_EQ(panel->textBest->GetText(), std::to_string(std::max(c.best, 1190)));
    Close();
  }
}

struct LevelBadge {
  const char* name;
  const char* variant;
  int score;  // of the saved round; 0: a new round
  const char* shown;
  int recorded;  // GameStatus.CurrentLevel
  int panelLevel;
};

class ScorePanelLevelTest : public ScorePanelTest, public ::testing::WithParamInterface<LevelBadge> {};

// The badge of a restored round is the round's own level in the layout's words, level 1
// included (the panel is only made empty when the scene is built; the level is the round's).
TEST_P(ScorePanelLevelTest, TheBadgeShowsTheRoundsLevelInTheLayoutsWords) {
  const LevelBadge& c = GetParam();
  if (c.score > 0) SaveBoard(E2E::OneRowBoard, c.score);
  StartAt(c.variant);
  EXPECT_EQ(panel->textLevel->GetText(), c.shown);
  EXPECT_EQ(Status().CurrentLevel, c.recorded);
  EXPECT_EQ(panel->OldLevel(), c.panelLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, ScorePanelLevelTest,
    ::testing::Values(LevelBadge{"RestoredAtLevelOne", "3", 150, "Lv. 01", 1, 1},
                      LevelBadge{"RestoredAtLevelOneVariant2", "2", 150, "Lv.01", 1, 1},
                      LevelBadge{"RestoredAtLevelTwo", "3", 300, "Lv. 02", 2, 2},
                      // A new round's record keeps 0 until its level first rises.
                      LevelBadge{"NewRound", "3", 0, "Lv. 01", 0, 1}),
    [](const ::testing::TestParamInfo<LevelBadge>& info) { return std::string(info.param.name); });

TEST_F(ScorePanelTest, LevelFlagsAreSetOnceWhenALevelIsReachedInPlay) {
  StartAt("3");
  ASSERT_FALSE(Models::Constant::AFData->level_2);
  Show(250, true);
  EXPECT_TRUE(Models::Constant::AFData->level_2);
  EXPECT_FALSE(Models::Constant::AFData->level_3);
  Show(30000, false);  // level 6 without animation (restore): no flag
  EXPECT_FALSE(Models::Constant::AFData->level_6);
}

TEST_F(ScorePanelTest, BarFillsToTheEndThenRefillsAcrossALevelBoundary) {
  StartAt("3");
  Show(150, false);  // level 1: 150 of 200
  EXPECT_EQ(Progress(), "150/200");
  EXPECT_FLOAT_EQ(panel->BarWidth(), Full() * 150.0f / 200.0f);

  Show(300, true);  // level 2 spans 200..1200: 100 of 1000, less than the 150 shown
  RunFor(0.1);
  const float midFirst = panel->BarWidth();
  EXPECT_GT(midFirst, Full() * 150.0f / 200.0f) << "first the old level's bar runs on";
  EXPECT_NE(Progress().find("/200"), std::string::npos) << Progress();
  RunFor(0.17);
  EXPECT_NE(Progress().find("/1000"), std::string::npos) << "then the new level's span: " << Progress();
  EXPECT_LT(panel->BarWidth(), midFirst) << "the bar starts again from the left";
  RunFor(0.3);
  EXPECT_EQ(Progress(), "100/1000");
  EXPECT_FLOAT_EQ(panel->BarWidth(), Full() * 0.1f);
}

TEST_F(ScorePanelTest, UnchangedProgressKeepsItsTextAndWidth) {
  StartAt("3");
  Show(150, false);
  const float before = panel->BarWidth();
  Show(150, true);
  RunFor(0.6);
  EXPECT_EQ(Progress(), "150/200");
  EXPECT_FLOAT_EQ(panel->BarWidth(), before);
}

TEST_F(ScorePanelTest, LastLevelSpansNothingAndTheBarStaysInsideItsTrack) {
  StartAt("3");
  struct Case {
    int score;
    bool showEff;
  };
  for (const Case c : {Case{1600000, false}, Case{1600000, true}, Case{1700000, false}, Case{1700000, true}}) {
    Show(c.score, c.showEff);
    RunFor(0.6);
    const float w = panel->BarWidth();
    EXPECT_TRUE(std::isfinite(w)) << c.score;
    EXPECT_GE(w, 0.0f) << c.score;
    EXPECT_LE(w, Full()) << c.score;
    EXPECT_EQ(panel->textProgress->GetText().find("nan"), std::string::npos);
  }
  EXPECT_EQ(Models::Blocks::CurLevel(), 20);
  EXPECT_FLOAT_EQ(panel->BarWidth(), Full()) << "past the last level's start the bar is full";
}

TEST_F(ScorePanelTest, VariantThreeBarIsNeverNarrowerThanTen) {
  StartAt("3");
  Show(1, false);
  EXPECT_GE(panel->BarWidth(), 10.0f);
  EXPECT_EQ(panel->BarProgressHeight(), 40);
}

}  // namespace
