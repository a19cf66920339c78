#include "data/PlayerPrefsX.h"

#include <functional>
#include <vector>

#include "StoreFixture.h"

using MyApp::Utils::PlayerPrefsX;

namespace {

class PlayerPrefsXTest : public StoreFixture {};

TEST_F(PlayerPrefsXTest, WritesGoThroughAndReadsAreCached) {
  PlayerPrefsX::SetInt("SCORE_CUR", 30);
  PlayerPrefsX::SetFloat("MUSIC_VOLUME", 0.5f);
  PlayerPrefsX::SetString("MUSIC_ON_OFF", "on");
  PlayerPrefsX::SetBool("flag", true);
  EXPECT_EQ(Store().GetInt("SCORE_CUR"), 30);
  EXPECT_EQ(Store().GetInt("flag"), 1);
  EXPECT_TRUE(PlayerPrefsX::GetBool("flag"));
  Store().SetInt("flag", 2);  // only a stored 1 reads as true
  PlayerPrefsX::ResetState();
  EXPECT_FALSE(PlayerPrefsX::GetBool("flag"));

  // A read fills the cache, which then answers even if the store changes behind it.
  Store().SetInt("TOTAL_ROUND", 7);
  EXPECT_EQ(PlayerPrefsX::GetInt("TOTAL_ROUND"), 7);
  Store().SetInt("TOTAL_ROUND", 8);
  EXPECT_EQ(PlayerPrefsX::GetInt("TOTAL_ROUND"), 7);
  EXPECT_EQ(PlayerPrefsX::ToJsonData().dump(),
            R"({"dat":{"TOTAL_ROUND":7,"flag":2},"float":{},"str":{}})");
}

TEST_F(PlayerPrefsXTest, DefaultsOnlyForMissingKeys) {
  EXPECT_EQ(PlayerPrefsX::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefsX::GetInt("missing2", 9), 9);
  EXPECT_EQ(PlayerPrefsX::GetFloat("missing3", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefsX::GetString("missing4", "off"), "off");
  EXPECT_TRUE(PlayerPrefsX::GetBool("missing5", true));
  PlayerPrefsX::SetInt("zero", 0);
  EXPECT_EQ(PlayerPrefsX::GetInt("zero", 9), 0);
}

// Deleted values must not linger in the caches.
TEST_F(PlayerPrefsXTest, DeleteKeyAndDeleteAllEvictTheCaches) {
  PlayerPrefsX::SetInt("a", 5);
  PlayerPrefsX::SetString("b", "x");
  PlayerPrefsX::SetFloat("c", 2.0f);
  PlayerPrefsX::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefsX::HasKey("a"));
  EXPECT_EQ(PlayerPrefsX::GetInt("a"), 0);
  EXPECT_EQ(PlayerPrefsX::GetInt("a", 3), 3);
  PlayerPrefsX::DeleteAll();
  EXPECT_EQ(PlayerPrefsX::GetString("b"), "");
  EXPECT_EQ(PlayerPrefsX::GetFloat("c", 4.0f), 4.0f);
  EXPECT_EQ(PlayerPrefsX::ToJsonData().dump(), R"({"dat":{},"float":{},"str":{"b":""}})");
}

TEST_F(PlayerPrefsXTest, ABurstOfWritesCostsOneFlushOneSecondAfterItsFirstWrite) {
  for (int i = 0; i < 10; ++i) {
    PlayerPrefsX::SetInt("k", i);
    _clock.Advance(0.09);
    PlayerPrefsX::Update();
  }
  EXPECT_TRUE(PlayerPrefsX::IsPendingUpdate());
  EXPECT_TRUE(Store().HasPendingWrites());
  _clock.Set(100.999);
  PlayerPrefsX::Update();
  EXPECT_TRUE(Store().HasPendingWrites());
  _clock.Set(101.0);
  PlayerPrefsX::Update();
  EXPECT_FALSE(PlayerPrefsX::IsPendingUpdate());
  EXPECT_FALSE(Store().HasPendingWrites());
  EXPECT_EQ(Engine::SettingsStore::OpenToRead(_file)->GetInt("k"), 9);

  // The next write starts a new batch from its own time.
  PlayerPrefsX::SetInt("k", 10);
  _clock.Advance(0.5);
  PlayerPrefsX::Update();
  EXPECT_TRUE(Store().HasPendingWrites());
  _clock.Advance(0.5);
  PlayerPrefsX::Update();
  EXPECT_FALSE(Store().HasPendingWrites());
}

TEST_F(PlayerPrefsXTest, PauseAndQuitFlushAtOnce) {
  PlayerPrefsX::SetInt("k", 1);
  PlayerPrefsX::OnApplicationPause(false);
  EXPECT_TRUE(Store().HasPendingWrites());
  PlayerPrefsX::OnApplicationPause(true);
  EXPECT_FALSE(Store().HasPendingWrites());
  EXPECT_FALSE(PlayerPrefsX::IsPendingUpdate());

  PlayerPrefsX::SetInt("k", 2);
  PlayerPrefsX::OnApplicationQuit();
  EXPECT_FALSE(Store().HasPendingWrites());
  EXPECT_EQ(Engine::SettingsStore::OpenToRead(_file)->GetInt("k"), 2);

  // SaveImmediately flushes but leaves a pending batch to run when due.
  PlayerPrefsX::SetInt("k", 3);
  PlayerPrefsX::SaveImmediately();
  EXPECT_FALSE(Store().HasPendingWrites());
  EXPECT_TRUE(PlayerPrefsX::IsPendingUpdate());
}

// Every way to flush goes through the store, which keeps a held turn out of the file until its
// save point; a setting written meanwhile is saved at once and alone.
TEST_F(PlayerPrefsXTest, NoFlushCommitsAHeldTurnButSettingsGoThrough) {
  PlayerPrefsX::SetInt("SCORE_CUR", 10);
  PlayerPrefsX::SaveImmediately();
  PlayerPrefsX::HoldFlush(true);
  EXPECT_TRUE(PlayerPrefsX::IsFlushHeld());
  PlayerPrefsX::SetInt("SCORE_CUR", 20);
  PlayerPrefsX::SetString("GAME_STATUS", "half a turn");
  PlayerPrefsX::SetSettingString("MUSIC_ON_OFF", "off");
  PlayerPrefsX::SetSettingFloat("SOUND_VOLUME", 0.5f);
  auto disk = [this] { return Engine::SettingsStore::OpenToRead(_file); };
  for (const auto& flush : std::vector<std::function<void()>>{
           [] { PlayerPrefsX::SaveImmediately(); },
           [this] {
             _clock.Advance(5.0);
             PlayerPrefsX::Update();
           },
           [] { PlayerPrefsX::OnApplicationPause(true); },
           [] { Engine::SettingsStore::Current().Flush(); }}) {
    flush();
    EXPECT_EQ(disk()->GetInt("SCORE_CUR"), 10);
    EXPECT_FALSE(disk()->HasKey("GAME_STATUS"));
    EXPECT_EQ(disk()->GetString("MUSIC_ON_OFF"), "off");
    EXPECT_EQ(disk()->GetFloat("SOUND_VOLUME"), 0.5f);
  }
  EXPECT_EQ(PlayerPrefsX::GetInt("SCORE_CUR"), 20);  // the game reads its own writes meanwhile

  // The save point: release, then save.
  PlayerPrefsX::HoldFlush(false);
  EXPECT_TRUE(PlayerPrefsX::IsPendingUpdate());
  PlayerPrefsX::SaveImmediately();
  EXPECT_EQ(disk()->GetInt("SCORE_CUR"), 20);
  EXPECT_EQ(disk()->GetString("GAME_STATUS"), "half a turn");
}

}  // namespace
