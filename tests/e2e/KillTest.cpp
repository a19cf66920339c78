// A phone may kill the game at any moment. Only the end-of-turn save point makes a turn's
// changes durable: a kill in the middle of a turn resumes at the last completed turn, with a
// board, a score and round statistics that belong together.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"
#include "e2e/GameFixture.h"
#include "e2e/StoreHarness.h"
#include "e2e/Taps.h"
#include "engine/audio/AudioSource.h"
#include "game/MenuGroup.h"
#include "services/ManagerAudio.h"
#include "game/Language.h"
#include "util/Texts.h"

namespace E2E {
namespace {

using Models::Blocks;

const std::vector<BlockRecords> Queue = StackingRows(2);

class KillTest : public GameFixture {
 protected:
  // Runs body in a child process on the same store file and expects the child to end by
  // SIGKILL (a child that returns from body exits with 3 instead). The child opens the game
  // itself: no SQLite connection may cross the fork.
  void RunKilledChild(const std::function<void()>& body) {
    ASSERT_FALSE(IsOpen()) << "the game is open before the fork";
    ASSERT_TRUE(StoreHarness::QuiesceForFork()) << "threads still run before the fork";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      body();
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child did not get to its kill (exit " << WEXITSTATUS(status) << ")";
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // What a fresh run of the game finds.
    Open();
  }

  void StartRound() {
    StartWith(OneRowBoard, Queue);
    Manager::ManagerLocalData::SaveData();
  }
};

TEST_F(KillTest, KillInTheMiddleOfATurnResumesAtTheTurnBefore) {
  RunKilledChild([this] {
    StartRound();
    StartTurn(12, 3);
    // Until the score of the clear is in; then the batch's second passes and the app is paused,
    // both of which would commit as the store's writes stand.
    for (int i = 0; i < 120 && Score() == 0; ++i) Frames(1);
    if (Score() == 0 || Models::Player::UserCanMove()) return;
    Game().Runner().Clock().Advance(5.0);
    Frames(1);
    Game().World().SendApplicationPause(true);
    raise(SIGKILL);
  });
  using Manager::ManagerLocalData;
  EXPECT_EQ(ManagerLocalData::GetIntData("SCORE_CUR"), 0);
  EXPECT_EQ(ManagerLocalData::GetStringData("BLOCKS_DATA"), Models::BoardToJson(BoardOf(OneRowBoard)));
  const auto status = ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->SlideNumber, 0);
  EXPECT_EQ(status->RemoveNumber, 0);
  // And the game resumes there.
  Start();
  EXPECT_EQ(Models::BoardToJson(Blocks::GetBlocksData()), Models::BoardToJson(BoardOf(OneRowBoard)));
  EXPECT_EQ(Score(), 0);
}

TEST_F(KillTest, KillAfterTheSavePointKeepsTheWholeTurn) {
  RunKilledChild([this] {
    StartRound();
    PlayDrag(12, 3);
    raise(SIGKILL);
  });
  using Manager::ManagerLocalData;
  EXPECT_EQ(ManagerLocalData::GetIntData("SCORE_CUR"), 8);
  const auto status = ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->SlideNumber, 1);
  EXPECT_EQ(status->RemoveNumber, 1);
  // The stored board is the one after the turn: the two risen rows.
  Start();
  EXPECT_EQ(Score(), 8);
  EXPECT_EQ(Blocks::GetHangNum(), 2) << Picture();
}

// Music and sound switched while a turn resolves (the menu stays open to a tap then): the
// switches are saved at once and alone, the half-resolved turn is not. The game resumes at the
// turn before, with the switches as the player left them.
TEST_F(KillTest, SwitchesMidTurnAreKeptAndTheHalfTurnIsNot) {
  RunKilledChild([this] {
    StartRound();
    StartTurn(12, 3);
    for (int i = 0; i < 120 && Score() == 0; ++i) Frames(1);
    if (Score() == 0 || Models::Player::UserCanMove()) return;
    Manager::ManagerAudio::SetMusicOff();
    Manager::ManagerAudio::SetSoundOff();
    Manager::ManagerAudio::SetSoundVolume(0.25f);
    UI::Language::Toggle();  // Chinese (the fixture's system language) to English
    Frames(1);
    raise(SIGKILL);
  });
  using Manager::ManagerLocalData;
  EXPECT_EQ(ManagerLocalData::GetStringData(UI::Language::StoreKey), "en");
  EXPECT_EQ(ManagerLocalData::GetStringData("MUSIC_ON_OFF"), "off");
  EXPECT_EQ(ManagerLocalData::GetStringData("SOUND_ON_OFF"), "off");
  EXPECT_EQ(ManagerLocalData::GetFloatData("SOUND_VOLUME"), 0.25f);
  EXPECT_EQ(ManagerLocalData::GetIntData("SCORE_CUR"), 0);
  EXPECT_EQ(ManagerLocalData::GetStringData("BLOCKS_DATA"), Models::BoardToJson(BoardOf(OneRowBoard)));
  const auto status = ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->SlideNumber, 0);

  Start();
  EXPECT_EQ(Models::BoardToJson(Blocks::GetBlocksData()), Models::BoardToJson(BoardOf(OneRowBoard)));
  EXPECT_EQ(Score(), 0);
  EXPECT_FALSE(Manager::ManagerAudio::GetMusicEnabled());
  EXPECT_FALSE(Manager::ManagerAudio::GetSoundEnabled());
  EXPECT_EQ(Other::Texts::Current(), Other::Language::English);
  const Engine::AudioSource* music = Manager::ManagerAudio::MusicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Mute());
}

// The same through the screen: the player opens the menu while the turn resolves and taps its
// music and sound buttons (variant "1"), then the game is killed before the turn's save point.
TEST_F(KillTest, SwitchesTappedInTheMenuMidTurnAreKeptAndTheHalfTurnIsNot) {
  RunKilledChild([this] {
    StartWith(OneRowBoard, Queue, 0, "1");
    Manager::ManagerLocalData::SaveData();
    Frames(15);  // the menu's own closing at its start
    Engine::GameObject* menu = Screen().menuGroup.Get();
    StartTurn(12, 3);
    if (!Tap(Game(), FindNamed(menu, "btnSettingOpen"))) return;
    // Until the clear's score is in (the half turn has written), the menu open by then.
    for (int i = 0; i < 120 && Score() == 0; ++i) Frames(1);
    if (Score() == 0 || !menu->GetComponent<UI::MenuGroup>()->IsMenuShown()) return;
    if (!Tap(Game(), FindNamed(menu, "btn_music_close")) || !Tap(Game(), FindNamed(menu, "btn_sound_close"))) return;
    if (Manager::ManagerAudio::GetMusicEnabled() || Manager::ManagerAudio::GetSoundEnabled()) return;
    if (Models::Player::UserCanMove()) return;  // the turn must still be resolving
    Frames(1);
    raise(SIGKILL);
  });
  using Manager::ManagerLocalData;
  EXPECT_EQ(ManagerLocalData::GetStringData("MUSIC_ON_OFF"), "off");
  EXPECT_EQ(ManagerLocalData::GetStringData("SOUND_ON_OFF"), "off");
  EXPECT_EQ(ManagerLocalData::GetIntData("SCORE_CUR"), 0);
  EXPECT_EQ(ManagerLocalData::GetStringData("BLOCKS_DATA"), Models::BoardToJson(BoardOf(OneRowBoard)));
  const auto status = ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->SlideNumber, 0);

  Start("1");
  EXPECT_EQ(Models::BoardToJson(Blocks::GetBlocksData()), Models::BoardToJson(BoardOf(OneRowBoard)));
  EXPECT_EQ(Score(), 0);
  EXPECT_FALSE(Manager::ManagerAudio::GetMusicEnabled());
  EXPECT_FALSE(Manager::ManagerAudio::GetSoundEnabled());
  auto* menu = Screen().menuGroup->GetComponent<UI::MenuGroup>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->btnMusicOpen->ActiveSelf());
  EXPECT_TRUE(menu->btnSoundOpen->ActiveSelf());
}

}  // namespace
}  // namespace E2E
