/*
 * Feeds touches, mouse actions and the back key into Input, through its Inject functions or as SDL
 * events, and checks what a frame then reports. Input holds events back until BeginFrame publishes
 * them, so the tests follow the order inject, start a frame, check. Further tests cover the
 * mapping from SDL positions, finger ids and buttons to the engine's own, the language and size
 * rules of Screen, and a world that publishes input before its components update. Input and Screen
 * keep global state, which the tests reset.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"

using Engine::Input;
using Engine::Screen;
using Engine::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::ResetState();
    Screen::ResetState();
    // SDL counts y from the top and Input from the bottom, so the y values expected in the SDL
    // tests depend on this height of 800.
    Screen::SetSize(400, 800);
  }
  void TearDown() override {
    Input::ResetState();
    Screen::ResetState();
  }
  static void Frame() { Input::BeginFrame(); }
  // Looks a touch up by finger id, because its index can change as other touches come and go.
  // ADD_FAILURE does not stop the test, so a value still has to be returned.
  static TouchPhase PhaseOf(int fingerId) {
    for (const auto& t : Input::Touches()) {
      if (t.fingerId == fingerId) return t.phase;
    }
    ADD_FAILURE() << "finger " << fingerId << " not reported";
    return TouchPhase::Canceled;
  }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesAcrossFrames) {
  Input::InjectTouchDown(3, 10, 20);
  EXPECT_EQ(Input::TouchCount(), 0) << "nothing is published before the frame starts";
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  // From (10, 20) by way of (15, 18) to (16, 30): the x steps 5 + 1 give 6, and the y steps -2 +
  // 12 give 10.
  Input::InjectTouchMove(3, 15, 18);
  Input::InjectTouchMove(3, 16, 30);
  Frame();
  auto t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(t.x, 16);
  EXPECT_FLOAT_EQ(t.y, 30);
  EXPECT_FLOAT_EQ(t.deltaX, 6) << "deltas add up over the frame";
  EXPECT_FLOAT_EQ(t.deltaY, 10);

  // No event came in, so the finger is still reported, at rest and with its delta cleared.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaX, 0);

  Input::InjectTouchUp(3, 16, 30);
  // An ended touch stays visible for this one frame, so that a reader can react to it.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillShowBothEdges) {
  // Press and release are both queued before one frame. If they were applied together, the press
  // would never be seen, so the release has to wait for the next frame.
  Input::InjectTouchDown(0, 5, 5);
  Input::InjectTouchUp(0, 7, 5);
  Input::InjectMouseButton(0, true);
  Input::InjectMouseButton(0, false);
  Input::InjectBackKey(true);
  Input::InjectBackKey(false);

  Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // In the press frame the button reads as held; in the release frame it no longer does.
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_FALSE(Input::GetBackKeyUp());

  Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
  // The release brings its own position, which shows only in the second frame.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).x, 7);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetBackKeyUp());
  EXPECT_FALSE(Input::GetBackKey());

  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetBackKeyUp());
}

TEST_F(InputTest, NewPressOfAFingerThatEndedThisFrameWaitsOneFrame) {
  Input::InjectTouchDown(0, 1, 1);
  Frame();
  Input::InjectTouchUp(0, 1, 1);
  // Finger 0 can report one phase per frame, and this frame already belongs to its end. The new
  // press and the move behind it stay queued, and the touch then begins at 10 rather than 9.
  Input::InjectTouchDown(0, 9, 9);
  Input::InjectTouchMove(0, 10, 10);
  Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
  Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).x, 10) << "the move queued behind the press follows it";
}

TEST_F(InputTest, CanceledTouchIsReportedOnceThenDropped) {
  Input::InjectTouchDown(1, 1, 1);
  Frame();
  Input::InjectTouchCancel(1);
  Frame();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MultiTouchOffTracksOnlyTheFirstFingerUntilTheOthersLift) {
  // Set before the presses, so the second finger is refused from the start.
  Input::SetMultiTouchEnabled(false);
  Input::InjectTouchDown(0, 1, 1);
  Input::InjectTouchDown(1, 2, 2);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

  // The first finger lifts while the second is still down: the second stays ignored.
  Input::InjectTouchUp(0, 1, 1);
  Input::InjectTouchMove(1, 3, 3);
  // The first of these frames reports the end of finger 0. The second would show finger 1 if it
  // had been promoted.
  Frame();
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // With finger 1 lifted no finger is down, so the next press is accepted, even within the same
  // frame.
  Input::InjectTouchUp(1, 3, 3);
  Input::InjectTouchDown(2, 4, 4);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, SwitchingMultiTouchOffKeepsOnlyTheFirstHeldFinger) {
  Input::InjectTouchDown(4, 1, 1);
  Input::InjectTouchDown(5, 2, 2);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The switch drops finger 5 at once, without waiting for a frame.
  Input::SetMultiTouchEnabled(false);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  // Events of the dropped finger must neither bring it back nor disturb finger 4, which stays at
  // rest.
  Input::InjectTouchMove(5, 9, 9);
  Input::InjectTouchUp(5, 9, 9);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, AllSevenMouseButtonsAreTrackedAndOthersRefused) {
  for (int b = 0; b < Input::MouseButtonCount; ++b) Input::InjectMouseButton(b, true);
  Engine::Log::Capture capture;
  // 7 and -1 lie just outside the range at either end. Each is refused with a message, and reading
  // them later answers false.
  Input::InjectMouseButton(7, true);
  Input::InjectMouseButton(-1, true);
  EXPECT_EQ(capture.Count("mouse button"), 2);
  Frame();
  for (int b = 0; b < Input::MouseButtonCount; ++b) {
    EXPECT_TRUE(Input::GetMouseButtonDown(b)) << b;
    EXPECT_TRUE(Input::GetMouseButton(b)) << b;
  }
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(6)) << "held stays until released";
  EXPECT_FALSE(Input::GetMouseButtonDown(6));
}

TEST_F(InputTest, MouseInsideScreen) {
  // The left and bottom edges belong to the screen, the right and top ones do not: x = 0 is
  // inside, 399.5 still is, and 400 is out.
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {{0, 0, true},     {399.5f, 799.5f, true}, {400, 10, false},
               {10, 800, false}, {-0.5f, 10, false},     {10, -1, false}};
  for (const auto& c : cases) {
    Input::InjectMousePosition(c.x, c.y);
    Frame();
    EXPECT_EQ(Input::MouseInsideScreen(), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(InputTest, BadTouchIndexLogsOnceAndAnswersADefaultTouch) {
  Engine::Log::Capture capture;
  // The indices run from -2 to 2, and none is valid while there are no touches. Five bad reads
  // must produce a single message, so a faulty loop cannot flood the log.
  for (int i = 0; i < 5; ++i) {
    const auto t = Input::GetTouch(i - 2);
    EXPECT_EQ(t.fingerId, 0);
  }
  EXPECT_EQ(capture.Count("touch index"), 1);
}

// Builds an SDL button event in window pixels, y down. The default 0 in which stands for an
// ordinary mouse; a test passes SDL_TOUCH_MOUSEID to imitate an event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

TEST_F(InputTest, MouseDragFromSdlActsAsAFingerWithYUp) {
  ASSERT_TRUE(Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)));
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  auto t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  // A mouse pixel is taken at its centre: 10 becomes 10.5, and 20 from the top becomes 800 - 20.5
  // = 779.5 from the bottom.
  EXPECT_FLOAT_EQ(t.x, 10.5f);
  EXPECT_FLOAT_EQ(t.y, 800 - 20.5f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::MouseY(), 800 - 20.5f);

  Input::HandleEvent(MouseMotion(30, 20));
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // The half-pixel offset cancels out: 30.5 - 10.5 = 20.
  EXPECT_FLOAT_EQ(t.deltaX, 20);

  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // Moving without a button held is the mouse only.
  Input::HandleEvent(MouseMotion(50, 50));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SdlButtonsMapToGameButtonsAndOnlyTheLeftOneIsAFinger) {
  // SDL counts left, middle, right, while here right is 1 and middle is 2. Subtracting one from
  // the SDL number would therefore swap the two.
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1));
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 1, 1));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButton(2));
  EXPECT_TRUE(Input::GetMouseButton(4));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 0);

  // Releases the buttons still held from the first half.
  Input::ResetState();
  Input::SetMouseActsAsFinger(false);
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndTheirMouseEchoIsIgnored) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  // SDL finger ids can be any large number; Input hands out the lowest free small id instead.
  down.tfinger.fingerId = 123456789;
  // SDL gives finger positions as fractions from the top left: 0.25 * 400 = 100 across, and 800 -
  // 0.75 * 800 = 200 from the bottom.
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.75f;
  Input::HandleEvent(down);
  SDL_Event second = down;
  second.tfinger.fingerId = 987654321;
  Input::HandleEvent(second);
  // SDL also sends a touch as a mouse event carrying this id. Without the check on it, one tap
  // would count as a finger and as a click.
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 600, SDL_TOUCH_MOUSEID));
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).x, 100);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).y, 200);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the mouse echo of a touch is not a click";

  SDL_Event up = down;
  up.type = SDL_FINGERUP;
  Input::HandleEvent(up);
  Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
  // This frame drops the ended touch and frees id 0, while finger 1 still holds its own.
  Frame();
  Input::HandleEvent(down);  // the same SDL finger again takes the free id 0
  Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
}

TEST_F(InputTest, EscapeAndAndroidBackAreTheBackKey) {
  // Each round ends with the key released, so the second key starts from a clean state.
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_Event d = e;
    d.type = SDL_KEYDOWN;
    ASSERT_TRUE(Input::HandleEvent(d));
    Frame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    Input::HandleEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetBackKeyUp());
  }
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  other.key.keysym.sym = SDLK_a;
  // False tells the caller that Input had no use for the event.
  EXPECT_FALSE(Input::HandleEvent(other));
}

TEST(ScreenTest, LanguageFromLocale) {
  // Script or region picks the kind of Chinese, and a bare "zh" leaves it open. Both separators
  // are accepted, and a suffix such as ".UTF-8" does not matter.
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {{"zh_CN.UTF-8", "ChineseSimplified"}, {"zh-Hans-CN", "ChineseSimplified"},
               {"zh_TW", "ChineseTraditional"},     {"zh-Hant", "ChineseTraditional"},
               {"zh", "Chinese"},                   {"en_US.UTF-8", "English"},
               {"ja", "Japanese"},                  {"C", "Unknown"},
               {"", "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(Screen::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(ScreenTest, RefusesBadSizesAndDefaultsSafeAreaToTheWholeScreen) {
  Screen::ResetState();
  Engine::Log::Capture capture;
  Screen::SetSize(720, 1280);
  // One bad side refuses the whole size, so 720 by 1280 stays in force.
  Screen::SetSize(0, 100);
  EXPECT_EQ(Screen::Width(), 720);
  EXPECT_EQ(capture.Count("refused size"), 1);
  const auto area = Screen::SafeArea();
  EXPECT_FLOAT_EQ(area.width, 720);
  EXPECT_FLOAT_EQ(area.height, 1280);
  Screen::SetDpi(-3);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 0) << "no density reads as unknown";
  Screen::ResetState();
}

}  // namespace

namespace {

TEST(InputWorldTest, AttachedWorldPublishesInputBeforeUpdates) {
  Input::ResetState();
  Engine::World world;
  Input::AttachTo(world);
  // Counts the updates that see a fresh press. If input were published after the updates, the
  // first step would still read 0.
  struct Reader : Engine::Component {
    int seenDown = 0;
    void Update() override { seenDown += Input::GetBackKeyDown() ? 1 : 0; }
  };
  auto* reader = Engine::GameObject::Create("reader")->AddComponent<Reader>();
  Input::InjectBackKey(true);
  world.Step();
  EXPECT_EQ(reader->seenDown, 1);
  // The key is still held, but the press itself is a frame old.
  world.Step();
  EXPECT_EQ(reader->seenDown, 1) << "pressed is true for one frame only";
  Input::ResetState();
}

}  // namespace
