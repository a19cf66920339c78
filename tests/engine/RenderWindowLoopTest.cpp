#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

class QuitAfter : public Component {
 public:
  explicit QuitAfter(int frames) : _frames(frames) {}
  int updates = 0;
  bool quitNotified = false;

 protected:
  void Update() override {
    if (++updates == _frames) World::Get().RequestQuit();
  }
  void OnApplicationQuit() override { quitNotified = true; }

 private:
  int _frames;
};

// Runs on SDL's dummy video driver (ctest sets it), so no display is needed.
TEST(RenderWindowLoop, StepsDrawsOnlyChangedFramesAndQuitsWhenAsked) {
  Screen::ResetState();
  World world;
  ApplicationOptions options;
  options.width = 270;
  options.height = 480;
  Application app(options);
  if (!app.Open()) GTEST_SKIP() << "no video driver here";
  EXPECT_EQ(Screen::Width(), 270);
  EXPECT_EQ(Screen::Height(), 480);
  EXPECT_GE(Screen::Dpi(), 0.0f);  // the display's, or 0 when it does not say

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* box = GameObject::Create("box", canvas);
  box->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  auto* quitter = box->AddComponent<QuitAfter>(12);

  const std::string shot = TestUi::TempPath("window-loop.png");
  std::filesystem::remove(shot);
  app.RequestScreenshot(shot);
  EXPECT_EQ(app.Run(world), 0);

  EXPECT_EQ(quitter->updates, 12);
  EXPECT_EQ(app.StepsRun() >= 12, true);
  EXPECT_TRUE(quitter->quitNotified);
  // Nothing moved: the first frame was drawn and the unchanged ones were not (a window
  // system may ask for one more by exposing the window).
  EXPECT_GE(app.FramesDrawn(), 1);
  EXPECT_LE(app.FramesDrawn(), 2);
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove(shot);
  Screen::ResetState();
}

// At its 5th frame it sends the events a phone sends around a trip to the background,
// and a lost-textures reset; it quits at its 10th.
class GoesAway : public Component {
 public:
  std::vector<bool> pauses;
  int updates = 0;

 protected:
  void Update() override {
    if (++updates == 5) {
      for (Uint32 type : {Uint32{SDL_APP_WILLENTERBACKGROUND}, Uint32{SDL_APP_DIDENTERFOREGROUND},
                          Uint32{SDL_RENDER_DEVICE_RESET}}) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
      }
    }
    if (updates == 10) World::Get().RequestQuit();
  }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST(RenderWindowLoop, ResizesReachTheScreenBackgroundPausesOnceLostTexturesAreDrawnAgain) {
  Screen::ResetState();
  World world;
  ApplicationOptions options;
  options.width = 200;
  options.height = 300;
  options.fallbackDpi = 200.0f;
  Application app(options);
  if (!app.Open()) GTEST_SKIP() << "no video driver here";
  EXPECT_GT(Screen::Dpi(), 0.0f);  // the display's, or the fallback asked for
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* box = GameObject::Create("box", canvas);
  box->AddComponent<Image>()->SetColor({0, 1, 0, 1});
  auto* away = box->AddComponent<GoesAway>();
  // A resize reaches Screen (and so the canvas and Input) before the next frame.
  SDL_SetWindowSize(app.Window()->Window(), 240, 400);
  EXPECT_EQ(app.Run(world), 0);
  EXPECT_EQ(Screen::Width(), 240);
  EXPECT_EQ(Screen::Height(), 400);
  EXPECT_EQ(Screen::SafeArea().height, 400.0f);
  EXPECT_EQ(away->pauses, (std::vector<bool>{true, false}));
  // The first frame, and the same frame once more after the reset.
  EXPECT_GE(app.FramesDrawn(), 2);
  EXPECT_LE(app.FramesDrawn(), 3);
  Screen::ResetState();
}

}  // namespace
}  // namespace Engine
