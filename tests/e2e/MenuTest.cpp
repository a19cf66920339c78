// The in-game menu of variants "1" and "2", tapped with a finger on the headless game: the row
// slides out over the score panel and back with its timings, a tap while it slides does
// nothing, a drag closes it, restart only between turns, and the music and sound switches
// reach ManagerAudio and outlast a restart of the app.
#include "e2e/GameFixture.h"

#include "app/GameScene.h"
#include "data/AFData.h"
#include "data/ManagerLocalData.h"
#include "e2e/Taps.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/MenuGroup.h"
#include "platform/utils/PlatformScenes.h"
#include "platform/utils/SdkProxyController.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "util/Texts.h"

namespace E2E {
namespace {

using Manager::ManagerAudio;
using Models::Constant;

// Three rows, nothing full. The single block at 16 slides along row 2: one cell is a quiet
// turn; seven cells drop it into the gap at 7, which clears row 0 (a longer turn).
const BlockRecords Board = {
    {4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 3, 8, 0, 0, 0}, {3, 4, 10, 0, 0, 0}, {1, 5, 16, 0, 0, 0},
};
const std::vector<BlockRecords> Rows(6, BlockRecords{{2, 2, 0, 0, 0, 0}, {3, 4, 3, 0, 0, 0}});

class MenuTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void StartMenu(const std::string& variant) {
    SaveBoard(Board, 120);
    QueueRows(Rows);
    Start(variant);
    ASSERT_NE(Menu(), nullptr);
    // The menu closes itself once at its start (0.21 s); a restored round opens sooner.
    Frames(15);
  }
  UI::MenuGroup* Menu() {
    Engine::GameObject* go = Screen().menuGroup.Get();
    return go ? go->GetComponent<UI::MenuGroup>() : nullptr;
  }
  // A fresh store and game with the menu's debug buttons built.
  void StartWithDebugMenu(const std::string& variant) {
    TearDown();
    SetUp();
    Open();
    App::GameScene::SetDebugMenu(true);
    StartMenu(variant);
  }
  Engine::GameObject* Part(const char* name) { return FindNamed(Screen().menuGroup.Get(), name); }
  bool TapPart(const char* name) { return Tap(Game(), Part(name)); }
  static float X(const Engine::Ref<Engine::GameObject>& go) { return go->LocalPosition().x; }
  // Frames until the menu stops animating (the last tap's click ran in the frame before).
  int FramesUntilStill(int limit = 120) {
    int frames = 0;
    while (Menu()->IsAnimating() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_P(MenuTest, OpensAndClosesWithItsSlidesFadesAndOffsets) {
  StartMenu(GetParam());
  UI::MenuGroup* menu = Menu();
  const float x = menu->OriginalX();
  const float d = menu->MoveOffsetX();
  EXPECT_GT(x, 0.0f);
  EXPECT_FLOAT_EQ(d, 2.0f * x);
  // Closed: the row waits under the settings button, the panel is hidden.
  EXPECT_FALSE(menu->IsMenuShown());
  EXPECT_FALSE(menu->btnVibrateGroup->ActiveSelf());  // no vibration switch in this game
  EXPECT_TRUE(menu->btnSettingOpen->ActiveSelf());
  EXPECT_FLOAT_EQ(X(menu->btnRestart), x);

  ASSERT_TRUE(TapPart("btnSettingOpen"));
  EXPECT_TRUE(menu->IsMenuShown());
  EXPECT_TRUE(menu->IsAnimating());
  EXPECT_FALSE(menu->btnSettingOpen->ActiveSelf());
  EXPECT_TRUE(menu->btnSettingClose->ActiveSelf());
  auto* fade = menu->groupMenu->GetComponent<Engine::CanvasGroup>();
  EXPECT_LT(fade->Alpha(), 1.0f);
  Frames(9);  // 0.15 s: faded in
  EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
  // The slide takes 0.3 s: about 18 frames from the click.
  const int slide = 1 + 9 + FramesUntilStill();
  EXPECT_NEAR(slide, 18, 1);
  // Privacy at X - D, then (without the vibrate button) music, sound, colour marks, language,
  // records and restart, D/7 apart: the restart button stops one step short of the close button.
  const std::vector<Engine::Ref<Engine::GameObject>> row = menu->RowButtons();
  ASSERT_EQ(row.size(), 6u);
  EXPECT_EQ(row.front(), menu->btnMusicGroup);
  EXPECT_EQ(row.back(), menu->btnRestart);
  EXPECT_FLOAT_EQ(menu->SlotStep(), d / 7);
  EXPECT_FLOAT_EQ(X(menu->btnPrivacy), x - d);
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_NEAR(X(row[i]), x - d + static_cast<float>(i + 1) * d / 7, 0.001f) << row[i]->Name();
    // Shrunk to leave a gap between neighbours.
    EXPECT_LE(row[i]->LocalScale().x * 120.0f + 20.0f, menu->SlotStep() + 0.01f) << row[i]->Name();
  }
  EXPECT_FLOAT_EQ(X(menu->groupScore), -1.5f * Constant::ScreenWidth);

  ASSERT_TRUE(TapPart("btnSettingClose"));
  EXPECT_TRUE(menu->IsAnimating());
  EXPECT_TRUE(menu->btnSettingOpen->ActiveSelf());
  const int hide = 1 + FramesUntilStill();  // the fade of 0.21 s ends it
  EXPECT_NEAR(hide, 13, 1);
  EXPECT_FALSE(menu->IsMenuShown());
  EXPECT_FLOAT_EQ(X(menu->btnPrivacy), x);
  for (const auto& button : row) EXPECT_FLOAT_EQ(X(button), x) << button->Name();
  EXPECT_FLOAT_EQ(X(menu->groupScore), 0.0f);
  // The first open counted once in the analytics record.
  EXPECT_TRUE(Constant::AFData->setting_click);
}

TEST_P(MenuTest, ASecondTapWhileItSlidesDoesNothing) {
  StartMenu(GetParam());
  UI::MenuGroup* menu = Menu();
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(3);
  // The close button stands where the settings button was; mid-slide it is refused.
  ASSERT_TRUE(TapPart("btnSettingClose"));
  FramesUntilStill();
  Frames(30);
  EXPECT_TRUE(menu->IsMenuShown());
  EXPECT_FLOAT_EQ(X(menu->btnRestart), menu->OriginalX() - menu->SlotStep());
  // And opening again while it closes is refused the same way.
  ASSERT_TRUE(TapPart("btnSettingClose"));
  menu->ShowMenuGroup();
  FramesUntilStill();
  Frames(30);
  EXPECT_FALSE(menu->IsMenuShown());
  EXPECT_FLOAT_EQ(X(menu->btnRestart), menu->OriginalX());
}

TEST_P(MenuTest, ADragOnTheBoardClosesTheMenu) {
  StartMenu(GetParam());
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  ASSERT_TRUE(Menu()->IsMenuShown());
  PlayDrag(16, 1);
  EXPECT_FALSE(Menu()->IsMenuShown());
  EXPECT_FLOAT_EQ(X(Menu()->groupScore), 0.0f);
}

TEST_P(MenuTest, EscapeClosesThePageOverTheRowThenTheRowThenAsksToLeave) {
  StartMenu(GetParam());
  const auto escape = [this] {
    Engine::Input::InjectBackKey(true);
    Frames(1);
    Engine::Input::InjectBackKey(false);
    Frames(1);
  };
  UI::MenuGroup* menu = Menu();
  // Pressed while the row still slides out: it closes once it is out.
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(3);
  escape();
  FramesUntilStill();
  Frames(30);
  EXPECT_FALSE(menu->IsMenuShown());
  EXPECT_FLOAT_EQ(X(menu->groupScore), 0.0f);

  // The records page opened from the row closes first, then the row.
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  ASSERT_TRUE(TapPart("btnRecords"));
  Frames(2);
  ASSERT_NE(Manager::ManagerDialog::IsExistDialog(UI::GamePlayDialog::RecordsPageName), nullptr);
  escape();
  Frames(1);
  EXPECT_EQ(Manager::ManagerDialog::IsExistDialog(UI::GamePlayDialog::RecordsPageName), nullptr);
  EXPECT_TRUE(menu->IsMenuShown()) << "the row behind the page closed with it";
  escape();
  FramesUntilStill();
  EXPECT_FALSE(menu->IsMenuShown());
  EXPECT_TRUE(menu->btnSettingOpen->ActiveSelf());
  EXPECT_FALSE(Game().World().QuitRequested()) << "closing the row asked to leave";
  // Nothing left open: the back key asks to leave (without a platform to ask, it leaves).
  escape();
  EXPECT_TRUE(Game().World().QuitRequested());
}

TEST_P(MenuTest, RestartStartsANewRoundOnlyBetweenTurns) {
  StartMenu(GetParam());
  // During a turn (input closed) the restart button does nothing: the clearing turn plays on.
  ASSERT_TRUE(DragBlock(16, 7));
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(20);
  ASSERT_FALSE(App::HeadlessGame::InputOpen()) << "the turn ended before the tap";
  ASSERT_TRUE(TapPart("btnRestart"));
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Status().SlideNumber, 1);
  EXPECT_EQ(Status().RemoveNumber, 1);
  EXPECT_GT(Score(), 120);
  EXPECT_FALSE(Status().IsRestart);
  EXPECT_FALSE(Constant::AFData->setting_replay_click);
  const int scored = Score();

  // Between turns it throws the round away and starts a new one; the menu (still open) closes.
  ASSERT_TRUE(Menu()->IsMenuShown());
  ASSERT_TRUE(TapPart("btnRestart"));
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Status().SlideNumber, 0);
  EXPECT_TRUE(Status().IsRestart);
  EXPECT_LT(Score(), scored);
  EXPECT_EQ(Best(), scored);
  EXPECT_FALSE(Manager::ManagerLocalData::HaveData("LAST_BLOCKS_DATA"));
  EXPECT_FALSE(Menu()->IsMenuShown());
  EXPECT_TRUE(Constant::AFData->setting_replay_click);
  ExpectViewsMatchModel();
}

TEST_P(MenuTest, MusicAndSoundSwitchesReachTheAudioAndOutlastARestart) {
  StartMenu(GetParam());
  UI::MenuGroup* menu = Menu();
  ASSERT_TRUE(ManagerAudio::GetMusicEnabled());
  ASSERT_TRUE(ManagerAudio::GetSoundEnabled());
  EXPECT_TRUE(menu->btnMusicClose->ActiveSelf());
  EXPECT_FALSE(menu->btnMusicOpen->ActiveSelf());
  EXPECT_FALSE(Constant::AFData->setting_sound);

  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  ASSERT_TRUE(TapPart("btn_music_close"));
  ASSERT_TRUE(TapPart("btn_sound_close"));
  EXPECT_FALSE(ManagerAudio::GetMusicEnabled());
  EXPECT_FALSE(ManagerAudio::GetSoundEnabled());
  ASSERT_NE(ManagerAudio::MusicSource(), nullptr);
  EXPECT_TRUE(ManagerAudio::MusicSource()->Mute());
  EXPECT_TRUE(menu->btnMusicOpen->ActiveSelf());
  EXPECT_FALSE(menu->btnMusicClose->ActiveSelf());
  EXPECT_TRUE(menu->btnSoundOpen->ActiveSelf());
  EXPECT_TRUE(Constant::AFData->setting_sound);

  Restart();
  EXPECT_FALSE(ManagerAudio::GetMusicEnabled());
  EXPECT_FALSE(ManagerAudio::GetSoundEnabled());
  EXPECT_TRUE(ManagerAudio::MusicSource()->Mute());
  EXPECT_TRUE(Menu()->btnMusicOpen->ActiveSelf());
  EXPECT_TRUE(Menu()->btnSoundOpen->ActiveSelf());

  // And back on.
  Frames(15);
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  ASSERT_TRUE(TapPart("btn_music_open"));
  EXPECT_TRUE(ManagerAudio::GetMusicEnabled());
  EXPECT_FALSE(ManagerAudio::MusicSource()->Mute());
  EXPECT_TRUE(ManagerAudio::MusicSource()->IsPlaying());
  EXPECT_TRUE(Menu()->btnMusicClose->ActiveSelf());
}

TEST_P(MenuTest, DebugButtonsOnlyWithTheDebugOption) {
  StartMenu(GetParam());
  EXPECT_EQ(Part("btnDelAllData"), nullptr);
  EXPECT_EQ(Part("btnAddScore"), nullptr);
  StartWithDebugMenu(GetParam());
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  ASSERT_TRUE(TapPart("btnAddScore"));
  EXPECT_EQ(Score(), 100000);
  ASSERT_TRUE(TapPart("btnDelAllData"));
  EXPECT_FALSE(Manager::ManagerLocalData::HaveData("BLOCKS_DATA"));
  EXPECT_FALSE(Manager::ManagerLocalData::HaveData("SCORE_BEST"));
}

TEST_P(MenuTest, PrivacyButtonOpensThePlatformsPage) {
  // Without a platform page the button is left out (the other tests' case).
  StartMenu(GetParam());
  EXPECT_FALSE(Menu()->btnPrivacy->ActiveSelf());
  TearDown();
  SetUp();
  // The app makes the platform objects before the game scene; the desktop offers the page.
  SaveBoard(Board, 120);
  Start(GetParam(), [] { MyApp::Utils::PlatformScenes::EnsurePlatformObjects(); });
  Frames(15);
  ASSERT_TRUE(Menu()->btnPrivacy->ActiveSelf());
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  ASSERT_TRUE(TapPart("btnPrivacy"));
  Frames(2);
  EXPECT_NE(Manager::ManagerDialog::IsExistDialog(MyApp::Utils::SdkProxyController::PrivacyPageName), nullptr);
}

TEST_P(MenuTest, TheLanguageButtonSwitchesBothWaysAndIsRemembered) {
  language = Other::Language::Chinese;
  StartMenu(GetParam());
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  ASSERT_TRUE(TapPart("btnLanguage"));
  EXPECT_EQ(Other::Texts::Current(), Other::Language::English);
  EXPECT_TRUE(Menu()->IsMenuShown()) << "the menu stays open";
  ASSERT_TRUE(TapPart("btnLanguage"));
  EXPECT_EQ(Other::Texts::Current(), Other::Language::Chinese);
  ASSERT_TRUE(TapPart("btnLanguage"));
  language.reset();
  Restart();
  EXPECT_EQ(Other::Texts::Current(), Other::Language::English);
}

// SLIDESTACK_SHOT_DIR=/tmp tests_game --gtest_also_run_disabled_tests --gtest_filter='*MenuTest*Screenshot*'
TEST_P(MenuTest, DISABLED_ScreenshotOfTheOpenMenu) {
  draws = true;
  StartMenu(GetParam());
  Screenshot(std::string("menu_closed_v") + GetParam());
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(5);
  Screenshot(std::string("menu_opening_v") + GetParam());
  Frames(30);
  Screenshot(std::string("menu_open_v") + GetParam());
  StartWithDebugMenu(GetParam());
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  Screenshot(std::string("menu_debug_v") + GetParam());
  // With the desktop's platform objects: the privacy button too, the whole row.
  TearDown();
  SetUp();
  draws = true;
  SaveBoard(Board, 120);
  Start(GetParam(), [] { MyApp::Utils::PlatformScenes::EnsurePlatformObjects(); });
  Frames(15);
  ASSERT_TRUE(TapPart("btnSettingOpen"));
  Frames(30);
  Screenshot(std::string("menu_open_privacy_v") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Variants, MenuTest, ::testing::Values("1", "2"));

TEST_F(GameFixture, VariantThreeHasOnlyTheSettingsButton) {
  Start("3");
  Engine::GameObject* menu = Screen().menuGroup.Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(FindNamed(menu, "btnSettingOpen"), nullptr);
  EXPECT_EQ(FindNamed(menu, "groupMenu"), nullptr);
}

}  // namespace
}  // namespace E2E
