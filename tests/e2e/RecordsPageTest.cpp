// The records page on the headless game: it shows what the store holds (a store with known
// records and a round in progress), the totals that are new count up over a played round and
// are added once when the round is replaced (not again after a restart of the app), an older
// store says its counts start later, and the page opens from the menu (variants "1" and "2")
// and from the settings dialog (variant "3").
#include "e2e/GameFixture.h"

#include <fmt/format.h>

#include "app/SimBot.h"
#include "data/ManagerLocalData.h"
#include "data/Records.h"
#include "dialogs/RecordsPage.h"
#include "dialogs/SettingsDialog.h"
#include "e2e/Taps.h"
#include "engine/ui/Text.h"
#include "game/Language.h"
#include "game/MenuGroup.h"
#include "services/ManagerDialog.h"
#include "util/Texts.h"
#include "util/Tools.h"

namespace E2E {
namespace {

using Manager::ManagerDialog;
using Manager::ManagerLocalData;
using Manager::Records;
using UI::RecordsPage;

// Row 0 lacks its last cell and holds a frozen block; the single block at 12 slides three
// right and falls into the gap: one row clears and breaks that block's ice.
const BlockRecords FrozenRowBoard = {{4, 1, 0, 0, 2, 0}, {3, 2, 4, 0, 0, 0}, {1, 3, 12, 0, 0, 0}};
const std::vector<BlockRecords> Rows(6, BlockRecords{{2, 2, 0, 0, 0, 0}, {3, 4, 3, 0, 0, 0}});

class RecordsPageTest : public GameFixture {
 protected:
  static RecordsPage* Page() {
    Engine::GameObject* go = ManagerDialog::IsExistDialog(UI::GamePlayDialog::RecordsPageName);
    return go ? go->GetComponent<RecordsPage>() : nullptr;
  }
  // What the page shows, row by row (its keys).
  std::map<std::string, std::string> Shown() {
    Screen().ShowRecordsPage();
    Frames(2);
    std::map<std::string, std::string> out;
    RecordsPage* page = Page();
    EXPECT_NE(page, nullptr);
    if (!page) return out;
    for (std::size_t i = 0; i < RecordsPage::Keys.size(); ++i) out[RecordsPage::Keys[i]] = page->values[i]->GetText();
    ManagerDialog::DestroyDialog(UI::GamePlayDialog::RecordsPageName);
    Frames(1);
    return out;
  }
  bool NoteShown() {
    Screen().ShowRecordsPage();
    Frames(2);
    const bool shown = Page() && Page()->note->ActiveSelf();
    ManagerDialog::DestroyDialog(UI::GamePlayDialog::RecordsPageName);
    Frames(1);
    return shown;
  }
};

TEST_F(RecordsPageTest, ShowsTheStoredRecordsWithTheRoundInProgress) {
  SaveBoard(RowsUpTo(3), 120, 20000);
  ManagerLocalData::SetIntData("TOTAL_ROUND", 12);
  ManagerLocalData::SetIntData(Records::BestComboKey, 5);
  ManagerLocalData::SetIntData(Records::LinesKey, 1345);
  ManagerLocalData::SetIntData(Records::FrozenKey, 21);
  ManagerLocalData::SetFloatData(Records::PlayTimeKey, 3725.0f);
  ManagerLocalData::SetStringData(Records::SinceKey, "start");
  Manager::GameStatus round;
  round.SlideNumber = 3;
  round.RemoveNumber = 4;
  round.HighComboNumber = 7;
  round.RemoveFrozen = 1;
  round.InningTime = 60.0f;
  ManagerLocalData::SetTableData("GAME_STATUS", round);
  Start("3");

  const auto shown = Shown();
  EXPECT_EQ(shown.at("best"), "20,000");
  EXPECT_EQ(shown.at("rounds"), "13");   // twelve finished and this one
  EXPECT_EQ(shown.at("level"), "5");     // the level of 20000
  EXPECT_EQ(shown.at("combo"), "7");     // this round beats the stored best of 5
  EXPECT_EQ(shown.at("lines"), "1,349");
  EXPECT_EQ(shown.at("frozen"), "22");
  EXPECT_EQ(shown.at("time"), Other::Texts::Format("records.hours", {"1", "3"}));  // 3725 + 60 s and a little
  EXPECT_FALSE(NoteShown());

  // The round ends: its numbers join the stored totals and the page reads the same.
  Screen().RestartGame(true);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(ManagerLocalData::GetIntData("TOTAL_ROUND"), 13);
  EXPECT_EQ(ManagerLocalData::GetIntData(Records::BestComboKey), 7);
  EXPECT_EQ(ManagerLocalData::GetIntData(Records::LinesKey), 1349);
  const auto after = Shown();
  EXPECT_EQ(after.at("combo"), "7");
  EXPECT_EQ(after.at("rounds"), "13");
  // (plus whatever the new round's first rows cleared as they rose)
  EXPECT_EQ(after.at("lines"), Other::Tools::NumToStandard(1349 + Status().RemoveNumber));
}

TEST_F(RecordsPageTest, PlayTimeReadsInHoursMinutesOrSeconds) {
  const struct {
    double seconds;
    const char* name;
    std::vector<std::string> args;
  } cases[] = {{0.0, "records.seconds", {"0"}},       {59.9, "records.seconds", {"59"}},
               {60.0, "records.minutes", {"1"}},      {3599.0, "records.minutes", {"59"}},
               {3600.0, "records.hours", {"1", "0"}}, {360000.0 * 10, "records.hours", {"1,000", "0"}},
               {-5.0, "records.seconds", {"0"}}};
  for (const auto& c : cases) {
    const RecordsPage::TimeText t = RecordsPage::PlayTime(c.seconds);
    EXPECT_EQ(t.name, c.name) << c.seconds;
    EXPECT_EQ(t.args, c.args) << c.seconds;
  }
}

TEST_F(RecordsPageTest, NewCountersCountUpOverARoundAndAreAddedOnceWhenItIsReplaced) {
  StartWith(FrozenRowBoard, Rows, 0);
  ASSERT_TRUE(NoteShown()) << "a store with a round in it predates the counting";
  auto shown = Shown();
  EXPECT_EQ(shown.at("rounds"), "0");
  EXPECT_EQ(shown.at("lines"), "0");

  PlayDrag(12, 3);
  ASSERT_EQ(Status().RemoveNumber, 1);
  ASSERT_EQ(Status().RemoveFrozen, 1);
  RunFor(61.0);
  shown = Shown();
  EXPECT_EQ(shown.at("rounds"), "1");
  EXPECT_EQ(shown.at("lines"), "1");
  EXPECT_EQ(shown.at("frozen"), "1");
  EXPECT_EQ(shown.at("combo"), "0");  // one row is no combo (two rows in one move are combo 1)
  EXPECT_EQ(shown.at("time"), Other::Texts::Format("records.minutes", {"1"}));

  // A new round: the finished one goes into the totals, the page reads the same.
  Screen().RestartGame(true);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Status().SlideNumber, 0);
  EXPECT_EQ(ManagerLocalData::GetIntData("TOTAL_ROUND"), 1);
  EXPECT_EQ(ManagerLocalData::GetIntData(Records::LinesKey), 1);
  EXPECT_EQ(ManagerLocalData::GetIntData(Records::FrozenKey), 1);
  EXPECT_GE(ManagerLocalData::GetFloatData(Records::PlayTimeKey), 61.0f);
  EXPECT_EQ(Shown(), shown);

  // A restart of the app adds nothing again.
  Restart();
  EXPECT_EQ(Shown(), shown);
  // Rounds with no move made are not rounds played.
  Screen().RestartGame(true);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Shown().at("rounds"), "1");
}

TEST_F(RecordsPageTest, AFreshStoreCountsFromTheStartAndSaysNothing) {
  Start("3");
  EXPECT_EQ(ManagerLocalData::GetStringData(Records::SinceKey), "start");
  EXPECT_FALSE(NoteShown());
  const auto shown = Shown();
  EXPECT_EQ(shown.at("best"), std::to_string(Score()));
  EXPECT_EQ(shown.at("level"), "1");
}

TEST_F(RecordsPageTest, OpensFromTheMenuAndFromTheSettingsDialogAndCloses) {
  for (const char* variant : {"1", "2"}) {
    SCOPED_TRACE(variant);
    TearDown();
    SetUp();
    StartWith(OneRowBoard, Rows, 0, variant);
    Frames(15);
    auto* menu = Screen().menuGroup->GetComponent<UI::MenuGroup>();
    ASSERT_TRUE(Tap(Game(), menu->btnSettingOpen.Get()));
    Frames(30);
    ASSERT_TRUE(Tap(Game(), menu->btnRecords.Get()));
    Frames(20);
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(Tap(Game(), FindNamed(Page()->GetGameObject(), "btnBack")));
    Frames(2);
    EXPECT_EQ(Page(), nullptr);
  }

  TearDown();
  SetUp();
  StartWith(OneRowBoard, Rows, 0, "3");
  ASSERT_TRUE(Tap(Game(), FindNamed(Screen().menuGroup.Get(), "btnSettingOpen")));
  Frames(20);
  Engine::GameObject* dialog = ManagerDialog::IsExistDialog(UI::SettingsDialog::DialogName);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Tap(Game(), FindNamed(dialog, "btnRecords")));
  Frames(20);
  ASSERT_NE(Page(), nullptr);
  ASSERT_TRUE(Tap(Game(), FindNamed(Page()->GetGameObject(), "btnClose")));
  Frames(2);
  EXPECT_EQ(Page(), nullptr);
  // The settings dialog under it is still open.
  EXPECT_NE(ManagerDialog::IsExistDialog(UI::SettingsDialog::DialogName), nullptr);
}

// SLIDESTACK_SHOT_DIR=/tmp tests_game --gtest_also_run_disabled_tests --gtest_filter='*RecordsPageTest*Screenshot*'
// The page after three rounds of the simulator's greedy bot (real numbers), in both languages,
// at the reference size and the smallest window.
TEST_F(RecordsPageTest, DISABLED_ScreenshotAfterAFewRounds) {
  for (const int width : {1080, 360}) {
    TearDown();
    SetUp();
    draws = true;
    screenWidth = width;
    screenHeight = width * 16 / 9;
    Start("3");
    App::SimBot bot(App::SimBotKind::Greedy, 7);
    for (int round = 0; round < 3; ++round) {
      for (int turns = 0; turns < 60 && !App::HeadlessGame::RoundOver(); ++turns) {
        const std::optional<Models::MoveData> move = bot.Choose();
        if (!move || !DragBlock((*move)[2], (*move)[0]) || !StepUntilInput(120.0)) break;
      }
      if (App::HeadlessGame::RoundOver()) {
        // The second chance declined the short way: its dialog goes, and a new round starts.
        RunFor(1.0);
        ManagerDialog::DestroyDialog("SecondChanceDialog");
      }
      if (round < 2) {
        Screen().RestartGame(true);
        ASSERT_TRUE(StepUntilInput());
      }
    }
    const std::string size = fmt::format("_{}", width);  // not "_" + ...: GCC 12 -O3 warns falsely (-Wrestrict)
    for (const Other::Language language : {Other::Language::Chinese, Other::Language::English}) {
      Other::Texts::SetLanguage(language);
      Screen().ShowRecordsPage();
      Frames(30);
      Screenshot(fmt::format("records_page_{}{}", Other::Texts::Code(language), size));
      ManagerDialog::DestroyDialog(UI::GamePlayDialog::RecordsPageName);
      Frames(1);
    }
  }
  // A store from before the counting: the note under the rows.
  TearDown();
  SetUp();
  draws = true;
  SaveBoard(RowsUpTo(3), 2300, 48120);
  Start("3");
  for (const Other::Language language : {Other::Language::Chinese, Other::Language::English}) {
    UI::Language::Switch(language);
    Screen().ShowRecordsPage();
    Frames(30);
    Screenshot(fmt::format("records_page_note_{}", Other::Texts::Code(language)));
    ManagerDialog::DestroyDialog(UI::GamePlayDialog::RecordsPageName);
    Frames(1);
  }
}

}  // namespace
}  // namespace E2E
