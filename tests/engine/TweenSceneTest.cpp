// Tweens on scene objects inside a real world: transforms, paths, targets that vanish, the
// frame phase and the time scale.
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

// Sixty frames make one second, so Frames(15) is a quarter of a second at time scale 1.
constexpr double Frame = 1.0 / 60.0;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager's state is static and outlives a test, so tweens left by an earlier one must go
    // before this world starts.
    TweenManager::ResetState();
    world = std::make_unique<World>();
  }
  void TearDown() override {
    // Tweens are dropped while the world that owns their targets still exists.
    TweenManager::ResetState();
    world.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(Frame);
  }

  std::unique_ptr<World> world;
};

TEST_F(TweenScene, MoveScaleRotateAndSizeAfterFixedSteps) {
  GameObject* a = GameObject::Create("a");
  a->SetLocalPosition({10, 20, 0});
  Tween::LocalMove(a, {110, 220, 0}, 1.0f)->SetEase(Ease::Linear);
  Tween::Scale(a, 3.0f, 0.5f)->SetEase(Ease::Linear);
  Tween::LocalRotate(a, 90.0f, 1.0f)->SetEase(Ease::OutSine);
  Tween::Width(a, 300.0f, 0.5f)->SetEase(Ease::Linear);
  Frames(15);
  // After 0.25 s the one-second move is a quarter done: 10 + 100 / 4 = 35 and 20 + 200 / 4 = 70.
  // The half-second scale and width are halfway: 1 to 3 gives 2, 100 to 300 gives 200.
  ExpectNear(a->LocalPosition(), {35, 70, 0});
  ExpectNear(a->LocalScale(), {2, 2, 2});
  EXPECT_NEAR(a->LocalRotation(), 90.0f * 0.3826834f, 0.01f);  // OutSine at a quarter
  EXPECT_NEAR(a->Size().x, 200.0f, 0.01f);
  EXPECT_EQ(a->Size().y, 100.0f) << "width only";
  Frames(45);
  ExpectNear(a->LocalPosition(), {110, 220, 0}, 1e-4f);
  EXPECT_EQ(a->LocalRotation(), 90.0f);
}

TEST_F(TweenScene, RelativeAndSingleAxisMovesKeepTheOtherAxes) {
  GameObject* a = GameObject::Create("a");
  a->SetLocalPosition({100, 50, 0});
  // Relative makes 20 an offset, so x ends at 120, while y goes to 80 itself. Both tweens run on
  // one object at once, so each may write only its own axis.
  Tween::LocalMoveX(a, 20.0f, 0.5f)->SetRelative();
  Tween::LocalMoveY(a, 80.0f, 0.5f);
  Frames(30);
  ExpectNear(a->LocalPosition(), {120, 80, 0}, 1e-4f);

  // World x under a shifted, scaled parent.
  GameObject* parent = GameObject::Create("p");
  parent->SetLocalPosition({100, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("c", parent);
  child->SetLocalPosition({0, 10, 0});
  Tween::MoveX(child, 300.0f, 0.5f);
  Frames(30);
  EXPECT_NEAR(child->Position().x, 300.0f, 1e-3f);
  // World x 300 is 100 + 2 * 100 under this parent, hence local x 100. Local y must stay 10.
  ExpectNear(child->LocalPosition(), {100, 10, 0}, 1e-3f);
}

TEST_F(TweenScene, AbsoluteRotationTurnsTheShortWayRelativeTurnsTheWholeAmount) {
  GameObject* a = GameObject::Create("a");
  GameObject* spinner = GameObject::Create("spinner");
  GameObject* beyond = GameObject::Create("beyond");
  a->SetLocalRotation(350.0f);
  // From 350 the short way to 10 is +20 degrees. The stored angle is not wrapped, so it ends at
  // 370.
  Tween::LocalRotate(a, 10.0f, 0.5f);
  Tween::LocalRotate(spinner, -360.0f, 1.0f)->SetRelative()->SetEase(Ease::Linear)->SetLoops(-1);
  Tween::LocalRotate(beyond, 270.0f, 0.5f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(beyond->LocalRotation(), 135.0f, 0.01f) << "not the short way (-90)";
  Frames(15);
  EXPECT_NEAR(a->LocalRotation(), 370.0f, 1e-3f) << "+20 degrees, not -340";
  Frames(45);  // 1.25 s: a quarter into the second turn
  // It reads -90 and not -450: a new loop starts from the first value again instead of adding to
  // the last turn.
  EXPECT_NEAR(spinner->LocalRotation(), -90.0f, 0.01f);
  EXPECT_TRUE(Tween::IsTweening(spinner));
}

TEST_F(TweenScene, BezierPathEndsOnItsEndPointAndPassesItsMiddle) {
  GameObject* a = GameObject::Create("a");
  // A symmetric arch: halfway along its length is its apex.
  Tween::LocalPath(a, {{100, 0, 0}, {0, 100, 0}, {100, 100, 0}}, 1.0f, 10)->SetEase(Ease::Linear);
  // Waypoints come in threes: the end point, then the two control points. At one half a cubic
  // Bezier weighs its four points 1/8, 3/8, 3/8 and 1/8, so y = 3/8 * 100 + 3/8 * 100 = 75.
  Frames(30);
  ExpectNear(a->LocalPosition(), {50, 75, 0}, 0.5f);
  Frames(30);
  ExpectNear(a->LocalPosition(), {100, 0, 0}, 1e-4f);
}

TEST_F(TweenScene, BezierPathOfTwoSegmentsMovesAtEvenSpeed) {
  // A straight line drawn as two segments of lengths 100 and 300: at a quarter of the time
  // the point is at the joint.
  const Vec3 waypoints[] = {{100, 0, 0}, {30, 0, 0}, {70, 0, 0}, {400, 0, 0}, {200, 0, 0}, {300, 0, 0}};
  BezierPath path({0, 0, 0}, waypoints, 20);
  EXPECT_EQ(path.SegmentCount(), 2);
  EXPECT_NEAR(path.Length(), 400.0f, 0.01f);
  // PointAt takes a share of the length: 0.25 * 400 = 100. Giving each segment half of the time
  // would put the point near x = 50 instead.
  ExpectNear(path.PointAt(0.25f), {100, 0, 0}, 1.0f);
  ExpectNear(path.PointAt(1.0f), {400, 0, 0}, 0.0f);

  Log::Capture capture;
  // Three points make one segment; the fourth is left over, so it is dropped with a single log
  // line.
  const Vec3 ragged[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  EXPECT_EQ(BezierPath({0, 0, 0}, ragged, 10).SegmentCount(), 1);
  EXPECT_EQ(capture.Count("Bezier path"), 1);
  // Without waypoints the path stays at its start point.
  ExpectNear(BezierPath({5, 6, 0}, {}, 10).PointAt(0.5f), {5, 6, 0}, 0.0f);
}

TEST_F(TweenScene, DestroyedTargetEndsSilentlyInactiveTargetKeepsRunning) {
  GameObject* doomed = GameObject::Create("doomed");
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  // The doomed tween would add 1 per callback and the hidden one adds 10, so a total of exactly 10
  // shows which of them fired.
  int callbacks = 0;
  Tween::LocalMoveX(doomed, 100.0f, 1.0f)
      ->SetId("doomed")
      ->OnComplete([&] { ++callbacks; })
      ->OnKill([&] { ++callbacks; });
  Tween::LocalMoveX(hidden, 100.0f, 1.0f)->OnComplete([&] { callbacks += 10; });
  Frames(10);
  Destroy(doomed);
  // 70 frames in all, past the 60 that either tween needs.
  Frames(60);
  EXPECT_EQ(callbacks, 10);
  EXPECT_FALSE(Tween::IsTweening("doomed"));
  EXPECT_EQ(hidden->LocalPosition().x, 100.0f);
  EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(TweenScene, KillByTargetStopsOnlyThatObjectsTweens) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tween::LocalMoveX(a, 100.0f, 1.0f);
  Tween::Scale(a, 2.0f, 1.0f);
  Tween::LocalMoveX(b, 100.0f, 1.0f);
  Frames(6);
  EXPECT_EQ(Tween::Kill(a), 2);
  // A plain kill leaves the object where it stands.
  const float x = a->LocalPosition().x;
  Frames(6);
  EXPECT_EQ(a->LocalPosition().x, x);
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_TRUE(Tween::IsTweening(b));
  // Passing true takes the tween to its end value before removing it: b is only 12 of 60 frames
  // along, yet reads 100 afterwards.
  EXPECT_EQ(Tween::Kill(b->GetRef(), true), 1);
  EXPECT_EQ(b->LocalPosition().x, 100.0f);
}

TEST_F(TweenScene, UnscaledTweensRunAtTimeScaleZero) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Time::SetTimeScale(0.0f);
  // SetUpdate(true) puts the tween on unscaled time, so it advances while b stands still.
  Tween::LocalMoveX(a, 100.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
  Tween::LocalMoveX(b, 100.0f, 1.0f)->SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(a->LocalPosition().x, 50.0f, 0.01f);
  EXPECT_EQ(b->LocalPosition().x, 0.0f);
  Time::SetTimeScale(2.0f);
  // 15 frames at double speed are 0.5 s of scaled time, half of b's move.
  Frames(15);
  EXPECT_NEAR(b->LocalPosition().x, 50.0f, 0.01f);
  // The scale is set through a static call and this fixture does not restore it, so the test puts
  // it back for those that follow.
  Time::SetTimeScale(1.0f);
}

class Watcher : public Component {
 public:
  explicit Watcher(GameObject* target) : _target(target) {}
  // Starts at -1 so that a callback that never ran can't pass for a position of 0.
  float seenInUpdate = -1.0f;
  float seenInLateUpdate = -1.0f;

 protected:
  void Update() override { seenInUpdate = _target->LocalPosition().x; }
  void LateUpdate() override { seenInLateUpdate = _target->LocalPosition().x; }

 private:
  GameObject* _target;
};

TEST_F(TweenScene, TweensStepAfterUpdateAndBeforeLateUpdate) {
  GameObject* a = GameObject::Create("a");
  auto* watcher = GameObject::Create("w")->AddComponent<Watcher>(a);
  Tween::LocalMoveX(a, 60.0f, 1.0f)->SetEase(Ease::Linear);
  Frames(1);
  // The tween moves 60 / 60 = 1 unit per frame. Update still sees the old position, and LateUpdate
  // of the same frame sees the new one.
  EXPECT_EQ(watcher->seenInUpdate, 0.0f);
  EXPECT_NEAR(watcher->seenInLateUpdate, 1.0f, 1e-3f);
}

TEST_F(TweenScene, AMissingObjectIsOneLogLineAndAHarmlessTween) {
  Log::Capture capture;
  int callbacks = 0;
  // The call must return a usable tween even for null, or the chained setters would have nothing
  // to work on.
  Tween::LocalMove(nullptr, {1, 2, 3}, 0.5f)->SetEase(Ease::OutBack)->OnComplete([&] { ++callbacks; });
  Frames(60);
  EXPECT_EQ(capture.Count("LocalMove"), 1);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenScene, ANewWorldGetsItsOwnHook) {
  GameObject* a = GameObject::Create("a");
  Tween::LocalMoveX(a, 60.0f, 1.0f)->SetEase(Ease::Linear);
  Frames(1);
  // The manager is deliberately not reset here: the tween on a is still unfinished when its world
  // goes.
  world.reset();
  world = std::make_unique<World>();
  GameObject* b = GameObject::Create("b");
  Tween::LocalMoveX(b, 60.0f, 1.0f)->SetEase(Ease::Linear);
  Frames(1);
  // A missing hook would leave b at 0, and a doubled one would take it to 2.
  EXPECT_NEAR(b->LocalPosition().x, 1.0f, 1e-3f) << "stepped exactly once per frame";
}

}  // namespace

namespace {

// Any component with an opacity can fade; the UI's images and groups are tested with the UI.
class Glow : public Component {
 public:
  float Alpha() const { return _alpha; }
  // Stores the value as given, so the limits seen below come from the fade and not from this
  // component.
  void SetAlpha(float a) { _alpha = a; }

 private:
  float _alpha = 0.0f;
};

TEST_F(TweenScene, FadeIsClampedWhileItRunsTowardItsValue) {
  GameObject* a = GameObject::Create("a");
  auto* glow = a->AddComponent<Glow>();
  // Going from 0 to 3, the alpha gains 0.05 per frame: 0.5 after 10 frames and 1 after 20. From
  // there it is held at 1 while the tween runs on to frame 60.
  Tween::Fade(glow, 3.0f, 1.0f)->SetEase(Ease::Linear);
  Frames(10);
  EXPECT_NEAR(glow->Alpha(), 0.5f, 1e-3f);
  Frames(10);
  EXPECT_NEAR(glow->Alpha(), 1.0f, 1e-3f) << "full after a third of the time";
  Frames(10);
  EXPECT_EQ(glow->Alpha(), 1.0f);
  EXPECT_TRUE(Tween::IsTweening(a)) << "the fade runs on: its target is the object";
  EXPECT_EQ(Tween::Kill(a), 1);

  glow->SetAlpha(0.2f);
  Tween::Fade(glow, -1.0f, 0.5f)->SetEase(Ease::Linear);
  Frames(30);
  EXPECT_EQ(glow->Alpha(), 0.0f);
}

TEST_F(TweenScene, FadeOfADestroyedComponentEndsSilently) {
  GameObject* a = GameObject::Create("a");
  auto* glow = a->AddComponent<Glow>();
  int callbacks = 0;
  Tween::Fade(glow, 1.0f, 1.0f)->OnComplete([&] { ++callbacks; });
  Frames(3);
  // Only the component goes and its object lives on, so the fade has to follow the component's
  // life as well as the object's.
  Destroy(glow);
  Frames(70);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(TweenManager::Count(), 0);
}

}  // namespace
