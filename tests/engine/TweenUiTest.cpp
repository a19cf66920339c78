// Fades and tints of the UI's own components.
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

class TweenUi : public ::testing::Test {
 protected:
  void SetUp() override {
    TweenManager::ResetState();
    world = std::make_unique<World>();
  }
  void TearDown() override {
    // The tweens go first, while their target components still exist.
    TweenManager::ResetState();
    world.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
  }
  std::unique_ptr<World> world;
};

TEST_F(TweenUi, ImageTextAndOpacityGroupFade) {
  GameObject* panel = GameObject::Create("panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* image = GameObject::Create("img", panel)->AddComponent<Image>();
  auto* label = GameObject::Create("label", panel)->AddComponent<Text>();
  group->SetAlpha(0.0f);
  image->SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
  Tween::Fade(group, 1.0f, 1.0f)->SetEase(Ease::Linear);
  Tween::Fade(image, 0.0f, 0.5f)->SetEase(Ease::Linear);
  Tween::Fade(label, 0.5f, 0.5f)->SetEase(Ease::Linear);
  Frames(15);
  // After 0.25 s the group is a quarter of the way from 0 to 1. The other two fades last 0.5 s and
  // are halfway: the image from 1 to 0, the label from 1 to 0.5.
  EXPECT_NEAR(group->Alpha(), 0.25f, 1e-3f);
  EXPECT_NEAR(image->Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(label->Alpha(), 0.75f, 1e-3f);
  EXPECT_EQ(image->GetColor().g, 0.5f) << "a fade leaves the tint alone";
  Frames(45);
  // The end values are compared exactly: a finished fade must land on its target, not merely near
  // it.
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_EQ(image->Alpha(), 0.0f);
  EXPECT_EQ(label->Alpha(), 0.5f);
}

TEST_F(TweenUi, TintMovesEveryChannelAndKillByObjectStopsIt) {
  GameObject* obj = GameObject::Create("img");
  auto* image = obj->AddComponent<Image>();
  image->SetColor(Color::White());
  Tween::Tint(image, Color{1.0f, 1.0f, 0.0f, 0.5f}, 1.0f)->SetEase(Ease::Linear);
  Frames(30);
  // Halfway, blue has gone from 1 to 0.5 and alpha from 1 to 0.75.
  EXPECT_NEAR(image->GetColor().b, 0.5f, 1e-3f);
  EXPECT_NEAR(image->GetColor().a, 0.75f, 1e-3f);
  EXPECT_EQ(Tween::Kill(obj), 1);
  Frames(30);
  // Without the kill these 30 frames would have brought blue down to 0.
  EXPECT_NEAR(image->GetColor().b, 0.5f, 1e-3f);
}

}  // namespace
