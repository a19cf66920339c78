// The game when its window goes away and comes back (the app-pause path the window loop takes
// when minimised or out of focus), and the window's place kept between runs.
#include "app/WindowPlaceStore.h"
#include "e2e/GameFixture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"

namespace E2E {
namespace {

using Manager::ManagerAudio;
using Models::Blocks;

class DesktopMannersTest : public GameFixture {
 protected:
  // What the window loop does when it goes away or comes back.
  void GoAway() {
    Engine::Input::ReleaseAll();
    Game().World().SendApplicationPause(true);
  }
  void ComeBack() { Game().World().SendApplicationPause(false); }
};

TEST_F(DesktopMannersTest, AwayTheMusicPausesAndADragInHandGoesBackWithoutATurn) {
  StartWith(OneRowBoard, StackingRows(2));
  Engine::AudioSource* music = ManagerAudio::MusicSource();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->IsPlaying());
  const std::string board = Picture();
  const int moves = Status().SlideNumber;

  // A finger that has slid the block two columns is still down when the window goes.
  const auto from = App::HeadlessGame::CellScreenPoint(12);
  const auto next = App::HeadlessGame::CellScreenPoint(13);
  ASSERT_TRUE(from && next);
  Engine::Input::InjectTouchDown(1, from->x, from->y);
  Frames(1);
  for (int i = 1; i <= 4; ++i) {
    Engine::Input::InjectTouchMove(1, from->x + (next->x - from->x) * 0.5f * static_cast<float>(i), from->y);
    Frames(1);
  }
  ASSERT_TRUE(Models::Player::IsBlockMoving());
  GoAway();
  EXPECT_TRUE(music->IsPaused());
  ComeBack();
  EXPECT_TRUE(music->IsPlaying());
  // The finger's release never arrives here (it happened in another window).
  Frames(30);
  EXPECT_FALSE(Models::Player::IsBlockMoving());
  EXPECT_EQ(Status().SlideNumber, moves) << "the cancelled drag played a turn";
  EXPECT_EQ(Picture(), board);
  ExpectViewsMatchModel();
  // And the next drag is a drag like any other.
  PlayDrag(12, 3);
  EXPECT_EQ(Score(), 8);
}

TEST_F(DesktopMannersTest, MusicTheGameHadPausedStaysPausedOnTheWayBack) {
  Start();
  Engine::AudioSource* music = ManagerAudio::MusicSource();
  ASSERT_NE(music, nullptr);
  ManagerAudio::PauseBgm();  // as at game over
  GoAway();
  ComeBack();
  EXPECT_TRUE(music->IsPaused());
  ManagerAudio::ResumeBgm();
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(DesktopMannersTest, AButtonHeldWhenTheWindowWentIsNoClickOnTheWayBack) {
  Start();
  // The back key held down as the focus goes, let go elsewhere: no quit question comes back.
  Engine::Input::InjectBackKey(true);
  Frames(1);
  GoAway();
  ComeBack();
  Frames(2);
  Engine::Input::InjectBackKey(false);  // the key's release, heard late
  Frames(3);
  EXPECT_FALSE(Engine::Input::GetBackKey());
  EXPECT_FALSE(Screen().QuitPending());
  EXPECT_FALSE(Game().World().QuitRequested());
}

TEST_F(DesktopMannersTest, EscapeClosesThePageInFrontFirstAndAsksToLeaveOnlyFromTheBareScreen) {
  Start();
  auto escape = [this] {
    Engine::Input::InjectBackKey(true);
    Frames(1);
    Engine::Input::InjectBackKey(false);
    Frames(2);
  };
  using Manager::ManagerDialog;
  Screen().ShowSettingsDialog();
  ASSERT_NE(ManagerDialog::IsExistDialog("SettingsDialog"), nullptr);
  ASSERT_NE(ManagerDialog::CreateDialog("HelpPage"), nullptr);  // opened from the settings
  Screen().ShowRecordsPage();                                    // and the records over it
  ASSERT_NE(ManagerDialog::IsExistDialog(UI::GamePlayDialog::RecordsPageName), nullptr);
  escape();
  EXPECT_EQ(ManagerDialog::IsExistDialog(UI::GamePlayDialog::RecordsPageName), nullptr);
  EXPECT_NE(ManagerDialog::IsExistDialog("HelpPage"), nullptr);
  escape();
  EXPECT_EQ(ManagerDialog::IsExistDialog("HelpPage"), nullptr);
  EXPECT_NE(ManagerDialog::IsExistDialog("SettingsDialog"), nullptr) << "the page behind closed too";
  escape();
  EXPECT_EQ(ManagerDialog::IsExistDialog("SettingsDialog"), nullptr);
  EXPECT_FALSE(Game().World().QuitRequested()) << "a page closing asked to leave";
  // Nothing in front: the back key asks to leave (here, without a platform to ask, it leaves).
  escape();
  EXPECT_TRUE(Game().World().QuitRequested());
}

TEST(WindowPlaceText, PlacesReadBackAndBadTextIsRefusedWithItsReason) {
  const Engine::WindowPlace place{-1200, 35, 540, 960, true};
  std::string why;
  EXPECT_EQ(App::WindowPlaceFromJson(App::WindowPlaceToJson(place), why), place) << why;
  EXPECT_EQ(App::WindowPlaceFromJson(R"({"x":1,"y":2,"width":300,"height":500})", why),
            (Engine::WindowPlace{1, 2, 300, 500, false}));
  const std::pair<const char*, const char*> bad[] = {
      {"", "not valid JSON"},
      {"[1,2,3,4]", "not an object"},
      {R"({"y":2,"width":300,"height":500})", "\"x\""},
      {R"({"x":1.5,"y":2,"width":300,"height":500})", "\"x\""},
      {R"({"x":1,"y":2,"width":0,"height":500})", "\"width\" 0"},
      {R"({"x":1,"y":2,"width":300,"height":99999})", "\"height\" 99999"},
      {R"({"x":1,"y":9999999999,"width":300,"height":500})", "\"y\""},
      {R"({"x":1,"y":2,"width":300,"height":500,"fullscreen":1})", "fullscreen"},
  };
  for (const auto& [text, reason] : bad) {
    EXPECT_FALSE(App::WindowPlaceFromJson(text, why)) << text;
    EXPECT_NE(why.find(reason), std::string::npos) << text << ": " << why;
  }
}

TEST_F(DesktopMannersTest, TheWindowsPlaceIsAPlayersSettingKeptOutOfAHeldTurn) {
  StartWith(OneRowBoard, StackingRows(2));
  // Saved while a turn holds its writes back (the window closed mid-turn): it is committed
  // at once, alone; the half turn is not.
  StartTurn(12, 3);
  for (int i = 0; i < 120 && Score() == 0; ++i) Frames(1);
  ASSERT_EQ(Score(), 8);
  ASSERT_TRUE(Engine::SettingsStore::Current().IsHeld()) << "the turn ended before its clear was scored";
  const Engine::WindowPlace place{200, 100, 600, 1000, false};
  App::SaveWindowPlace(place);
  auto onDisk = Engine::SettingsStore::OpenToRead(StoreDir() / "settings.db");
  ASSERT_NE(onDisk, nullptr);
  std::string why;
  EXPECT_EQ(App::WindowPlaceFromJson(onDisk->GetString(App::WindowPlaceKey), why), place) << why;
  EXPECT_EQ(onDisk->GetInt("SCORE_CUR"), 0) << "the turn in flight reached the file with it";
  EXPECT_EQ(App::LoadWindowPlace(), place);
  // A damaged text is one line and no place.
  Engine::SettingsStore::Current().SetString(App::WindowPlaceKey, "{\"x\":", Engine::SettingsStore::Group::Apart);
  Engine::Log::Capture capture;
  EXPECT_FALSE(App::LoadWindowPlace());
  EXPECT_EQ(capture.Count("WINDOW_PLACE: stored window place ignored"), 1);
}

}  // namespace
}  // namespace E2E
