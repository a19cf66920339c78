/*
 * Exercises the static audio manager without a sound device: its switches and volumes, its pool of
 * reusable sources, and the looping music. Settings go through the local data store, so a test
 * imitates a new scene load by resetting the manager and calling InitData again. Sources are
 * components on the host object, and time moves on only when a test runs the world. The first
 * toggle by the player is also recorded as a click, in memory and in the store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "board/Constant.h"
#include "data/AFData.h"
#include "data/ManagerLocalData.h"
#include "data/StoreFixture.h"
#include "services/ManagerAudio.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"

using Manager::ManagerAudio;
using Manager::ManagerLocalData;

namespace {

class AudioManagerTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // The manager, the audio engine and the constants are static, so each test resets them here;
    // otherwise pooled sources or a click flag could carry over from the test before.
    Engine::Audio::ResetState();
    Engine::Audio::ForceNoDevice(true);
    Engine::Resources::ResetState();
    Models::Constant::ResetState();
    Models::Constant::AFData = std::make_shared<Manager::AFData>();
    ManagerAudio::ResetState();
    world = std::make_unique<Engine::World>();
    world->DriveRealtime(&_clock);
    host = Engine::GameObject::Create("audio");
  }
  void TearDown() override {
    world.reset();
    ManagerAudio::ResetState();
    Models::Constant::ResetState();
    Engine::Audio::ResetState();
    Engine::Audio::ForceNoDevice(false);
    StoreFixture::TearDown();
  }
  // True only when a record is stored and its flag is set; a missing record reads as no click.
  bool StoredClick() {
    auto af = ManagerLocalData::GetTableData<Manager::AFData>("AF");
    return af && af->setting_sound;
  }
  // Counts the components themselves, in use or idle, as a check independent of the manager's own
  // counters.
  int SourcesOnHost() { return static_cast<int>(host->GetComponents<Engine::AudioSource>().size()); }

  std::unique_ptr<Engine::World> world;
  Engine::GameObject* host = nullptr;
};

TEST_F(AudioManagerTest, FirstRunWritesTheDefaultsWithoutCountingAClick) {
  ManagerAudio::InitData(host);
  EXPECT_EQ(ManagerLocalData::GetStringData("MUSIC_ON_OFF"), "on");
  EXPECT_EQ(ManagerLocalData::GetStringData("SOUND_ON_OFF"), "on");
  EXPECT_FLOAT_EQ(ManagerLocalData::GetFloatData("MUSIC_VOLUME"), 1.0f);
  EXPECT_FLOAT_EQ(ManagerLocalData::GetFloatData("SOUND_VOLUME"), 1.0f);
  EXPECT_FALSE(Models::Constant::AFData->setting_sound);
  EXPECT_FALSE(ManagerLocalData::HaveData("AF"));
}

TEST_F(AudioManagerTest, SwitchesPersistAndOnlyTheFirstToggleCountsAsAClick) {
  ManagerAudio::InitData(host);
  ManagerAudio::SetSoundOff();
  EXPECT_TRUE(Models::Constant::AFData->setting_sound);
  EXPECT_TRUE(StoredClick());
  // A later toggle leaves the stored record as it was.
  ManagerLocalData::ClearData("AF");
  // With the record cleared but the in-memory flag still set, any further write would make it
  // reappear.
  ManagerAudio::SetSoundOn(false);
  ManagerAudio::SetMusicOff();
  EXPECT_FALSE(ManagerLocalData::HaveData("AF"));

  // The next scene load reads the switches back.
  ManagerAudio::ResetState();
  // Music was left off, the opposite of the first-run default, so reading it back as off proves
  // that the stored value was used.
  ManagerAudio::InitData(host);
  EXPECT_TRUE(ManagerAudio::GetSoundEnabled());
  EXPECT_FALSE(ManagerAudio::GetMusicEnabled());
}

TEST_F(AudioManagerTest, VolumesAreClampedStoredAndReadBack) {
  ManagerAudio::InitData(host);
  struct Case {
    float in;
    float kept;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The first two cases sit inside and above the range, the third below it: 1.5 is kept as 1 and
  // -0.25 as 0. The last case leaves 0.3 behind for the NaN check.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{1.5f, 1.0f}, Case{-0.25f, 0.0f}, Case{0.3f, 0.3f}}) {
    ManagerAudio::SetSoundVolume(c.in);
    ManagerAudio::SetMusicVolume(c.in);
    EXPECT_FLOAT_EQ(ManagerAudio::GetSoundVolume(), c.kept) << c.in;
    EXPECT_FLOAT_EQ(ManagerLocalData::GetFloatData("SOUND_VOLUME"), c.kept) << c.in;
    EXPECT_FLOAT_EQ(ManagerLocalData::GetFloatData("MUSIC_VOLUME"), c.kept) << c.in;
  }
  {
    Engine::Log::Capture capture;
    // NaN fails every ordered comparison, so a plain clamp may let it through. It has to be logged
    // once and dropped, leaving the volume at 0.3.
    ManagerAudio::SetSoundVolume(nan);
    EXPECT_EQ(capture.Count("NaN"), 1);
  }
  EXPECT_FLOAT_EQ(ManagerAudio::GetSoundVolume(), 0.3f);

  // A stored volume out of range (a hand-edited or damaged store) is clamped on load.
  ManagerLocalData::SetFloatData("MUSIC_VOLUME", 7.0f);
  ManagerLocalData::SetFloatData("SOUND_VOLUME", -3.0f);
  ManagerAudio::ResetState();
  ManagerAudio::InitData(host);
  EXPECT_FLOAT_EQ(ManagerAudio::GetMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(ManagerAudio::GetSoundVolume(), 0.0f);
}

TEST_F(AudioManagerTest, AMissingClipGivesItsSourceBackToThePool) {
  ManagerAudio::InitData(host);
  Engine::Log::Capture capture;
  ManagerAudio::PlaySound("no_such_sound", 0.0f);
  EXPECT_EQ(ManagerAudio::UsedCount(), 0);
  // The failed play still created a source, which now waits idle for the next sound.
  EXPECT_EQ(ManagerAudio::UnusedCount(), 1);
  EXPECT_GE(capture.Count("no_such_sound"), 1);
  // The next sound reuses that source instead of adding one.
  ManagerAudio::PlaySound("ok", 0.0f);
  EXPECT_EQ(SourcesOnHost(), 1);
  EXPECT_EQ(ManagerAudio::UsedCount(), 1);
}

TEST_F(AudioManagerTest, EightFinishedSoundsKeepSevenSourcesIdle) {
  ManagerAudio::InitData(host);
  for (int i = 0; i < 8; ++i) ManagerAudio::PlaySound("ok", 0.0f);
  // No world time passes during the loop, so no sound can finish and hand its source to the next
  // one: eight plays need eight sources.
  EXPECT_EQ(ManagerAudio::UsedCount(), 8);
  world->RunFor(3.0);
  EXPECT_EQ(ManagerAudio::UsedCount(), 0);
  EXPECT_EQ(ManagerAudio::UnusedCount(), ManagerAudio::MaxUnusedSources);
  // The pool was full when the last source came back, so that one must be gone from the host too,
  // not merely dropped from the counters.
  EXPECT_EQ(SourcesOnHost(), ManagerAudio::MaxUnusedSources);
}

TEST_F(AudioManagerTest, SoundSwitchedOffTakesNoSourceAndNoHostLogs) {
  ManagerAudio::InitData(host);
  ManagerAudio::SetSoundOff();
  ManagerAudio::PlaySound("ok", 0.0f);
  EXPECT_EQ(SourcesOnHost(), 0);
  EXPECT_EQ(ManagerAudio::UsedCount(), 0);

  ManagerAudio::SetSoundOn(true);
  // Sound is on again here, so the missing host is the only reason left for playing nothing.
  ManagerAudio::InitData(nullptr);
  Engine::Log::Capture capture;
  ManagerAudio::PlaySound("ok", 0.0f);
  EXPECT_EQ(capture.Count("no host"), 1);
  EXPECT_EQ(ManagerAudio::UsedCount(), 0);
}

TEST_F(AudioManagerTest, MusicSwitchedOffStaysMutedUntilSwitchedOn) {
  ManagerAudio::InitData(host);
  ManagerAudio::SetMusicOff();
  ManagerLocalData::ClearData("AF");
  // SetMusicOff has already used up the first click. Clearing both the stored record and this flag
  // lets the later SetMusicOn count as a first click again.
  Models::Constant::AFData->setting_sound = false;
  // Playing while music is off still sets up the looping source, muted and not playing, so that
  // switching on can start it without another PlayMusic call.
  ManagerAudio::PlayMusic("bg", 0.0f);
  Engine::AudioSource* music = ManagerAudio::MusicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Loop());
  EXPECT_TRUE(music->Mute());
  EXPECT_FALSE(music->IsPlaying());
  ManagerAudio::SetMusicOn(false);
  EXPECT_FALSE(music->Mute());
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(StoredClick());
  // Music outlives its clip's length: it loops.
  world->RunFor(music->Clip()->Length() + 1.0);
  EXPECT_TRUE(music->IsPlaying());
  ManagerAudio::PauseBgm();
  EXPECT_FALSE(music->IsPlaying());
  ManagerAudio::ResumeBgm();
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, EveryClipTheGamePlaysExists) {
  for (std::string_view name : ManagerAudio::GameClipNames()) {
    auto clip = Engine::Audio::LoadClip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Length(), 0.0) << name;
  }
}

}  // namespace
