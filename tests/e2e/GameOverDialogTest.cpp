// The game-over dialogs on the real game screen: the variant-3 summary (count-up, new-best
// stars, play-again button) and the variant-2 dialog with its star row and achievement board.
#include <gtest/gtest.h>

#include "board/Constant.h"
#include "data/Achievement.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameOverDialogA.h"
#include "dialogs/GameOverDogGroup.h"
#include "services/ManagerDialog.h"
#include "effects/MaterPool.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "GameFixture.h"
#include "game/Language.h"
#include "util/Texts.h"

namespace {

using Manager::ManagerDialog;
using Models::Player;

// Each test ends a round with chosen scores, opens the dialog that belongs to the variant, and
// then moves game time on in measured steps to check what shows at each moment. The waits add up
// from the opening of the dialog, so lengthening one shifts every later check in that test.
class GameOverDialogTest : public E2E::GameFixture {
 protected:
  // The round ends with `score` against a stored best of `best`.
  void EndRound(const std::string& variant, int score, int best) {
    // The scores are written after the start, so the dialog finds these values whatever the start
    // itself has loaded.
    Start(variant);
    Player::SetBestScore(best);
    Player::SetCurScore(score);
    // A new best needs a score above the stored best and of at least 100: 10000 against 500 is
    // marked, 1280 against 4630 is not. The stored best keeps its old value here, which leaves the
    // dialog something to count up from.
    if (score > best && score >= 100) Player::NewBestStatus();
  }
  // Hides the fixture's own Open(), which opens the game; in these tests the name means the
  // dialog. The prefab is registered only when the name is still unknown, and it comes from the
  // pool, so EndRound has to run first for the variant to be the right one.
  Engine::GameObject* Open() {
    if (!ManagerDialog::IsExistDialogRes("GameOverDialog")) {
      ManagerDialog::AddDialog("GameOverDialog", UI::MaterPool::Instace->GameOverDialog);
    }
    return ManagerDialog::CreateDialog("GameOverDialog");
  }
  static std::string TextAt(Engine::GameObject* root, const char* path) {
    Engine::GameObject* go = root->FindChild(path);
    auto* text = go ? go->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  // Looks at the whole parent chain, so an active object under a hidden group counts as hidden. A
  // missing object counts as hidden too.
  static bool Shown(Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
};

TEST_F(GameOverDialogTest, VariantThreeCountsTheScoreUpThenShowsPlayAgain) {
  draws = true;
  EndRound("3", 1280, 4630);
  Engine::GameObject* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* over = dialog->GetComponent<UI::GameOverDialog>();
  ASSERT_NE(over, nullptr) << "variant 3 carries the mascot dialog";
  EXPECT_EQ(dialog->Parent()->Name(), "CanvasDialogGroup");
  Frames(2);
  EXPECT_FALSE(Shown(dialog->FindChild("groupNewBest")));
  EXPECT_FALSE(over->btnAgain->ActiveSelf());
  // The count is caught at 0.75 s, must be finished at 1.3 s, and the button must be up by 1.65 s.
  RunFor(0.25 + 0.5);
  const std::string mid = TextAt(dialog, "group/scoreBlack");
  EXPECT_NE(mid, "1280") << "still counting half-way";
  RunFor(0.55);
  // The plain summary has two score labels laid over each other, the new-best one has three. The
  // size is asserted first because the loop below would pass on an empty list.
  ASSERT_EQ(over->ScoreLabels().size(), 2u);
  for (const auto& label : over->ScoreLabels()) {
    EXPECT_EQ(label->GetText(), "1280");
    EXPECT_EQ(label->FontSize(), 220);
  }
  RunFor(0.35);
  EXPECT_TRUE(over->btnAgain->ActiveSelf());
  EXPECT_EQ(over->bestScore->GetText(), "4630");
  EXPECT_FLOAT_EQ(over->bestScore->GetGameObject()->Parent()->LocalPosition().x, -100.0f);
  // A start resumes from the board stored under this key, so a leftover would bring the finished
  // round back.
  EXPECT_FALSE(Manager::ManagerLocalData::HaveData("BLOCKS_DATA")) << "the round's board is cleared";
  RunFor(1.0);
  Screenshot("gameover_3");
}

TEST_F(GameOverDialogTest, VariantThreeNewBestShowsItsStarsByTheScore) {
  draws = true;
  struct Case {
    int score;
    const char* stars;
    const char* hidden;
  };
  // The two scores sit on either side of the limit: 10000 already earns xing_5, while 9999 still
  // gets xing_3.
  for (const Case c : {Case{10000, "xing_5", "xing_3"}, Case{9999, "xing_3", "xing_5"}}) {
    EndRound("3", c.score, 500);
    Engine::GameObject* dialog = Open();
    auto* over = dialog->GetComponent<UI::GameOverDialog>();
    Frames(2);
    // A new best swaps the plain group for groupNewBest; the two are not shown together.
    EXPECT_FALSE(Shown(dialog->FindChild("group")));
    // This adds up to 2.35 s, against 1.65 s for the plain summary, because the new-best sequence
    // runs longer before the button appears.
    RunFor(0.25 + 0.7 + 1.0 + 0.4);
    EXPECT_EQ(over->ScoreLabels().size(), 3u);
    EXPECT_EQ(TextAt(dialog, "groupNewBest/scoreBlack/scoreWhite"), std::to_string(c.score));
    EXPECT_TRUE(Shown(dialog->FindChild(std::string("groupNewBest/title_score/") + c.stars))) << c.score;
    EXPECT_FALSE(Shown(dialog->FindChild(std::string("groupNewBest/title_score/") + c.hidden))) << c.score;
    EXPECT_TRUE(over->btnAgain->ActiveSelf());
    EXPECT_FLOAT_EQ(over->btnAgain->LocalPosition().y, -560.0f);
    RunFor(1.2);
    EXPECT_EQ(over->bestScore->GetText(), std::to_string(c.score)) << "the best counts up to the new best";
    if (c.score == 10000) Screenshot("gameover_3_newbest");
    // The second case needs a game without the first one's dialog and new-best mark. SetUp follows
    // TearDown even after the last case, so that the test framework's own TearDown finds a fixture
    // that is set up.
    TearDown();
    SetUp();
  }
}

TEST_F(GameOverDialogTest, VariantThreeScoreOfZeroShowsPlayAgainWithoutCounting) {
  EndRound("3", 0, 300);
  Engine::GameObject* dialog = Open();
  auto* over = dialog->GetComponent<UI::GameOverDialog>();
  // Far less than the 1.65 s a counted score needs, so this fails if a score of zero goes through
  // the count-up.
  RunFor(0.3);
  EXPECT_TRUE(over->btnAgain->ActiveSelf());
  EXPECT_EQ(TextAt(dialog, "group/scoreBlack"), "0");
}

TEST_F(GameOverDialogTest, ScoreLabelFontShrinksForLongScores) {
  // The size changes with the number of digits: 220 up to five, 200 for six and 170 for seven.
  // Each limit is tested on its exact value.
  EXPECT_EQ(UI::GameOverDialog::ScoreFontSize(99999), 220);
  EXPECT_EQ(UI::GameOverDialog::ScoreFontSize(100000), 200);
  EXPECT_EQ(UI::GameOverDialog::ScoreFontSize(999999), 200);
  EXPECT_EQ(UI::GameOverDialog::ScoreFontSize(1000000), 170);
}

TEST_F(GameOverDialogTest, PlayAgainStartsACleanRound) {
  EndRound("3", 640, 900);
  Engine::GameObject* dialog = Open();
  auto* over = dialog->GetComponent<UI::GameOverDialog>();
  RunFor(2.0);
  ASSERT_TRUE(over->btnAgain->ActiveSelf());
  over->btnAgain->GetComponent<Engine::Button>()->Click();
  // No frame runs between the click and this check, so the dialog has to close within the click
  // itself.
  EXPECT_EQ(ManagerDialog::IsExistDialog("GameOverDialog"), nullptr);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_LT(Score(), 640) << "a new round, not the old score";
  EXPECT_EQ(Best(), 900);
  ExpectViewsMatchModel();
}

class GameOverDialogATest : public GameOverDialogTest {
 protected:
  // A test may give the achievement tables rows of its own; the next one loads the real ones.
  void TearDown() override {
    Models::Achievement::ResetState();
    GameOverDialogTest::TearDown();
  }
  static std::string CaptionText(UI::GameOverDialogA* over) {
    auto* text = over->percentCaption.Get() ? over->percentCaption->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  // The arguments are in the order of the board's rows, 0 to 4. Call it before the dialog runs its
  // first frames, since the rows take their numbers from this status.
  void SetStats(int removed, int frozen, int combos, int steps, int skilful) {
    Status().RemoveNumber = removed;
    Status().RemoveFrozen = frozen;
    Status().ComboNumber = combos;
    Status().StepScore = steps;
    Status().clearTypeC = skilful;
  }
};

TEST_F(GameOverDialogATest, VariantTwoBuildsTheBoardWithPercentilesThenShowsTheButton) {
  draws = true;
  EndRound("2", 1280, 4630);
  SetStats(25, 0, 4, 8, 3);
  Engine::GameObject* dialog = Open();
  auto* over = dialog->GetComponent<UI::GameOverDialogA>();
  ASSERT_NE(over, nullptr) << "variant 2 carries the achievement dialog";
  Frames(2);
  EXPECT_FALSE(over->btnAgain->ActiveSelf());
  RunFor(1.0);
  ASSERT_EQ(over->Rows().size(), 5u);
  const int numbers[] = {25, 0, 4, 8, 3};
  // The expected shares come from the loaded tables and not from fixed numbers, so the test
  // survives a change of the table values.
  const int percents[] = {Models::Achievement::GetPercentByRemoveNumber(25), Models::Achievement::GetPercentByIceNumber(0),
                          Models::Achievement::GetPercentByComboNumber(4), Models::Achievement::GetPercentByStepScore(8),
                          Models::Achievement::GetPercentBySkillMovesNumber(3)};
  // The checks below need one row without a share; this stops the test if the tables ever give
  // zero frozen blocks a percentage.
  ASSERT_EQ(percents[1], 0);
  RunFor(0.7);
  for (int i = 0; i < 5; ++i) {
    Engine::GameObject* row = over->Rows()[static_cast<std::size_t>(i)].Get();
    EXPECT_EQ(TextAt(row, "title"), UI::GameOverDialogA::RowTitle(i));
    EXPECT_EQ(TextAt(row, "num"), std::to_string(numbers[i]));
    // The rows exist after 1.0 s, but their resting place is checked only 0.7 s later.
    EXPECT_FLOAT_EQ(row->LocalPosition().x, 0.0f);
    EXPECT_EQ(Shown(row->FindChild("percent")), percents[i] > 0) << "row " << i;
    EXPECT_EQ(row->FindChild("AchievementEff(Clone)") != nullptr, percents[i] > 0) << "row " << i;
    if (percents[i] > 0) {
      EXPECT_EQ(TextAt(row, "percent"), std::to_string(percents[i]));
    }
    // The bar is as long as the percentage: 12 % and 75 % differ.
    Engine::GameObject* bar = row->FindChild("barBg/bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Shown(bar), percents[i] > 0) << "row " << i;
    EXPECT_NEAR(bar->Size().x, UI::GameOverDialogA::BarWidth * static_cast<float>(percents[i]) / 100.0f, 0.5f)
        << "row " << i;
  }
  EXPECT_TRUE(Shown(over->percentCaption.Get()));
  EXPECT_FALSE(Shown(over->Rows()[0]->FindChild("line")));
  EXPECT_TRUE(Shown(over->Rows()[1]->FindChild("line")));
  // The button waits for two ends, the board's (AEnd) and the star row's (StarEffEnd), and
  // whichever comes last releases it.
  EXPECT_TRUE(over->AEnd());
  EXPECT_TRUE(over->StarEffEnd());
  EXPECT_TRUE(over->btnAgain->ActiveSelf());
  EXPECT_EQ(over->curScore->GetText(), "1280");
  EXPECT_FALSE(over->bestScore->GetGameObject()->ActiveSelf());
  RunFor(0.6);
  Screenshot("gameover_2");
  // The caption follows a switch of language in place.
  EXPECT_EQ(CaptionText(over), Other::Texts::GetIn(Other::Language::Chinese, "gameOver.betterThan"));
  // The dialog stays open through the switch, and a single frame must be enough for the caption to
  // take its new text.
  UI::Language::Switch(Other::Language::English);
  Frames(1);
  EXPECT_EQ(CaptionText(over), Other::Texts::GetIn(Other::Language::English, "gameOver.betterThan"));
  Screenshot("gameover_2_en");
}

// Tables that give each row a share of our choosing, one outside 0..100 as a bad table would.
TEST_F(GameOverDialogATest, EachBarIsAsLongAsItsShareAndAShareStaysWithin0To100) {
  draws = true;
  EndRound("2", 1280, 4630);
  SetStats(25, 2, 4, 8, 3);
  auto& tables = Models::Achievement::GetState();
  // Each table gets a single entry starting at 0, so it applies whatever the round's number is: 25
  // removed gives 12, 2 frozen gives 75. They must be in place before the dialog opens.
  tables._removeNumberConfig = Models::AchievementRemoveNumber{{{0, 12}}};
  tables._iceNumberConfig = Models::AchievementIceNumber{{{0, 75}}};
  tables._comboNumberConfig = Models::AchievementComboNumber{{{0, 0}}};
  tables._stepScoreConfig = Models::AchievementStepScore{{{0, 100}}};
  tables._skillMovesConfig = Models::AchievementSkillMoves{{{0, 130}}};
  auto* over = Open()->GetComponent<UI::GameOverDialogA>();
  RunFor(2.2);
  struct Row {
    bool barShown;
    float width;
    const char* percent;  // "" when hidden
  };
  const float full = UI::GameOverDialogA::BarWidth;
  // The share of 0 gives neither bar nor number, and the 130 is cut to 100 in both the width and
  // the text.
  const Row expected[] = {{true, full * 0.12f, "12"}, {true, full * 0.75f, "75"}, {false, 0.0f, ""},
                          {true, full, "100"}, {true, full, "100"}};
  ASSERT_EQ(over->Rows().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    Engine::GameObject* row = over->Rows()[i].Get();
    EXPECT_TRUE(Shown(row->FindChild("barBg"))) << "every row has its groove, row " << i;
    Engine::GameObject* bar = row->FindChild("barBg/bar");
    EXPECT_EQ(Shown(bar), expected[i].barShown) << "row " << i;
    if (expected[i].barShown) {
      EXPECT_NEAR(bar->Size().x, expected[i].width, 0.5f) << "row " << i;
    }
    EXPECT_EQ(Shown(row->FindChild("percent")), *expected[i].percent != '\0') << "row " << i;
    if (*expected[i].percent) {
      EXPECT_EQ(TextAt(row, "percent"), expected[i].percent) << "row " << i;
    }
  }
  Screenshot("gameover_2_bars");
  // A share of 1 % is still a round dot; a negative one no bar at all.
  EXPECT_FLOAT_EQ(UI::GameOverDialogA::BarFillWidth(1, 12.0f), 12.0f);
  // The second argument is the least width of a visible bar. It must not lift a share below zero,
  // so -5 gives 0 and not 12.
  EXPECT_FLOAT_EQ(UI::GameOverDialogA::BarFillWidth(-5, 12.0f), 0.0f);
}

TEST_F(GameOverDialogATest, AllPercentilesZeroReleaseTheButtonWithTheStars) {
  EndRound("2", 40, 4630);  // one star
  SetStats(0, 0, 0, 0, 0);
  auto* over = Open()->GetComponent<UI::GameOverDialogA>();
  // Shorter than the 1.7 s allowed when rows are highlighted, so an extra wait at the end of the
  // board would show up here.
  RunFor(1.2);
  EXPECT_TRUE(over->AEnd()) << "no row is highlighted, so the board ends without the extra wait";
  EXPECT_TRUE(over->btnAgain->ActiveSelf());
  for (const auto& row : over->Rows()) EXPECT_FALSE(Shown(row->FindChild("percent")));
}

TEST_F(GameOverDialogATest, WithAchievementsOffTheRoundsNumbersShowAndTheButtonFollowsTheStars) {
  draws = true;
  EndRound("1", 1280, 4630);
  SetStats(25, 2, 4, 8, 3);
  // Variant 1 uses the same dialog class as variant 2; this switch is what makes the difference,
  // so the test stops if it is on.
  ASSERT_FALSE(Models::Constant::AchievementSwitch);
  auto* over = Open()->GetComponent<UI::GameOverDialogA>();
  ASSERT_NE(over, nullptr);
  RunFor(0.3);
  EXPECT_FALSE(over->btnAgain->ActiveSelf()) << "the stars have not ended yet";
  RunFor(1.5);
  EXPECT_TRUE(over->btnAgain->ActiveSelf());
  // The panel has no hole: the round's numbers, without the comparison with other players.
  ASSERT_EQ(over->Rows().size(), 5u);
  const int numbers[] = {25, 2, 4, 8, 3};
  for (int i = 0; i < 5; ++i) {
    Engine::GameObject* row = over->Rows()[static_cast<std::size_t>(i)].Get();
    EXPECT_EQ(TextAt(row, "num"), std::to_string(numbers[i]));
    EXPECT_FALSE(Shown(row->FindChild("percent"))) << "row " << i;
    EXPECT_FALSE(Shown(row->FindChild("barBg"))) << "row " << i;
    // Title and number on one line, not above an empty groove.
    EXPECT_FLOAT_EQ(row->FindChild("num")->LocalPosition().y, row->FindChild("title")->LocalPosition().y);
  }
  EXPECT_FALSE(Shown(over->percentCaption.Get()));
  Screenshot("gameover_1");
}

TEST_F(GameOverDialogATest, WithoutAStarGroupTheBoardAloneReleasesTheButton) {
  EndRound("2", 1280, 4630);
  SetStats(25, 0, 4, 8, 3);
  auto* over = Open()->GetComponent<UI::GameOverDialogA>();
  over->dogGroup = "";  // before its first frame
  RunFor(2.0);
  // The button waits for this flag as well, so it must come true even when no star row is there to
  // report its end.
  EXPECT_TRUE(over->StarEffEnd());
  EXPECT_TRUE(over->btnAgain->ActiveSelf());
}

TEST_F(GameOverDialogATest, RemoveAdIsTakenOnceAndPlayAgainRestarts) {
  EndRound("2", 300, 4630);
  auto* over = Open()->GetComponent<UI::GameOverDialogA>();
  RunFor(2.5);
  over->OnBtnClk("removeAd");
  // The second tap must leave the flag set and the dialog working, so that "again" still closes
  // it.
  over->OnBtnClk("removeAd");
  EXPECT_TRUE(over->RemoveAdClicked());
  over->OnBtnClk("again");
  EXPECT_EQ(ManagerDialog::IsExistDialog("GameOverDialog"), nullptr);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Score(), 0);
}

TEST_F(GameOverDialogATest, StarRowEndsAfterItsLastStar) {
  Start("2");
  struct Case {
    int stars;
    double end;
  };
  // The ends lie 0.6 s apart for two more stars, 0.3 s each. With three stars the row must still
  // be running at 0.59 s and be over at 0.63 s.
  for (const Case c : {Case{1, 0.01}, Case{3, 0.61}}) {
    Engine::GameObject* dog = Engine::Instantiate(UI::DialogTemplates::DogGroup, nullptr, false);
    auto* group = dog->GetComponent<UI::GameOverDogGroup>();
    bool ended = false;
    // Set before the stars start, so that even the very early end of a single star is caught. It
    // writes to a local of this pass, so the row has to end before the pass does.
    group->SetEndCallback([&] { ended = true; });
    group->ShowStarEff(c.stars);
    RunFor(c.end - 0.02);
    EXPECT_FALSE(ended) << c.stars;
    RunFor(0.04);
    EXPECT_TRUE(ended) << c.stars;
    EXPECT_EQ(group->_starEff3->GetGameObject()->ActiveSelf(), c.stars == 3);
  }
}

}  // namespace
