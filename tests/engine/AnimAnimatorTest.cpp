/*
 * Checks how an Animator plays the states of a controller parsed from JSON: key sampling, the step
 * to a next state, looping, speed and the logging of bad input. The fixture builds a small object
 * tree and parses the shared controller, and the tests add the Animator themselves. They then play
 * a state, run the world for some seconds and read the pose back from the objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

// Target paths are relative to the animated object, and the empty path is that object itself.
// "missing/child" matches nothing in the fixture's tree on purpose.
constexpr const char* Banner = R"({
  "default": "hidden",
  "states": {
    "hidden": {"duration": 0, "targets": {"": [{"t": 0, "alpha": 0}]}},
    "comboEff1": {"duration": 1.0, "next": "idle", "targets": {
        "": [{"t": 0, "scale": 2, "alpha": 0}, {"t": 0.5, "scale": 1, "alpha": 1}],
        "text/num1": [{"t": 0, "y": -20}, {"t": 1, "y": 0}]}},
    "idle": {"duration": 2.0, "loop": true, "targets": {"": [{"t": 0, "rot": 0}, {"t": 1, "rot": 10}, {"t": 2, "rot": 0}]}},
    "levelUpEff": {"duration": 1.5, "targets": {"missing/child": [{"t": 0, "x": 5}]}}
  }
})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::ResetState();
    AnimatorController::ResetCache();
    world = std::make_unique<World>();
    banner = GameObject::Create("banner");
    // Rest positions are non-zero so that a wrongly written channel, or a key taken as absolute,
    // shows up.
    banner->SetLocalPosition({100, 200, 0});
    banner->AddComponent<CanvasGroup>();
    GameObject* text = GameObject::Create("text", banner);
    num = GameObject::Create("num1", text);
    num->SetLocalPosition({0, 30, 0});
    num->AddComponent<Image>();
    // A failed parse ends SetUp with a fatal failure, so no test body runs with a null controller.
    controller = AnimatorController::Parse(Banner, "banner");
    ASSERT_TRUE(controller);
  }
  void TearDown() override { world.reset(); }

  std::unique_ptr<World> world;
  GameObject* banner = nullptr;
  GameObject* num = nullptr;
  AnimatorControllerPtr controller;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndReportsDurations) {
  auto* animator = banner->AddComponent<Animator>();
  animator->SetController(controller);
  EXPECT_EQ(animator->CurrentState(), "hidden");
  // No frame has run yet: setting the controller already applies the default state's pose.
  EXPECT_FLOAT_EQ(banner->GetComponent<CanvasGroup>()->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(animator->StateDuration("comboEff1"), 1.0f);
  EXPECT_FLOAT_EQ(animator->StateDuration("idle"), 2.0f);
  EXPECT_FLOAT_EQ(animator->StateDuration("nope"), -1.0f);
  EXPECT_TRUE(animator->HasState("levelUpEff"));
}

TEST_F(AnimatorTest, PlayedStateMovesItsTargetsThenGoesOnToTheNext) {
  auto* animator = banner->AddComponent<Animator>();
  animator->SetController(controller);
  animator->Play("comboEff1");
  EXPECT_TRUE(animator->IsInState("comboEff1"));
  EXPECT_FLOAT_EQ(banner->LocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(num->LocalPosition().y, 10.0f) << "rest 30 plus the key's -20";

  // Halfway through the one-second state, exactly on the banner's second key (scale 1, alpha 1).
  world->RunFor(0.5);
  EXPECT_NEAR(banner->LocalScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(banner->GetComponent<CanvasGroup>()->Alpha(), 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(banner->LocalPosition().x, 100.0f) << "unkeyed channels are left alone";
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);

  // 1.05 s in total passes the duration of 1.0, so "next" has taken over.
  world->RunFor(0.55);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_FLOAT_EQ(num->LocalPosition().y, 30.0f) << "the next state does not key it: back to rest";
  // The rotation peaks at 10 at t = 1 and changes by 10 per second, so the 0.05 s of overshoot
  // costs about the half degree allowed.
  world->RunFor(1.0);
  EXPECT_NEAR(banner->LocalRotation(), 10.0f, 0.5f);
  world->RunFor(2.0);
  EXPECT_EQ(animator->CurrentState(), "idle") << "a looping state stays";
  // Normalized time counts loops instead of wrapping: about 3 s in a 2 s state gives 1.5.
  EXPECT_GT(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, OneShotWithoutNextHoldsItsStateAndLastPose) {
  auto* animator = banner->AddComponent<Animator>();
  animator->SetController(controller);
  animator->Play("levelUpEff");
  world->RunFor(3.0);
  EXPECT_EQ(animator->CurrentState(), "levelUpEff");
  EXPECT_GE(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, UnknownStatesAndTargetsAreLoggedAndHarmless) {
  auto* animator = banner->AddComponent<Animator>();
  animator->SetController(controller);
  Log::Capture capture;
  animator->Play("dance");
  EXPECT_EQ(animator->CurrentState(), "hidden");
  animator->Play("levelUpEff");
  // Played twice, then run for some frames, to show that neither repeats the message.
  animator->Play("levelUpEff");
  world->RunFor(0.2);
  EXPECT_EQ(capture.Count("dance"), 1);
  EXPECT_EQ(capture.Count("missing/child"), 1) << "a missing target is reported once";
}

TEST_F(AnimatorTest, PlayFromANormalizedTimeAndSpeed) {
  auto* animator = banner->AddComponent<Animator>();
  animator->SetController(controller);
  animator->Play("comboEff1", 0.5f);
  // At t = 0.5 the y key is halfway from -20 to 0, so rest 30 - 10 = 20.
  EXPECT_NEAR(num->LocalPosition().y, 20.0f, 1e-4);
  // At normal speed the second below would finish the state and move on to "idle".
  animator->SetSpeed(0.0f);
  world->RunFor(1.0);
  EXPECT_TRUE(animator->IsInState("comboEff1"));
}

TEST(AnimatorControllerParse, NextAndDefaultMustExist) {
  Log::Capture capture;
  auto c = AnimatorController::Parse(
      R"({"default": "ghost", "states": {"a": {"next": "b", "duration": -2, "targets": {"": [{"t": 1, "x": 1}]}}}})",
      "c");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->DefaultState().empty());
  ASSERT_NE(c->FindState("a"), nullptr);
  // The negative duration is not kept; the result equals the time of the only key.
  EXPECT_FLOAT_EQ(c->FindState("a")->duration, 1.0f);
  // The input has three faults: an unknown default, an unknown next and a negative duration. The
  // count is taken before the broken text is parsed, so its messages stay out.
  EXPECT_EQ(capture.Lines().size(), 3u);
  EXPECT_FALSE(AnimatorController::Parse("{", "broken"));
}

}  // namespace
