/*
 * Loads sound clips by name and plays them on mixer channels, both with an audio device open and
 * with none. With a device a clip carries decoded samples, and without one it has only its length,
 * so timing still works in silence. Tests use either the shipped assets or a temporary folder
 * filled with small generated files, chosen by moving the resource root. Audio and resource state
 * are global, so the fixture resets both before and after each test. Starting a clip returns a
 * voice that must be stopped to give its channel back, and a voice can be invalid.
 */
#include <gtest/gtest.h>

#include "AudioFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"

using Engine::Audio;
using Engine::AudioClip;
using Engine::Resources;
namespace fs = std::filesystem;

namespace {

using AudioFiles::WriteWav;

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::ResetState();
    Resources::ResetState();
    // The process id keeps test processes that run at the same time out of each other's folders.
    _dir = fs::temp_directory_path() / ("slidestack-audio-" + std::to_string(::getpid()));
    fs::create_directories(_dir / "sounds");
  }
  void TearDown() override {
    Audio::ResetState();
    Resources::ResetState();
    fs::remove_all(_dir);
  }
  // From here on clip names resolve to files under the temporary sounds folder, and the shipped
  // sounds are out of reach until the next reset.
  void UseTempRoot() { Resources::SetRoot(_dir.string()); }
  fs::path _dir;
};

// The music loops on a whole number of beats: 8 bars of 4 beats at 14700 samples.
constexpr double MusicLength = 470400.0 / 22050.0;

TEST_F(AudioClipTest, EveryGameSoundLoadsFromTheShippedAssets) {
  const char* names[] = {"bg",        "numChange",     "sound_ButtonDown", "newBest",         "newRecord",
                         "frozen",    "clear_1",       "clear_2",          "clear_3",         "clear_4",
                         "clear_5",   "clear_6",       "wind",             "userMove",        "toStone",
                         "thunder",   "ok",            "game_over",        "gameOver",        "effectGood",
                         "effectGreat", "effectExcellent", "effectAmazing", "effectPerfect", "countDown",
                         "blockUp"};
  // The device has to be open before loading, because clips loaded without one have no samples.
  ASSERT_TRUE(Audio::EnsureDevice()) << "the dummy driver opens a device";
  Engine::Log::Capture capture;
  for (const char* name : names) {
    auto clip = Audio::LoadClip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_NE(clip->Chunk(), nullptr) << name;
    EXPECT_GT(clip->Length(), 0.03) << name;
    // The music is about 21.3 s long, hence its own limit. Every other sound must stay under 2 s.
    EXPECT_LT(clip->Length(), name == std::string("bg") ? 30.0 : 2.0) << name;
  }
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_DOUBLE_EQ(Audio::LoadClip("bg")->Length(), MusicLength) << "decoded sample-exact: the loop has no seam";
  // The same pointer comes back both times, so a repeated load does not decode the file again.
  EXPECT_EQ(Audio::LoadClip("bg"), Audio::LoadClip("bg")) << "cached";
}

TEST_F(AudioClipTest, MusicLoopJoinsWithoutAJump) {
  ASSERT_TRUE(Audio::EnsureDevice());
  auto music = Audio::LoadClip("bg");
  ASSERT_TRUE(music && music->Chunk());
  // The mixer holds 16-bit stereo; take the left channel.
  const auto* samples = reinterpret_cast<const std::int16_t*>(music->Chunk()->abuf);
  // The buffer length is in bytes, and one stereo frame of 16-bit samples takes 2 × 2 = 4 of them.
  const std::size_t frames = music->Chunk()->alen / 4;
  // Also guards the division by frames - 1 and the access to the last frame below.
  ASSERT_GT(frames, 1000u);
  double sum = 0;
  // Adds up the jumps between neighbouring left samples. Their mean is the yardstick for the seam,
  // so the test does not depend on how loud the music is.
  for (std::size_t i = 1; i < frames; ++i) sum += std::abs(samples[2 * i] - samples[2 * (i - 1)]);
  const double meanStep = sum / static_cast<double>(frames - 1);
  const int seam = std::abs(samples[0] - samples[2 * (frames - 1)]);
  EXPECT_LT(seam, 2 * meanStep) << "the step from the last sample back to the first is an ordinary one";
}

TEST_F(AudioClipTest, WithoutADeviceAClipStillHasItsRealLength) {
  // Stays in force until the audio state is reset, which the end of this test relies on.
  Audio::ForceNoDevice(true);
  EXPECT_FALSE(Audio::EnsureDevice());
  auto music = Audio::LoadClip("bg");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->Chunk(), nullptr);
  EXPECT_DOUBLE_EQ(music->Length(), MusicLength) << "read from the Ogg headers";

  UseTempRoot();
  // 5512 samples at 11025 per second last 0.49995 s, which is inside the tolerance of 0.0001
  // around 0.5.
  WriteWav(_dir / "sounds" / "beep.wav", 11025, 5512);
  auto beep = Audio::LoadClip("beep");
  ASSERT_TRUE(beep);
  EXPECT_NEAR(beep->Length(), 0.5, 1e-4);
  EXPECT_FALSE(Audio::Start(*beep, false, 1.0f).Valid()) << "nothing to play on";

  Audio::ResetState();
  EXPECT_TRUE(Audio::EnsureDevice()) << "back to first use: the device opens again";
}

TEST_F(AudioClipTest, WavLengthMatchesWithTheDeviceOpen) {
  UseTempRoot();
  // 22050 / 4 is an integer division giving 5512 samples, a hair under 0.25 s. The tolerance is
  // wider than in the test without a device.
  WriteWav(_dir / "sounds" / "beep.wav", 22050, 22050 / 4);
  ASSERT_TRUE(Audio::EnsureDevice());
  auto beep = Audio::LoadClip("beep");
  ASSERT_TRUE(beep);
  EXPECT_NEAR(beep->Length(), 0.25, 0.002);
}

TEST_F(AudioClipTest, MissingOrBrokenClipsAreLoggedOnceAndAbsent) {
  UseTempRoot();
  { std::ofstream(_dir / "sounds" / "broken.ogg") << "OggS not really"; }
  // Loading takes a different route with and without a device, so both have to reject the files
  // and log each name once over three tries.
  for (bool device : {true, false}) {
    Audio::ForceNoDevice(!device);
    // Needed in each pass, because the reset at the end of the loop also drops the root.
    Resources::SetRoot(_dir.string());
    Engine::Log::Capture capture;
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(Audio::LoadClip("nothing_here"));
      EXPECT_FALSE(Audio::LoadClip("broken"));
    }
    EXPECT_EQ(capture.Count("nothing_here"), 1) << "device " << device;
    EXPECT_EQ(capture.Count("broken"), 1) << "device " << device;
    Resources::ResetState();
  }
}

TEST_F(AudioClipTest, UnsafeClipPathsAreRefused) {
  Engine::Log::Capture capture;
  EXPECT_FALSE(Audio::LoadClip("../../etc/passwd"));
  EXPECT_FALSE(Audio::LoadClip(""));
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(AudioClipTest, VoicesHoldTheirChannelUntilStoppedAndGoStaleOnReset) {
  ASSERT_TRUE(Audio::EnsureDevice());
  auto clip = Audio::LoadClip("numChange");
  ASSERT_TRUE(clip);
  // Counts are compared with this starting value, so the test does not depend on how many channels
  // the mixer has.
  const int free = Audio::FreeChannels();
  auto a = Audio::Start(*clip, true, 0.5f);
  auto b = Audio::Start(*clip, false, 1.0f);
  ASSERT_TRUE(a.Valid());
  ASSERT_TRUE(b.Valid());
  EXPECT_NE(a.channel, b.channel);
  EXPECT_EQ(Audio::FreeChannels(), free - 2);
  Audio::Stop(a);
  // The second stop of the same voice must change nothing, or the count would show a channel that
  // is still held by the other voice.
  Audio::Stop(a);
  EXPECT_EQ(Audio::FreeChannels(), free - 1) << "stopping twice frees once";

  Audio::ResetState();
  EXPECT_EQ(Audio::FreeChannels(), free);
  // After the reset all channels are free, so the new voice can land on one that an old voice
  // still names.
  auto c = Audio::Start(*clip, true, 1.0f);
  ASSERT_TRUE(c.Valid());
  Audio::Stop(b);  // stale: it must not halt the newer voice on the same channel
  EXPECT_EQ(Audio::FreeChannels(), free - 1);
  Audio::Stop(c);
}

TEST_F(AudioClipTest, RunningOutOfChannelsPlaysSilently) {
  ASSERT_TRUE(Audio::EnsureDevice());
  auto clip = Audio::LoadClip("ok");
  ASSERT_TRUE(clip);
  // Looping voices at volume 0 fill the channels without a sound and do not end by themselves.
  std::vector<Engine::Voice> voices;
  while (Audio::FreeChannels() > 0) voices.push_back(Audio::Start(*clip, true, 0.0f));
  // With no channel left, the start gives back an invalid voice and does not take a channel from a
  // playing one.
  EXPECT_FALSE(Audio::Start(*clip, false, 1.0f).Valid());
  for (auto v : voices) Audio::Stop(v);
}

}  // namespace
