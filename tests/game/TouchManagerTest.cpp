#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsFixture.h"

using namespace Engine;
using Trel::TouchFinger;
using Trel::TouchManager;

namespace {

class TouchManagerTest : public GameViewsTest::ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    box = GameObject::Create("box", canvas);
    box->SetSize({200, 100});
    box->AddComponent<Image>();
    touchable = box->AddComponent<Trel::Touchable>();
    Record(TouchManager::OnTouchDown(), "down");
    Record(TouchManager::OnTouchMove(), "move");
    Record(TouchManager::OnTouchUp(), "up");
    Record(TouchManager::OnTouchTap(), "tap");
    Record(TouchManager::OnTouchSwipe(), "swipe");
  }
  void Record(TouchManager::FingerEvent& event, std::string name) {
    event.Subscribe([this, name](TouchFinger& f) {
      events.push_back(name + std::to_string(f.index));
      last = f;
    });
  }
  int CountOf(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name ? 1 : 0;
    return n;
  }
  // A press at the box centre held `frames` frames, moved by `distance` pixels to the right
  // halfway, then released.
  void Gesture(int finger, int frames, float distancePixels) {
    Press(finger, {0, 0});
    Frames(frames / 2);
    Move(finger, {distancePixels / PixelsPerUnit, 0});
    Frames(frames - frames / 2);
    Release(finger, {distancePixels / PixelsPerUnit, 0});
    Frames(3);  // the release frame, the pass that reports it, the pass that retires the finger
  }

  GameObject* box = nullptr;
  Trel::Touchable* touchable = nullptr;
  std::vector<std::string> events;
  TouchFinger last;
};

TEST_F(TouchManagerTest, TapHitsTheTouchableAndCountsASeries) {
  Gesture(3, 10, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"down3", "up3", "tap3"}));
  EXPECT_EQ(last.touchable.Get(), touchable);
  EXPECT_EQ(last.tapCount, 1);
  // Released this long ago the finger is inactive, reused on the next press.
  EXPECT_TRUE(TouchManager::GetState().Fingers.empty());
  ASSERT_EQ(TouchManager::GetState().InactiveFingers.size(), 1u);

  events.clear();
  Gesture(3, 10, 0);  // the gap since the release is a few frames: a series
  EXPECT_EQ(CountOf("tap3"), 1);
  EXPECT_EQ(last.tapCount, 2);

  Frames(40);  // a gap longer than the tap threshold ends the series
  Gesture(3, 10, 0);
  EXPECT_EQ(last.tapCount, 1);
}

struct ThresholdCase {
  const char* name;
  float dpi;
  int frames;
  float pixels;
  bool tap;
  bool swipe;
};

TEST_F(TouchManagerTest, TapSwipeAndLongPressThresholds) {
  const ThresholdCase cases[] = {
      {"short still press", 0, 10, 0, true, false},
      {"just under the swipe distance", 0, 10, 49, true, false},
      {"just over the swipe distance", 0, 10, 51, false, true},
      {"dense screen halves the distance", 800, 10, 99, true, false},
      {"dense screen, over", 800, 10, 101, false, true},
      {"long still press", 0, 40, 0, false, false},
      {"long moving press", 0, 40, 200, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TouchManager::ResetState();
    Record(TouchManager::OnTouchTap(), "tap");
    Record(TouchManager::OnTouchSwipe(), "swipe");
    Record(TouchManager::OnTouchUp(), "up");
    Screen::SetDpi(c.dpi);
    events.clear();
    Gesture(1, c.frames, c.pixels);
    EXPECT_EQ(CountOf("up1"), 1);
    EXPECT_EQ(CountOf("tap1"), c.tap ? 1 : 0);
    EXPECT_EQ(CountOf("swipe1"), c.swipe ? 1 : 0);
    EXPECT_EQ(last.tapCount, c.tap ? 1 : 0);
  }
}

TEST_F(TouchManagerTest, MovesAreReportedAndDragDeltaIsInLocalUnitsWhileTheTargetFollows) {
  Press(0, {0, 0});
  Frames(2);
  Move(0, {80, 30});
  Frames(1);
  EXPECT_EQ(CountOf("move0"), 1);
  // The target follows the finger; the delta still measures the whole way from the press.
  box->SetLocalPosition({80, 0, 0});
  EXPECT_NEAR(last.StartDragDelta().x, 80.0f, 0.01f);
  EXPECT_NEAR(last.StartDragDelta().y, 30.0f, 0.01f);
  EXPECT_NEAR(last.TouchPosition().x, 0.0f, 0.01f);  // the finger sits at the box's pivot again
  Frames(3);                                          // holding still reports no moves
  EXPECT_EQ(CountOf("move0"), 1);
  box->SetLocalScale({2, 2, 1});
  TouchFinger* f = TouchManager::FindFinger(0);
  ASSERT_NE(f, nullptr);
  // Local units of a doubled box are half as long; the drag delta scales them back.
  EXPECT_NEAR(f->StartTouchDelta().x, 40.0f, 0.01f);
  EXPECT_NEAR(f->StartDragDelta().x, 80.0f, 0.01f);
}

TEST_F(TouchManagerTest, APressWithoutTouchableStillMovesAndReleases) {
  Press(0, {400, 800});  // nothing under the finger
  Frames(2);
  Move(0, {420, 800});
  Frames(1);
  Release(0, {420, 800});
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"down0", "move0", "up0", "tap0"}));
  EXPECT_FALSE(last.touchable.IsAlive());
  EXPECT_EQ(last.StartDragDelta(), (Vec2{0, 0}));

  // An element hit in front that has no touchable of its own shadows the one behind.
  GameObject* cover = GameObject::Create("cover", canvas);
  cover->SetSize({400, 400});
  cover->AddComponent<Image>();
  events.clear();
  Gesture(0, 4, 0);
  EXPECT_EQ(CountOf("down0"), 1);
  EXPECT_FALSE(last.touchable.IsAlive());
}

TEST_F(TouchManagerTest, SecondFingerIsIgnoredWithMultiTouchOff) {
  Input::SetMultiTouchEnabled(false);
  Press(0, {0, 0});
  Frames(1);
  Press(1, {0, 20});
  Frames(2);
  EXPECT_EQ(TouchManager::GetState().Fingers.size(), 1u);
  Move(1, {300, 20});
  Release(1, {300, 20});
  Frames(2);
  Release(0, {0, 0});
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"down0", "up0", "tap0"}));
}

TEST_F(TouchManagerTest, MouseDrivesFingerZeroOnlyInsideTheScreen) {
  Input::SetMouseActsAsFinger(false);
  Input::InjectMousePosition(-10, 100);
  Input::InjectMouseButton(1, true);
  Frames(2);
  EXPECT_TRUE(TouchManager::GetState().Fingers.empty());
  EXPECT_TRUE(TouchManager::AnyMouseButtonSet());
  const Vec2 centre = ToScreen({0, 0});
  Input::InjectMousePosition(centre.x, centre.y);
  Frames(1);
  ASSERT_EQ(TouchManager::GetState().Fingers.size(), 1u);
  EXPECT_EQ(last.index, 0);
  EXPECT_EQ(last.touchable.Get(), touchable);
  EXPECT_TRUE(last.startFromUI);
  Input::InjectMouseButton(1, false);
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"down0", "up0", "tap0"}));
}

// The window's path: SDL mouse events (window pixels, y down) become a finger through Input.
TEST_F(TouchManagerTest, AWindowMouseDragIsAFingerDrag) {
  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Input::HandleEvent(e);
  };
  Input::SetMouseActsAsFinger(true);
  mouse(SDL_MOUSEBUTTONDOWN, Width / 2, Height / 2);
  Frames(2);
  mouse(SDL_MOUSEMOTION, Width / 2 + 30, Height / 2 - 10);
  Frames(1);
  EXPECT_NEAR(last.StartDragDelta().x, 30.0f / PixelsPerUnit, 0.01f);
  EXPECT_NEAR(last.StartDragDelta().y, 10.0f / PixelsPerUnit, 0.01f);
  mouse(SDL_MOUSEBUTTONUP, Width / 2 + 30, Height / 2 - 10);
  Frames(3);
  const std::string id = std::to_string(last.index);
  EXPECT_EQ(events, (std::vector<std::string>{"down" + id, "move" + id, "up" + id, "tap" + id}));
  EXPECT_EQ(last.touchable.Get(), touchable);
}

TEST_F(TouchManagerTest, LockStopsEverythingAndIdleFiresOncePerTimeout) {
  int idles = 0;
  TouchManager::OnIdle().Subscribe([&] { ++idles; });
  TouchManager::GetState().lockCount = 1;
  Press(0, {0, 0});
  runner->RunFor(6.0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(idles, 0);
  EXPECT_TRUE(TouchManager::GetState().Fingers.empty());

  TouchManager::GetState().lockCount = 0;
  Release(0, {0, 0});
  Frames(3);
  events.clear();
  // Input holds the idle timer back; then one idle per 5 s without input.
  Press(0, {0, 0});
  runner->RunFor(3.0);
  Release(0, {0, 0});
  Frames(2);
  const int before = idles;
  runner->RunFor(4.9);
  EXPECT_EQ(idles, before);
  runner->RunFor(0.2);
  EXPECT_EQ(idles, before + 1);
  runner->RunFor(4.8);
  EXPECT_EQ(idles, before + 1);
  runner->RunFor(0.3);
  EXPECT_EQ(idles, before + 2);
}

TEST_F(TouchManagerTest, TouchablesLeaveTheListWhenDisabledAndSurviveANewWorldAsAbsent) {
  EXPECT_TRUE(Trel::Touchable::AnyEnabled());
  touchable->SetEnabled(false);
  EXPECT_FALSE(Trel::Touchable::AnyEnabled());
  Gesture(0, 4, 0);
  EXPECT_FALSE(last.touchable.IsAlive());  // no enabled touchable: no hit test at all
  touchable->SetEnabled(true);
  EXPECT_EQ(Trel::Touchable::GetTouchable(box), touchable);
  GameObject* other = GameObject::Create("other", canvas);
  Trel::Touchable* added = Trel::Touchable::GetTouchable(other);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(other->GetComponent<Trel::Touchable>(), added);
  EXPECT_EQ(Trel::Touchable::GetTouchable(nullptr), nullptr);
}

}  // namespace
