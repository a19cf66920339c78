// The settings dialog of variant "3" and the desktop's help and privacy pages, tapped with a
// finger on the headless game: its layout by what the platform offers, the switches, restart
// and one-move undo behind the desktop's demo video, undo only with an earlier board, and a
// failed video that changes nothing.
#include "e2e/GameFixture.h"

#include "data/AFData.h"
#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"
#include "dialogs/SettingsDialog.h"
#include "e2e/Taps.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/MenuGroup.h"
#include "support/FakeSdkClients.h"
#include "platform/api/RewardVideoAd.h"
#include "platform/desktop/DesktopOverlay.h"
#include "platform/desktop/DesktopSdkProxyClient.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/PlatformScenes.h"
#include "platform/utils/SdkProxyController.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "util/Texts.h"

namespace E2E {
namespace {

using Manager::ManagerAudio;
using Models::Blocks;
using Manager::ManagerDialog;
using Manager::ManagerLocalData;
using MyApp::Utils::SdkProxyController;
using UI::SettingsDialog;

// Three rows, nothing full; the single block at 16 slides one cell right in a quiet turn.
const BlockRecords Board = {
    {4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 3, 8, 0, 0, 0}, {3, 4, 10, 0, 0, 0}, {1, 5, 16, 0, 0, 0},
};
const std::vector<BlockRecords> Rows(6, BlockRecords{{2, 2, 0, 0, 0, 0}, {3, 4, 3, 0, 0, 0}});

class SettingsDialogTest : public GameFixture {
 protected:
  // The round on the known board, with the desktop's platform objects (its own app facts and
  // demo video) unless the test installs a client of its own first.
  void StartV3() {
    SaveBoard(Board, 120);
    QueueRows(Rows);
    Start("3");
    MyApp::Utils::PlatformScenes::EnsurePlatformObjects();
    Frames(2);
  }
  // The desktop client with other app facts.
  void UseAppInfo(std::map<std::string, std::string> appInfo) {
    MyApp::Desktop::DesktopAppInfo info;
    info.appInfo = std::move(appInfo);
    UseSdkClient(std::make_shared<MyApp::Desktop::DesktopSdkProxyClient>(info));
  }
  Engine::GameObject* SettingsButton() { return FindNamed(Screen().menuGroup.Get(), "btnSettingOpen"); }
  static SettingsDialog* Dialog() {
    Engine::GameObject* go = ManagerDialog::IsExistDialog(SettingsDialog::DialogName);
    return go ? go->GetComponent<SettingsDialog>() : nullptr;
  }
  SettingsDialog* Open() {
    EXPECT_TRUE(Tap(Game(), SettingsButton()));
    Frames(20);  // its pop-in
    return Dialog();
  }
  bool TapPart(const char* name) {
    EXPECT_NE(Dialog(), nullptr);
    return Dialog() && Tap(Game(), FindNamed(Dialog()->GetGameObject(), name));
  }
  static bool UndoPressable() {
    return Dialog()->btnUndo->GetComponent<Engine::Button>()->IsInteractable();
  }
};

TEST_F(SettingsDialogTest, LayoutFollowsTheLinksThePlatformOffers) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> appInfo;
    float panelHeight;
    bool help, privacy;
    float helpX, privacyX;
  };
  const Case cases[] = {
      {"help and privacy", {{"help", "true"}, {"privacy", "true"}}, 1000.0f, true, true, 220.0f, -220.0f},
      {"no link texts", {}, 940.0f, false, false, 0.0f, 0.0f},
      {"only privacy", {{"privacy", "true"}}, 1000.0f, false, true, 0.0f, 0.0f},
      {"only terms", {{"protocol", "true"}}, 1000.0f, false, true, 0.0f, 0.0f},
      {"only help", {{"help", "true"}}, 1000.0f, true, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    UseAppInfo(c.appInfo);
    StartV3();
    SettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ManagerLocalData::GetStringData(UI::MenuGroup::VibrateSwitchKey), "dontShow");
    EXPECT_FALSE(dialog->vibratorLine->ActiveSelf());
    EXPECT_FALSE(dialog->btnVibrateOpen->ActiveInHierarchy());
    EXPECT_FALSE(dialog->btnVibrateClose->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(dialog->btnReplay->LocalPosition().y, SettingsDialog::ReplayYHidden);
    EXPECT_FLOAT_EQ(dialog->btnUndo->LocalPosition().y, SettingsDialog::ReplayYHidden);
    EXPECT_FLOAT_EQ(dialog->btnHelp->LocalPosition().y, SettingsDialog::LinksYHidden);
    EXPECT_FLOAT_EQ(dialog->bG->Size().x, 1000.0f);
    // The table's height and the three rows added above music and sound's old places.
    EXPECT_FLOAT_EQ(dialog->bG->Size().y, c.panelHeight + SettingsDialog::NewRowsHeight);
    // The rows one under the other from the top, the last clear of restart and undo.
    float y = SettingsDialog::TopRowY;
    for (const auto& row : {dialog->musicLine, dialog->soundLine, dialog->marksLine, dialog->languageLine,
                            dialog->recordsLine}) {
      EXPECT_FLOAT_EQ(row->LocalPosition().y, y) << row->Name();
      y -= SettingsDialog::RowStep;
    }
    EXPECT_GT(dialog->recordsLine->LocalPosition().y - 75.0f, SettingsDialog::ReplayYHidden + 75.0f);
    EXPECT_EQ(dialog->btnHelp->ActiveSelf(), c.help);
    EXPECT_EQ(dialog->btnPrivacy->ActiveSelf(), c.privacy);
    // A link that shows stands at its side, or in the middle when it is the only one.
    if (c.help) {
      EXPECT_FLOAT_EQ(dialog->btnHelp->LocalPosition().x, c.helpX);
    }
    if (c.privacy) {
      EXPECT_FLOAT_EQ(dialog->btnPrivacy->LocalPosition().x, c.privacyX);
    }
  }
}

TEST_F(SettingsDialogTest, OpensOnlyBetweenTurnsAndCloses) {
  StartV3();
  ASSERT_TRUE(DragBlock(16, 1));
  ASSERT_TRUE(Tap(Game(), SettingsButton()));
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_TRUE(StepUntilInput());
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(Models::Constant::AFData->setting_click);
  ASSERT_TRUE(TapPart("btnClose"));
  Frames(2);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(SettingsDialogTest, SwitchesReachTheAudioAndOutlastARestart) {
  StartV3();
  SettingsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->btnMusicClose->ActiveSelf());
  EXPECT_FALSE(dialog->btnMusicOpen->ActiveSelf());
  ASSERT_TRUE(Tap(Game(), dialog->btnMusicClose.Get()));
  ASSERT_TRUE(Tap(Game(), dialog->btnSoundClose.Get()));
  EXPECT_FALSE(ManagerAudio::GetMusicEnabled());
  EXPECT_FALSE(ManagerAudio::GetSoundEnabled());
  EXPECT_TRUE(ManagerAudio::MusicSource()->Mute());
  EXPECT_TRUE(dialog->btnMusicOpen->ActiveSelf());
  EXPECT_TRUE(dialog->btnSoundOpen->ActiveSelf());
  EXPECT_FALSE(dialog->btnSoundClose->ActiveSelf());

  Restart();
  MyApp::Utils::PlatformScenes::EnsurePlatformObjects();
  Frames(2);
  EXPECT_FALSE(ManagerAudio::GetMusicEnabled());
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->btnMusicOpen->ActiveSelf());
  ASSERT_TRUE(Tap(Game(), dialog->btnMusicOpen.Get()));
  EXPECT_TRUE(ManagerAudio::GetMusicEnabled());
  EXPECT_TRUE(ManagerAudio::MusicSource()->IsPlaying());
  EXPECT_FALSE(ManagerAudio::MusicSource()->Mute());
}

TEST_F(SettingsDialogTest, UndoAndRestartBehindTheDemoVideo) {
  StartV3();
  // A restored round with no move yet has no earlier board: undo cannot be pressed.
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(SettingsDialog::CanUndo());
  EXPECT_FALSE(UndoPressable());
  ASSERT_TRUE(TapPart("btnUndo"));
  EXPECT_FALSE(MyApp::Desktop::DesktopOverlay::Get()->IsAdPanelShown());
  ASSERT_TRUE(TapPart("btnClose"));

  const std::string before = Models::BoardToJson(Blocks::GetBlocksData());
  PlayDrag(16, 1);
  const int afterMove = Status().SlideNumber;
  ASSERT_EQ(afterMove, 1);
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(UndoPressable());
  ASSERT_TRUE(TapPart("btnUndo"));
  // The desktop's demo video plays in the overlay; the board waits for it.
  EXPECT_TRUE(MyApp::Desktop::DesktopOverlay::Get()->IsAdPanelShown());
  EXPECT_NE(Models::BoardToJson(Blocks::GetBlocksData()), before);
  ASSERT_NE(Dialog(), nullptr);
  RunFor(4.0);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Models::BoardToJson(Blocks::GetBlocksData()), before);
  EXPECT_EQ(Score(), 120);
  ExpectViewsMatchModel();

  // Restart for a video: a new round, and again nothing to undo in it.
  PlayDrag(16, 1);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(TapPart("btnReplay"));
  RunFor(4.0);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Status().SlideNumber, 0);
  EXPECT_TRUE(Status().IsRestart);
  EXPECT_TRUE(Models::Constant::AFData->setting_replay_click);
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(ManagerLocalData::HaveData("LAST_BLOCKS_DATA"));
  EXPECT_FALSE(UndoPressable());
}

TEST_F(SettingsDialogTest, AFailedVideoLeavesTheDialogAndTheRoundUnchanged) {
  UseAppInfo({{"demoAd", "n"}, {"help", "true"}, {"privacy", "true"}});
  StartV3();
  // A video that never pays: it fails and closes when shown.
  auto video = std::make_shared<PlatformTest::FakeRewardVideoClient>();
  video->onShow = PlatformTest::FakeRewardVideoClient::OnShow::FailThenClose;
  MyApp::Utils::AdsController::Instance->InitRewardedVideo(std::make_unique<MyApp::Api::RewardVideoAd>(video, ""));
  PlayDrag(16, 1);
  const std::string board = Models::BoardToJson(Blocks::GetBlocksData());
  const int score = Score();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UndoPressable());
  ASSERT_TRUE(TapPart("btnUndo"));
  ASSERT_TRUE(TapPart("btnReplay"));
  RunFor(1.0);
  EXPECT_EQ(video->shows, 2);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(UndoPressable());
  EXPECT_EQ(Models::BoardToJson(Blocks::GetBlocksData()), board);
  EXPECT_EQ(Score(), score);
  EXPECT_EQ(Status().SlideNumber, 1);
  EXPECT_FALSE(Models::Constant::AFData->setting_replay_click);
}

TEST_F(SettingsDialogTest, HelpAndPrivacyPagesOpenInTheWindow) {
  StartV3();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(TapPart("btnHelp"));
  Frames(20);
  Engine::GameObject* help = ManagerDialog::IsExistDialog(SdkProxyController::HelpPageName);
  ASSERT_NE(help, nullptr);
  // Only the special blocks this layout plays with are explained (no rainbow or stone here).
  EXPECT_EQ(FindNamed(help, "section9"), nullptr);
  ASSERT_TRUE(Tap(Game(), FindNamed(help, "btnBack")));
  Frames(2);
  EXPECT_EQ(ManagerDialog::IsExistDialog(SdkProxyController::HelpPageName), nullptr);
  ASSERT_NE(Dialog(), nullptr);

  ASSERT_TRUE(TapPart("btnPrivacy"));
  Frames(20);
  Engine::GameObject* privacy = ManagerDialog::IsExistDialog(SdkProxyController::PrivacyPageName);
  ASSERT_NE(privacy, nullptr);
  std::string where = FindNamed(privacy, "where")->GetComponent<Engine::Text>()->GetText();
  where.erase(std::remove(where.begin(), where.end(), '\n'), where.end());
  EXPECT_EQ(where, (StoreDir() / "settings.db").string());
  ASSERT_TRUE(Tap(Game(), FindNamed(privacy, "btnClose")));
  Frames(2);
  EXPECT_EQ(ManagerDialog::IsExistDialog(SdkProxyController::PrivacyPageName), nullptr);
}

TEST_F(SettingsDialogTest, TheLanguageButtonSwitchesAndTheDialogFollows) {
  language = Other::Language::Chinese;
  StartV3();
  SettingsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto caption = [&](const char* row) {
    return FindNamed(FindNamed(dialog->GetGameObject(), row), "name")->GetComponent<Engine::Text>()->GetText();
  };
  auto* current = FindNamed(dialog->btnLanguage.Get(), "caption")->GetComponent<Engine::Text>();
  EXPECT_EQ(current->GetText(), "中文");
  EXPECT_EQ(caption("marksLine"), Other::Texts::Get("settings.marks"));

  ASSERT_TRUE(TapPart("btnLanguage"));
  EXPECT_EQ(Other::Texts::Current(), Other::Language::English);
  EXPECT_EQ(Dialog(), dialog) << "the dialog stays open";
  EXPECT_EQ(current->GetText(), "English");
  EXPECT_EQ(caption("marksLine"), "Colour marks");
  EXPECT_EQ(caption("languageLine"), "Language");
  EXPECT_EQ(caption("recordsLine"), "Records");
  EXPECT_EQ(ManagerLocalData::GetStringData("LANGUAGE"), "en");

  ASSERT_TRUE(TapPart("btnLanguage"));
  EXPECT_EQ(Other::Texts::Current(), Other::Language::Chinese);
  EXPECT_EQ(current->GetText(), "中文");
}

// SLIDESTACK_SHOT_DIR=/tmp tests_game --gtest_also_run_disabled_tests --gtest_filter='*SettingsDialogTest*Screenshot*'
TEST_F(SettingsDialogTest, DISABLED_ScreenshotsOfTheDialogAndThePages) {
  draws = true;
  StartV3();
  Screenshot("settings_button_v3");
  PlayDrag(16, 1);
  ASSERT_NE(Open(), nullptr);
  Screenshot("settings_dialog_v3");
  ASSERT_TRUE(Tap(Game(), Dialog()->btnMusicClose.Get()));
  Screenshot("settings_dialog_music_off_v3");
  ASSERT_TRUE(TapPart("btnHelp"));
  Frames(20);
  Screenshot("help_page_v3");
  ManagerDialog::DestroyDialog(SdkProxyController::HelpPageName);
  Frames(1);
  ASSERT_TRUE(TapPart("btnPrivacy"));
  Frames(20);
  Screenshot("privacy_page_v3");
  // The English texts are longer: they must fit the same pages.
  ManagerDialog::DestroyDialog(SdkProxyController::PrivacyPageName);
  ManagerDialog::DestroyDialog(SettingsDialog::DialogName);
  Frames(1);
  Other::Texts::SetLanguage(Other::Language::English);
  ASSERT_NE(Open(), nullptr);
  Screenshot("settings_dialog_en_v3");
  for (const char* page : {SdkProxyController::HelpPageName, SdkProxyController::PrivacyPageName}) {
    ManagerDialog::CreateDialog(page);
    Frames(20);
    Screenshot(std::string(page) + "_en_v3");
    ManagerDialog::DestroyDialog(page);
    Frames(1);
  }
}

}  // namespace
}  // namespace E2E
