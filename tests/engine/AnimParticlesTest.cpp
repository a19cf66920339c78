/*
 * Drives the particle code on two levels: first a bare simulation built from a settings struct,
 * then the component that plays those settings inside a stepped world and turns particles into
 * draw commands. The simulation tests play, advance time by hand and count what is alive, so
 * emission, lifetime, motion and parsing are checked without a scene. The component tests share a
 * fixture that clears cached resources and settings before building a fresh world. Nothing is
 * emitted until time has been advanced once after play, so each test updates or steps before it
 * counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/res/Resources.h"

using namespace Engine;

namespace {

// Equal ends on every range leave no randomness: each particle lives exactly the given lifetime
// and leaves at speed 100 and angle 90, straight up. The cycle lasts 1 s whatever the lifetime.
ParticleSettings Burst(int count, float lifetime) {
  ParticleSettings s;
  s.duration = 1.0f;
  s.lifetime = {lifetime, lifetime};
  s.bursts = {{0.0f, count}};
  s.speed = {100.0f, 100.0f};
  s.angle = {90.0f, 90.0f};
  return s;
}

void Simulate(ParticleSimulation& sim, float seconds, float dt = 1.0f / 60) {
  // The small margin absorbs rounding in the summed time, which could otherwise add one step too
  // many when seconds is a multiple of dt.
  for (float t = 0; t < seconds - 1e-6f; t += dt) sim.Update(dt);
}

TEST(AnimParticles, BurstEmitsItsCountAndParticlesDieAtTheirLifetime) {
  ParticleSimulation sim(Burst(12, 0.5f));
  sim.Play();
  EXPECT_EQ(sim.Count(), 0) << "the burst comes with the first update";
  sim.Update(1.0f / 60);
  EXPECT_EQ(sim.Count(), 12);
  Simulate(sim, 0.45f);
  EXPECT_EQ(sim.Count(), 12);
  Simulate(sim, 0.1f);
  EXPECT_EQ(sim.Count(), 0);
  EXPECT_TRUE(sim.IsEmitting()) << "the 1 s cycle is not over yet";
  // Brings the total to about 1.07 s, past the 1 s cycle, and with no particles left the effect is
  // no longer alive.
  Simulate(sim, 0.5f);
  EXPECT_FALSE(sim.IsAlive());
}

TEST(AnimParticles, BurstsFireOncePerCycleAndLoopsRepeatThem) {
  struct Case {
    bool loop;
    float seconds;
    // One cycle gives 3 + 5 = 8. Looping for 2.5 s reaches the bursts at 0, 0.5, 1, 1.5, 2 and 2.5
    // s, so 3 × 8 = 24. The 10 s lifetime and the cap of 100 keep deaths and capping out of the
    // count.
    int expected;
  } cases[] = {{false, 2.5f, 8}, {true, 2.5f, 24}, {true, 0.99f, 8}};
  for (const auto& c : cases) {
    ParticleSettings s = Burst(3, 10.0f);
    s.bursts = {{0.0f, 3}, {0.5f, 5}};
    s.loop = c.loop;
    s.maxParticles = 100;
    ParticleSimulation sim(s);
    sim.Play();
    Simulate(sim, c.seconds);
    EXPECT_EQ(sim.Count(), c.expected) << "loop " << c.loop << " for " << c.seconds << " s";
  }
}

TEST(AnimParticles, MaxParticlesCapsEmissionAndStopLetsTheRestLiveOut) {
  ParticleSettings s = Burst(50, 1.0f);
  s.maxParticles = 20;
  s.rate = 100.0f;
  ParticleSimulation sim(s);
  sim.Play();
  // The burst wants 50 and the rate another 100 × 0.1 = 10, but only 20 fit under the cap.
  sim.Update(0.1f);
  EXPECT_EQ(sim.Count(), 20);
  sim.Stop();
  EXPECT_FALSE(sim.IsEmitting());
  EXPECT_TRUE(sim.IsAlive());
  Simulate(sim, 1.1f);
  EXPECT_EQ(sim.Count(), 0);
}

TEST(AnimParticles, MotionGravityFadeAndScale) {
  ParticleSettings s = Burst(1, 1.0f);
  s.gravity = 200.0f;
  s.endScale = 0.0f;
  s.size = {10.0f, 10.0f};
  ParticleSimulation sim(s);
  sim.Play();
  // An update of zero length fires the burst without ageing the particle, so the next 0.5 s is
  // exactly half of its 1 s life: alpha falls from 1 to 0.5 and size from 10 to 5.
  sim.Update(0.0f);
  ASSERT_EQ(sim.Count(), 1);
  sim.Update(0.5f);
  const Particle& p = sim.Particles()[0];
  EXPECT_NEAR(p.position.x, 0.0f, 1e-3);
  EXPECT_NEAR(p.velocity.y, 0.0f, 1e-3) << "100 up, minus 200 × 0.5";
  EXPECT_NEAR(p.position.y, 0.0f, 1e-3) << "moved with the velocity after gravity";
  EXPECT_NEAR(sim.ColorOf(p, Color::White()).a, 0.5f, 1e-5);
  EXPECT_NEAR(sim.SizeOf(p), 5.0f, 1e-4);
}

TEST(AnimParticles, SameSeedSameParticles) {
  ParticleSettings s = Burst(5, 1.0f);
  s.speed = {10.0f, 500.0f};
  s.angle = {0.0f, 360.0f};
  ParticleSimulation a(s), b(s);
  a.Play();
  b.Play();
  a.Update(0.1f);
  b.Update(0.1f);
  ASSERT_EQ(a.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
}

TEST(AnimParticles, ParsesTheDescriptionAndKeepsDefaultsForBadMembers) {
  Log::Capture capture;
  // The burst without a time counts as time 0 and so sorts before the one at 0.2, while the one
  // with a text count is dropped. Alpha 80 in hex is 128 of 255.
  auto s = ParticleSettings::Parse(R"({"texture": "Images3/Eff/ParticleImg/star", "startColor": "#FF000080",
      "lifetime": [0.8, 0.4], "speed": 300, "gravity": "down", "maxParticles": 5000,
      "bursts": [{"time": 0.2, "count": 4}, {"count": "many"}, {"count": 2}], "loop": 1})",
                                   "fx");
  EXPECT_EQ(s.texture, "Images3/Eff/ParticleImg/star");
  EXPECT_FLOAT_EQ(s.startColor.r, 1.0f);
  EXPECT_NEAR(s.startColor.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(s.lifetime[0], 0.4f) << "a reversed range is put in order";
  EXPECT_FLOAT_EQ(s.speed[1], 300.0f);
  EXPECT_FLOAT_EQ(s.gravity, 0.0f);
  EXPECT_EQ(s.maxParticles, ParticleSettings::MaxParticlesLimit);
  ASSERT_EQ(s.bursts.size(), 2u);
  EXPECT_FLOAT_EQ(s.bursts[0].time, 0.0f) << "sorted by time";
  EXPECT_FALSE(s.loop);
  EXPECT_EQ(capture.Lines().size(), 3u);
  ParticleSettings::Parse("[1,2]", "array");
  EXPECT_EQ(capture.Count("no JSON object"), 1);
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::ResetState();
    // Settings are cached by path, so without this a failed path from one test could silence the
    // log line another test counts.
    ParticleSettings::ResetCache();
    world = std::make_unique<World>();
  }
  void TearDown() override { world.reset(); }
  std::unique_ptr<World> world;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndDrawsOneTintedQuadPerParticle) {
  GameObject* fx = GameObject::Create("boom");
  // Kept inactive while it is set up, so that waking up starts play with these settings and not
  // the defaults.
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->SetSettings(Burst(6, 0.5f));
  ps->SetStartColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
  fx->SetActive(true);
  world->Step();
  EXPECT_EQ(ps->ParticleCount(), 6);

  DrawList list;
  DrawContext context{list, Affine2D{}, 1.0f, std::nullopt, 100, 100};
  ps->Draw(context);
  ASSERT_EQ(list.Commands().size(), 6u);
  EXPECT_FLOAT_EQ(list.Commands()[0].color.g, 0.5f);
  EXPECT_EQ(list.Commands()[0].indexCount, 6u);
  EXPECT_FALSE(ps->HitTest({0, 0}));

  // Outlasts the 0.5 s lifetime, so the six particles counted after the replay are new ones.
  world->RunFor(0.6);
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->Play();
  world->Step();
  EXPECT_EQ(ps->ParticleCount(), 6) << "a replay bursts again";
}

TEST_F(ParticleSystemTest, MissingDescriptionGivesDefaultsAndOneLogLine) {
  auto* ps = GameObject::Create("eff3")->AddComponent<ParticleSystem>();
  Log::Capture capture;
  ps->SetSettingsPath("Effects/none");
  ps->SetSettingsPath("Effects/none");
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(ps->Texture(), nullptr);
  world->Step();
}

}  // namespace
