// The stand-ins must draw real motion: what they move shows in the pixels.
#include <cstdlib>

#include "UiFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"

namespace Engine {
namespace {

using TestUi::UiFixture;

class AnimRenderTest : public UiFixture {
 protected:
  void TearDown() override {
    // Set SLIDESTACK_ANIM_SHOT=file.png to look at the last frame of a test.
    if (const char* shot = std::getenv("SLIDESTACK_ANIM_SHOT")) runner->SaveScreenshot(shot);
    // Runs after the screenshot, which still needs the runner.
    UiFixture::TearDown();
  }
};

TEST_F(AnimRenderTest, SkeletonPartIsDrawnWhereItsAnimationPutsIt) {
  // The tip's rest position is 120 above the block's centre, so a 120 square and a 60 square stack
  // without overlapping and each can be sampled at its own centre.
  auto data = SkeletonData::Parse(R"({
    "parts": [{"name": "block", "width": 120, "height": 120, "color": "#FF0000"},
              {"name": "tip", "parent": "block", "y": 120, "width": 60, "height": 60, "color": "#00FF00"}],
    "animations": {"slide": {"parts": {"block": [{"t": 0, "x": -300}, {"t": 1, "x": 300}]}},
                   "tilt": {"parts": {"block": [{"t": 0, "rot": 0}, {"t": 1, "rot": -90}]}}}})",
                                  "test");
  GameObject* man = GameObject::Create("man", canvas);
  auto* view = man->AddComponent<SkeletonAnimation>();
  view->SetSkeletonData(data);
  view->State()->SetAnimation(0, "slide", false);
  runner->Step();
  runner->Render();
  // Pixels read as red, green, blue, alpha from the high byte down, so this is opaque red, and
  // 0x000000ff is the black background.
  EXPECT_EQ(Pixel({-300, 0}), 0xff0000ffu);
  EXPECT_EQ(Pixel({-300, 120}), 0x00ff00ffu) << "the child part rides on its parent";
  runner->RunFor(1.0);
  runner->Render();
  EXPECT_EQ(Pixel({-300, 0}), 0x000000ffu);
  EXPECT_EQ(Pixel({300, 0}), 0xff0000ffu);

  // This animation keys only rotation, so x falls back from 300 to its rest value 0. Turning the
  // tip's offset (0, 120) by -90 degrees gives (120, 0). Running 1.1 s passes the last key, whose
  // pose is then held.
  view->State()->SetAnimation(0, "tilt", false);
  runner->RunFor(1.1);
  runner->Render();
  EXPECT_EQ(Pixel({0, 0}), 0xff0000ffu) << "back at rest x, turned";
  EXPECT_EQ(Pixel({120, 0}), 0x00ff00ffu) << "turned a quarter clockwise: the tip points right";
}

TEST_F(AnimRenderTest, ParticlesShowInTheirStartColourAndFadeAway) {
  GameObject* fx = GameObject::Create("boom", canvas);
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  // Speed 0 keeps the single 200-wide particle over the centre, so one pixel there tells its
  // colour through its whole life.
  ps->SetSettings(ParticleSettings::Parse(R"({"duration": 2, "lifetime": 1, "speed": 0, "size": 200,
      "fade": true, "bursts": [{"time": 0, "count": 1}]})",
                                          "test"));
  ps->SetStartColor(Color{1.0f, 1.0f, 0.0f, 1.0f});
  fx->SetActive(true);
  runner->Step();
  runner->Render();
  const std::uint32_t fresh = Pixel({0, 0});
  // Not exactly 255, because the first step may already have taken a little off the fade.
  EXPECT_GE((fresh >> 24) & 0xff, 250u);
  EXPECT_GE((fresh >> 16) & 0xff, 250u);
  EXPECT_EQ((fresh >> 8) & 0xff, 0u);
  runner->RunFor(0.5);
  runner->Render();
  // Half of the 1 s life is gone, so yellow at about half alpha over black leaves roughly 128 in
  // red.
  EXPECT_NEAR(static_cast<int>((Pixel({0, 0}) >> 24) & 0xff), 128, 8) << "half faded";
  // Takes the age past 1.1 s, beyond the lifetime, so only background is left.
  runner->RunFor(0.6);
  runner->Render();
  EXPECT_EQ(Pixel({0, 0}), 0x000000ffu);
}

TEST_F(AnimRenderTest, TexturedBurstSpreadsOutOverTime) {
  GameObject* fx = GameObject::Create("xx", canvas);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->SetSettings(ParticleSettings::Parse(R"({"texture": "engine/star", "duration": 1, "lifetime": [0.8, 1.2],
      "speed": [300, 600], "size": [60, 120], "spin": [-180, 180], "gravity": 400, "endScale": 0.4,
      "bursts": [{"time": 0, "count": 24}], "radius": 20})",
                                          "stars"));
  ASSERT_NE(ps->Texture(), nullptr);
  ps->Play();
  runner->Step();
  runner->Render();
  // The signature stands for the whole draw list, so comparing two of them shows movement without
  // looking up single particles.
  const std::uint64_t early = runner->Renderer().List().Signature();
  // At 0.4 s even the shortest lifetime, 0.8 s, has not run out, so all 24 stars are still there
  // to be found.
  runner->RunFor(0.4);
  runner->Render();
  EXPECT_NE(runner->Renderer().List().Signature(), early) << "the particles moved";
  int lit = 0;
  // Samples a 21 by 21 grid at 50 unit spacing. The random directions make exact positions
  // unsuitable, so more than three points that differ from the background are enough.
  for (int x = -500; x <= 500; x += 50) {
    for (int y = -500; y <= 500; y += 50) lit += Pixel({static_cast<float>(x), static_cast<float>(y)}) != 0x000000ffu;
  }
  EXPECT_GT(lit, 3) << "spread over the frame";
}

}  // namespace
}  // namespace Engine
