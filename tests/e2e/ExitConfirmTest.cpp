// Escape in the game asks the platform SDK first: only a confirmation quits.
#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"
#include "engine/input/Input.h"
#include "support/FakeSdkClients.h"
#include "platform/api/SdkProxy.h"
#include "platform/utils/SdkProxyController.h"

namespace E2E {
namespace {

class ExitClient : public PlatformTest::FakeSdkClient {
 public:
  // Raised with this client as sender and empty arguments, the way the player's refusal would
  // reach whoever listens.
  void Cancel() { _onExitCancel.Raise(this, MyApp::Api::EventArgs::Empty); }
};

class ExitConfirmTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The base set-up only makes the store directory, so the client is in place before Start opens
    // the game.
    UseSdkClient(client);
  }
  void PressBack() {
    // Down and up fall in separate frames, so the key is seen held for one whole frame before it
    // is let go.
    Engine::Input::InjectBackKey(true);
    Frames(1);
    Engine::Input::InjectBackKey(false);
    Frames(2);
  }
  std::shared_ptr<ExitClient> client = std::make_shared<ExitClient>();
};

TEST_F(ExitConfirmTest, EscapeQuitsOnlyAfterTheSdkConfirms) {
  Start("3");
  Engine::World& world = Game().World();
  world.CreateObject("sdk")->AddComponent<MyApp::Utils::SdkProxyController>();
  Frames(1);

  PressBack();
  EXPECT_EQ(client->calls.back(), "Exit");
  EXPECT_FALSE(world.QuitRequested());
  client->Cancel();
  // Half a second outlasts the 0.1 s handover checked below, so a quit wrongly queued by the
  // cancel would show by now.
  RunFor(0.5);
  EXPECT_FALSE(world.QuitRequested()) << "cancelled: the round goes on";

  PressBack();
  client->RaiseExitConfirm();
  Frames(1);
  EXPECT_FALSE(world.QuitRequested()) << "handed over 0.1 s of real time later";
  RunFor(0.2);
  EXPECT_TRUE(world.QuitRequested());
}

}  // namespace
}  // namespace E2E
