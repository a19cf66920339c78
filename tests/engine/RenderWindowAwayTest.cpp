// The desktop window's manners: away (minimised, out of focus) the world stands still and held
// input is let go; a remembered place is fitted to the displays there are now.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

void Push(Uint8 windowEvent, Uint32 windowId) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = windowEvent;
  e.window.windowID = windowId;
  SDL_PushEvent(&e);
}

// Holds a finger from its 3rd frame; at its 5th the window loses the focus.
class LosesFocus : public Component {
 public:
  explicit LosesFocus(Uint32 windowId) : _windowId(windowId) {}
  std::vector<bool> pauses;
  std::vector<TouchPhase> phases;  // of finger 4, every frame it is reported
  int updates = 0;

 protected:
  void Update() override {
    for (const Touch& t : Input::Touches()) {
      if (t.fingerId == 4) phases.push_back(t.phase);
    }
    ++updates;
    if (updates == 3) Input::InjectTouchDown(4, 50.0f, 50.0f);
    if (updates == 5) Push(SDL_WINDOWEVENT_FOCUS_LOST, _windowId);
  }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

 private:
  Uint32 _windowId;
};

TEST(RenderWindowAway, OutOfFocusNoStepRunsHeldTouchesAreCancelledAndTheWayBackResumes) {
  Screen::ResetState();
  Input::ResetState();
  World world;
  ApplicationOptions options;
  options.width = 200;
  options.height = 300;
  options.runSeconds = 0.5;
  Application app(options);
  if (!app.Open()) GTEST_SKIP() << "no video driver here";
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto* probe = canvas->AddComponent<LosesFocus>(app.Window()->WindowId());

  app.Run(world);
  EXPECT_TRUE(app.Away());
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
  // The step that lost the focus may share its loop with one more; out of focus, none runs.
  EXPECT_LE(probe->updates, 7) << "steps ran while the window was out of focus";
  const double timeAway = Time::UnscaledTime();

  // A second lost focus changes nothing; the focus back resumes once.
  Push(SDL_WINDOWEVENT_FOCUS_LOST, app.Window()->WindowId());
  Push(SDL_WINDOWEVENT_FOCUS_GAINED, app.Window()->WindowId());
  app.Run(world);
  EXPECT_FALSE(app.Away());
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  EXPECT_GT(probe->updates, 10);
  // The time away was not made up: game time went on from where it stood.
  EXPECT_LT(Time::UnscaledTime() - timeAway, 0.75);
  // The finger held when the focus went ended as a cancel, and no longer counts as held.
  ASSERT_FALSE(probe->phases.empty());
  EXPECT_EQ(probe->phases.back(), TouchPhase::Canceled);
  EXPECT_EQ(Input::TouchCount(), 0);
  Input::ResetState();
  Screen::ResetState();
}

TEST(RenderWindowAway, MinimisedAndFocusLostAreOneAwayUntilBothAreOver) {
  Screen::ResetState();
  World world;
  ApplicationOptions options;
  options.width = 200;
  options.height = 300;
  options.runSeconds = 0.3;
  Application app(options);
  if (!app.Open()) GTEST_SKIP() << "no video driver here";
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const Uint32 id = app.Window()->WindowId();
  Push(SDL_WINDOWEVENT_MINIMIZED, id);
  Push(SDL_WINDOWEVENT_FOCUS_LOST, id);
  Push(SDL_WINDOWEVENT_RESTORED, id);
  app.Run(world);
  EXPECT_TRUE(app.Away()) << "restored but still out of focus";
  Push(SDL_WINDOWEVENT_FOCUS_GAINED, id);
  app.Run(world);
  EXPECT_FALSE(app.Away());
  Screen::ResetState();
}

void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

TEST(RenderWindowAway, F11FillsTheDisplayAndBackTheWindowStandsWhereItWas) {
  Screen::ResetState();
  World world;
  ApplicationOptions options;
  options.place = WindowPlace{30, 40, 300, 500, false};
  options.runSeconds = 0.1;
  Application app(options);
  if (!app.Open()) GTEST_SKIP() << "no video driver here";
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  const WindowPlace windowed = app.Place();
  EXPECT_EQ(windowed.width, 300);
  EXPECT_EQ(windowed.height, 500);
  EXPECT_FALSE(windowed.fullscreen);
  PushKey(SDLK_F11);
  app.Run(world);
  if (!app.IsFullscreen()) GTEST_SKIP() << "this video driver has no full screen";
  WindowPlace full = windowed;
  full.fullscreen = true;
  EXPECT_EQ(app.Place(), full) << "full screen remembers the window it came from";
  EXPECT_EQ(Input::GetBackKey(), false) << "F11 is not the back key";
  PushKey(SDLK_F11);
  app.Run(world);
  EXPECT_FALSE(app.IsFullscreen());
  EXPECT_EQ(app.Place(), windowed);
  Screen::ResetState();
}

TEST(RenderWindowAway, ARememberedPlaceIsFittedToTheDisplaysThereAreNow) {
  const std::vector<PixelRect> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    WindowPlace saved;
    std::vector<PixelRect> displays;
    WindowPlace expected;
  };
  const Case cases[] = {
      {"inside the first display: unchanged", {100, 50, 540, 960, false}, two, {100, 50, 540, 960, false}},
      {"mostly on the second display: kept there", {2000, 10, 540, 960, true}, two, {2000, 10, 540, 960, true}},
      {"hanging off the right edge: moved in", {3000, 100, 540, 960, false}, two, {2660, 64, 540, 960, false}},
      {"on a display since unplugged: the first display", {5000, 0, 540, 960, false}, two, {1380, 0, 540, 960, false}},
      {"taller than its display: shrunk to it", {10, 10, 600, 1500, false}, two, {10, 0, 600, 1040, false}},
      {"smaller than the game's smallest: grown", {10, 10, 100, 100, false}, two, {10, 10, 270, 480, false}},
      {"above the top: moved down", {100, -400, 540, 960, false}, two, {100, 0, 540, 960, false}},
      {"no display known: only the size", {-9000, 9000, 100, 100, false}, {}, {-9000, 9000, 270, 480, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitWindowPlace(c.saved, c.displays), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace Engine
