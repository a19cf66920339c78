// The colour marks on the headless game: off by default; switched on in the settings dialog
// (variant "3") or the menu (variants "1" and "2") they reach every plain block, the ready bars
// that show a colour and the hint ghost, leave special blocks alone, follow the blocks that rise
// later, and outlast a restart of the app.
#include "e2e/GameFixture.h"

#include "data/ColourMarks.h"
#include "data/ManagerLocalData.h"
#include "dialogs/SettingsDialog.h"
#include "e2e/Taps.h"
#include "effects/ColourMark.h"
#include "effects/EffectController.h"
#include "engine/res/Resources.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/MenuGroup.h"
#include "game/ReadyGroup.h"
#include "game/SceneScripts.h"
#include "services/ManagerDialog.h"

namespace E2E {
namespace {

using Manager::ColourMarks;
using UI::ColourMark;

// Every colour on the board, a gold block (its own look) and a frozen pink one. Row 0 lacks its
// last cell; the yellow block at 13 slides two right into the gap above it and clears row 0,
// so that is the move the hint shows.
const BlockRecords Board = {
    {4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0},                                           // row 0
    {2, 4, 8, 0, 0, 0}, {1, 2, 10, 0, 0, 0}, {1, 1, 11, 0, 0, 0}, {1, 5, 13, 0, 0, 0},  // row 1
    {2, 1, 16, 3, 0, 0}, {1, 3, 18, 0, 2, 0}, {2, 3, 19, 0, 0, 0},                    // row 2
};
// Each colour once in the next row to rise.
const BlockRecords ReadyRow = {{1, 1, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0}, {2, 3, 2, 0, 0, 0}, {1, 4, 4, 0, 0, 0},
                               {2, 5, 5, 0, 0, 0}};
const std::vector<BlockRecords> Rows(6, ReadyRow);

constexpr int GoldAt = 16;
constexpr int HintedAt = 13;

class ColourMarksTest : public GameFixture {
 protected:
  void StartOn(const std::string& variant) {
    StartWith(Board, Rows, 120, variant);
    Frames(15);  // the menu closes itself once at its start
  }
  static Engine::GameObject* MarkOf(UI::BlockItem* item) { return item ? item->colourMarkNode.Get() : nullptr; }
  static Engine::SpritePtr SpriteOf(Engine::GameObject* mark) {
    auto* image = mark ? mark->GetComponent<Engine::Image>() : nullptr;
    return image ? image->GetSprite() : nullptr;
  }
  static Engine::SpritePtr SymbolOf(int colour) { return Engine::Resources::LoadSprite(ColourMarks::SpritePath(colour)); }

  // Marks on: every plain block shows its colour's symbol; special blocks show none.
  // Marks off: no block shows one.
  void ExpectBlockMarks(bool on) {
    int checked = 0;
    for (const auto& ref : Screen().GetBlockItems()) {
      UI::BlockItem* item = ref.Get();
      if (!item) continue;
      ++checked;
      SCOPED_TRACE("block at " + std::to_string(item->GetPosIndex()));
      Engine::GameObject* mark = MarkOf(item);
      ASSERT_NE(mark, nullptr);
      const bool shown = on && !item->IsSpecial();
      EXPECT_EQ(ColourMark::IsShown(mark), shown);
      if (shown) {
        EXPECT_EQ(SpriteOf(mark), SymbolOf(item->GetColor()));
        // On the block's face, in the middle of its length.
        EXPECT_FLOAT_EQ(mark->LocalPosition().x, item->GetLength() * Models::Constant::BlockWidth / 2.0f);
      }
    }
    EXPECT_GT(checked, 5);
  }
  // The ready bars that show their block's colour carry its mark while the marks are on.
  void ExpectReadyMarks(bool on, bool barsShowColour) {
    auto* ready = Screen().readyGroup->GetComponent<UI::ReadyGroup>();
    ASSERT_EQ(ready->Items().size(), ReadyRow.size());
    for (std::size_t i = 0; i < ReadyRow.size(); ++i) {
      Engine::GameObject* mark = ready->Items()[i]->FindChild(ColourMark::ChildName);
      ASSERT_NE(mark, nullptr);
      const bool shown = on && barsShowColour;
      EXPECT_EQ(ColourMark::IsShown(mark), shown) << "bar " << i;
      if (shown) {
        EXPECT_EQ(SpriteOf(mark), SymbolOf(ReadyRow[i][1])) << "bar " << i;
      }
    }
  }
  Engine::GameObject* HintGhostMark() {
    auto* effects = UI::SceneScripts::Get<UI::EffectController>();
    Engine::GameObject* ghost = effects ? effects->clearTipEff2.Get() : nullptr;
    return ghost ? ghost->FindChild(ColourMark::ChildName) : nullptr;
  }
  // Idle until the move hint shows (after its seven seconds).
  void WaitForHint() {
    RunFor(8.0);
    auto* effects = UI::SceneScripts::Get<UI::EffectController>();
    ASSERT_TRUE(effects && effects->IsShowingClearTip());
  }
  // The settings dialog's colour-marks switch, tapped with a finger.
  void TapDialogSwitch(bool on) {
    ASSERT_TRUE(Tap(Game(), FindNamed(Screen().menuGroup.Get(), "btnSettingOpen")));
    Frames(20);
    Engine::GameObject* dialog = Manager::ManagerDialog::IsExistDialog(UI::SettingsDialog::DialogName);
    ASSERT_NE(dialog, nullptr);
    Engine::GameObject* row = FindNamed(dialog, "marksLine");
    ASSERT_TRUE(Tap(Game(), FindNamed(row, on ? "btnOpen" : "btnClose")));
    ASSERT_TRUE(Tap(Game(), FindNamed(dialog, "btnClose")));
    Frames(2);
  }
  void TapMenuSwitch(bool on) {
    auto* menu = Screen().menuGroup->GetComponent<UI::MenuGroup>();
    ASSERT_TRUE(Tap(Game(), menu->btnSettingOpen.Get()));
    Frames(30);
    ASSERT_TRUE(Tap(Game(), (on ? menu->btnMarksOpen : menu->btnMarksClose).Get()));
    ASSERT_TRUE(Tap(Game(), menu->btnSettingClose.Get()));
    Frames(20);
  }
};

TEST_F(ColourMarksTest, OffByDefaultThenEveryPlainBlockTheHintGhostAndLaterRowsAndAfterARestart) {
  StartOn("3");
  EXPECT_FALSE(ColourMarks::Enabled());
  ExpectBlockMarks(false);
  ExpectReadyMarks(false, false);

  TapDialogSwitch(true);
  EXPECT_EQ(Manager::ManagerLocalData::GetStringData(ColourMarks::Key), "on");
  ExpectBlockMarks(true);
  EXPECT_FALSE(ColourMark::IsShown(MarkOf(ViewAt(GoldAt))));
  EXPECT_TRUE(ColourMark::IsShown(MarkOf(ViewAt(18))));  // a frozen block still shows its colour
  // Variant "3" draws every plain ready bar in one blue: no colour there, so no mark either.
  ExpectReadyMarks(true, false);

  WaitForHint();
  Engine::GameObject* ghostMark = HintGhostMark();
  ASSERT_TRUE(ColourMark::IsShown(ghostMark));
  EXPECT_EQ(SpriteOf(ghostMark), SymbolOf(ViewAt(HintedAt)->GetColor()));

  // The blocks that rise after a turn carry theirs too.
  PlayDrag(HintedAt, 2);
  ExpectBlockMarks(true);

  Restart();
  EXPECT_TRUE(ColourMarks::Enabled());
  ExpectBlockMarks(true);

  TapDialogSwitch(false);
  EXPECT_EQ(Manager::ManagerLocalData::GetStringData(ColourMarks::Key), "off");
  ExpectBlockMarks(false);
}

TEST_F(ColourMarksTest, TheMenuSwitchReachesTheColouredReadyBarsAndTheShownHint) {
  StartOn("1");
  WaitForHint();
  EXPECT_FALSE(ColourMark::IsShown(HintGhostMark()));
  ExpectReadyMarks(false, true);

  // Switched while the hint shows: its ghost follows at once.
  TapMenuSwitch(true);
  ExpectBlockMarks(true);
  ExpectReadyMarks(true, true);
  auto* effects = UI::SceneScripts::Get<UI::EffectController>();
  ASSERT_TRUE(effects->IsShowingClearTip());
  EXPECT_TRUE(ColourMark::IsShown(HintGhostMark()));

  TapMenuSwitch(false);
  ExpectBlockMarks(false);
  ExpectReadyMarks(false, true);
}

TEST_F(ColourMarksTest, ASwitchTappedWhileATurnResolvesIsSavedApartFromTheTurn) {
  StartOn("1");
  auto* menu = Screen().menuGroup->GetComponent<UI::MenuGroup>();
  ASSERT_TRUE(DragBlock(HintedAt, 2));  // a clearing turn
  ASSERT_TRUE(Tap(Game(), menu->btnSettingOpen.Get()));
  Frames(20);
  ASSERT_FALSE(App::HeadlessGame::InputOpen()) << "the turn ended before the tap";
  ASSERT_TRUE(Tap(Game(), menu->btnMarksOpen.Get()));
  // Any save now (the batch, a pause, quitting) writes it, while the turn's own writes wait
  // for its save point.
  Manager::ManagerLocalData::SaveData();
  auto disk = Engine::SettingsStore::OpenToRead(StoreDir() / "settings.db");
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->GetString(ColourMarks::Key), "on");
  EXPECT_EQ(disk->GetInt("SCORE_CUR"), 120);
  ExpectBlockMarks(true);
  ASSERT_TRUE(StepUntilInput());
  ExpectBlockMarks(true);
}

// SLIDESTACK_SHOT_DIR=/tmp tests_game --gtest_also_run_disabled_tests --gtest_filter='*ColourMarksTest*Screenshot*'
TEST_F(ColourMarksTest, DISABLED_Screenshots) {
  struct Shot {
    const char* variant;
    int width, height;
  };
  for (const Shot shot : {Shot{"3", 1080, 1920}, Shot{"3", 360, 640}, Shot{"1", 1080, 1920}, Shot{"1", 360, 640}}) {
    for (const bool on : {false, true}) {
      TearDown();
      SetUp();
      draws = true;
      screenWidth = shot.width;
      screenHeight = shot.height;
      Open();
      Manager::ColourMarks::SetEnabled(on);
      StartOn(shot.variant);
      WaitForHint();
      Screenshot(std::string("marks_") + (on ? "on" : "off") + "_v" + shot.variant + "_" + std::to_string(shot.width));
    }
  }
}

}  // namespace
}  // namespace E2E
