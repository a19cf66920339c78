#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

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
  EXPECT_GT(Screen::Dpi(), 0.0f);  // the display's, or the fallback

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
  // Nothing moved: the first frame was drawn and the unchanged ones were not.
  EXPECT_EQ(app.FramesDrawn(), 1);
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove(shot);
  Screen::ResetState();
}

}  // namespace
}  // namespace Engine
