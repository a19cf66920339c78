// A rewarded ad asked for by the game (ManagerAd::PlayRewardAd) ends in its one outcome on the
// game screen: a reward acts, a skipped or missing video settles the board unchanged, and
// input always reopens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFixture.h"
#include "board/Blocks.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "support/FakeSdkClients.h"
#include "platform/api/RewardVideoAd.h"
#include "platform/api/SdkProxy.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/ManagerAd.h"
#include "platform/utils/SdkProxyController.h"

namespace E2E {
namespace {

using MyApp::Api::EventArgs;
using MyApp::Api::EventSource;
using MyApp::Utils::AdsController;

// Row 0 full but for the last cell; row 1 holds a block of four above full cells.
const BlockRecords B421Board = {{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {4, 3, 8, 0, 0, 0}, {2, 4, 12, 0, 0, 0}};

class AppInfoClient : public PlatformTest::FakeSdkClient {
 public:
  bool demo = true;
  std::string GetAppInfo(const std::string& k, const std::string& defVal) override {
    return k == "demoAd" ? (demo ? "y" : "n") : defVal;
  }
};

class RewardFlowTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    UseSdkClient(client);
  }
  // The game on the B421 board with the platform's controllers beside it.
  AdsController& StartWithAds() {
    SaveBoard(B421Board);
    Start();
    Engine::GameObject* go = Game().World().CreateObject("Platform");
    go->AddComponent<MyApp::Utils::SdkProxyController>();
    auto* ads = go->AddComponent<AdsController>();
    Frames(1);
    return *ads;
  }
  // What the prop buttons do: close input, then ask for the video.
  static void AskForVideo(int kind) {
    Models::Player::SetUserCanMove(false);
    Manager::ManagerAd::PlayRewardAd(kind);
  }
  std::shared_ptr<AppInfoClient> client = std::make_shared<AppInfoClient>();
};

TEST_F(RewardFlowTest, ARewardedB421VideoBreaksTheBlockOfFour) {
  StartWithAds();
  AskForVideo(2);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_TRUE(Status().b421_Use);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*Models::Blocks::GetBlockDataByIndex(8 + i))[0], 1) << Picture();
  ExpectViewsMatchModel();
}

TEST_F(RewardFlowTest, ASkippedVideoSettlesTheBoardUnchangedAndReopensInput) {
  client->demo = false;
  AdsController& ads = StartWithAds();
  auto video = std::make_shared<PlatformTest::FakeRewardVideoClient>();
  ads.InitRewardedVideo(std::make_unique<MyApp::Api::RewardVideoAd>(video, ""));
  const std::string before = Picture();
  AskForVideo(3);
  video->Close();
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Picture(), before);
  EXPECT_FALSE(Status().DWAD_USE);
  // A late reward for the closed show changes nothing.
  video->Reward();
  RunFor(2.0);
  EXPECT_EQ(Picture(), before);
}

TEST_F(RewardFlowTest, WithoutAnAdsControllerEveryKindFailsAndInputReopens) {
  SaveBoard(B421Board);
  Start();
  const std::string before = Picture();
  for (int kind : {2, 3, 9}) {
    AskForVideo(kind);
    ASSERT_TRUE(StepUntilInput()) << kind;
    EXPECT_EQ(Picture(), before) << kind;
  }
  EXPECT_FALSE(Status().b421_Use);
}

}  // namespace
}  // namespace E2E
