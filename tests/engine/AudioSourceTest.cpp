/*
 * Plays a generated half-second clip through AudioSource components and checks playing state,
 * position, volume and channel use while a manual clock moves the world forward. The tests run
 * once with an audio device and once without, and expect the same timing from both. SetUp goes
 * from audio and resource state to the world, the host object and the clip; the tests then call
 * Run to step frames between their checks. Audio and resource state is global, so it is reset both
 * before and after a test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cmath>
#include <memory>
#include <string>

#include "AudioFiles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/sys/Clock.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Runs with the dummy driver's device and with no device at all: timing must not differ.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Audio::ResetState();
    // The parameter is true for the run with a device, hence the negation. The assertion at the
    // end of SetUp confirms that the choice took hold.
    Audio::ForceNoDevice(!GetParam());
    Resources::ResetState();
    // The process id keeps test processes that run side by side out of each other's directory.
    _dir = fs::temp_directory_path() / ("slidestack-source-" + std::to_string(::getpid()));
    fs::create_directories(_dir / "sounds");
    // 11025 samples at 22050 Hz last exactly 0.5 s, the length behind the times expected below.
    AudioFiles::WriteWav(_dir / "sounds" / "half.wav", 22050, 11025);
    Resources::SetRoot(_dir.string());
    world = std::make_unique<World>();
    world->DriveRealtime(&clock);
    host = GameObject::Create("audio");
    clip = Audio::LoadClip("half");
    ASSERT_TRUE(clip);
    ASSERT_EQ(Audio::HasDevice(), GetParam());
  }
  void TearDown() override {
    // The world goes before the clip and the audio state that its sources use.
    world.reset();
    clip.reset();
    Audio::ResetState();
    Resources::ResetState();
    fs::remove_all(_dir);
  }
  AudioSource* NewSource() {
    auto* s = host->AddComponent<AudioSource>();
    // With play-on-awake off, a source stays silent until a test calls Play.
    s->SetPlayOnAwake(false);
    s->SetClip(clip);
    return s;
  }
  // Steps whole frames until `seconds` of unscaled time have passed.
  void Run(double seconds) { world->RunFor(seconds); }

  fs::path _dir;
  Sys::ManualRealtime clock;
  std::unique_ptr<World> world;
  GameObject* host = nullptr;
  AudioClipPtr clip;
};

TEST_P(AudioSourceTest, OneShotEndsAfterTheClipsRealLength) {
  auto* s = NewSource();
  EXPECT_FALSE(s->IsPlaying());
  const int freeBefore = Audio::FreeChannels();
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  Run(0.45);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Time(), 0.45, 0.02);
  // This makes 0.55 s in total, just past the 0.5 s clip.
  Run(0.1);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(Audio::FreeChannels(), freeBefore) << "the channel is given back once it ends";
}

TEST_P(AudioSourceTest, TimeScaleDoesNotStretchASound) {
  auto* s = NewSource();
  // Scaled time stands still from here, yet 0.6 s of unscaled time must still carry the clip past
  // its end.
  Time::SetTimeScale(0.0f);
  s->Play();
  Run(0.6);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_P(AudioSourceTest, LoopPlaysOnUntilStopped) {
  auto* s = NewSource();
  s->SetLoop(true);
  s->Play();
  // 1.8 s are three passes of 0.5 s and 0.3 s of a fourth.
  Run(1.8);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Time(), 0.3, 0.02) << "position within the current loop";
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_DOUBLE_EQ(s->Time(), 0.0);
}

TEST_P(AudioSourceTest, PauseHoldsThePositionAndPlayStartsOver) {
  auto* s = NewSource();
  s->Play();
  Run(0.2);
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(s->IsPaused());
  // Four clip lengths pass here, so a position that kept running would show clearly.
  Run(2.0);
  EXPECT_NEAR(s->Time(), 0.2, 0.02);
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  Run(0.2);
  EXPECT_TRUE(s->IsPlaying());
  Run(0.15);
  EXPECT_FALSE(s->IsPlaying()) << "0.2 + 0.35 s played: past the end";

  s->Play();
  Run(0.1);
  s->Pause();
  s->Play();
  // No frame runs between Play and this check, so the tolerance can be far tighter than elsewhere.
  EXPECT_NEAR(s->Time(), 0.0, 1e-9) << "Play restarts even from a pause";
  EXPECT_TRUE(s->IsPlaying());
}

TEST_P(AudioSourceTest, MutedSourceKeepsPlayingAndVolumeIsClamped) {
  auto* s = NewSource();
  s->SetMute(true);
  s->Play();
  Run(0.3);
  EXPECT_TRUE(s->IsPlaying());
  s->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
  s->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
  Log::Capture capture;
  s->SetVolume(0.4f);
  // NaN compares false with both limits, so it needs its own check: the old volume stays and one
  // message is logged.
  s->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(s->Volume(), 0.4f);
  EXPECT_EQ(capture.Count("NaN"), 1);
}

TEST_P(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  host->SetActive(false);
  auto* s = host->AddComponent<AudioSource>();
  s->SetClip(clip);
  EXPECT_FALSE(s->IsPlaying());
  host->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  host->SetActive(false);
  EXPECT_FALSE(s->IsPlaying()) << "a disabled source stops";
}

TEST_P(AudioSourceTest, NoClipMeansNothingPlays) {
  auto* s = host->AddComponent<AudioSource>();
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  s->SetClip(clip);
  s->Play();
  // A null clip counts as a change of clip too.
  s->SetClip(nullptr);
  EXPECT_FALSE(s->IsPlaying()) << "a new clip stops the old one";
}

TEST_P(AudioSourceTest, DestroyedSourceGivesItsChannelBack) {
  const int freeBefore = Audio::FreeChannels();
  auto* s = NewSource();
  s->SetLoop(true);
  s->Play();
  // Only the run with a device expects a channel to be taken.
  if (GetParam()) {
    EXPECT_EQ(Audio::FreeChannels(), freeBefore - 1);
  }
  // The Ref turns false once its component is gone, while the raw pointer could no longer be
  // tested.
  Ref<AudioSource> ref(s);
  Destroy(s);
  world->Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Audio::FreeChannels(), freeBefore);
}

TEST_P(AudioSourceTest, ARoutineCanWaitUntilTheSoundStops) {
  auto* s = NewSource();
  s->Play();
  bool done = false;
  double endedAt = -1.0;
  s->StartRoutine([&]() -> Task<> {
    co_await WaitUntil([&] { return !s->IsPlaying(); });
    endedAt = Time::UnscaledTime();
    done = true;
  });
  Run(0.4);
  EXPECT_FALSE(done);
  Run(0.2);
  ASSERT_TRUE(done);
  // The wait can end only on a frame, so the end may be seen slightly after 0.5 s.
  EXPECT_NEAR(endedAt, 0.5, 1.0 / 30);
}

INSTANTIATE_TEST_SUITE_P(DeviceAndSilent, AudioSourceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Device" : "NoDevice"; });

}  // namespace
