// The animation stand-ins under the load of a big clear: 40 particle emitters (eight
// cells, five renderers each) bursting 24 star particles again and again, and 20
// skeletons of six parts on a looping animation. Logic of one frame, the draw list of
// one frame at 1080 x 1920, and one drawn frame with the software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/World.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace {

using namespace Engine;

// Builds one crowded scene from two JSON descriptions and times its frames at three depths of
// work. The Scene constructor parses the stars and the figure, hangs emitters and skeletons under
// one canvas and steps the runner, so timing starts with the effects under way. The three
// benchmarks share Scene::Frame for the logic; two of them add a draw-list build or a render on
// top, so their times include the logic step too.
constexpr const char* Stars = R"({"texture": "engine/star", "duration": 1, "lifetime": [0.6, 1.0],
  "speed": [200, 500], "size": [30, 60], "spin": [-180, 180], "gravity": 500, "endScale": 0.4,
  "bursts": [{"time": 0, "count": 24}], "radius": 20})";

// The animation begins and ends on the same pose, for example body y is 0 at both t 0 and t 1, so
// looping it causes no jump. The legs have no track of their own and hang from the body as its
// children.
constexpr const char* Figure = R"({
  "parts": [{"name": "body", "width": 60, "height": 80, "color": "#3b82f6"},
            {"name": "head", "parent": "body", "y": 60, "width": 40, "height": 40, "color": "#facc15"},
            {"name": "armL", "parent": "body", "x": -40, "y": 20, "width": 15, "height": 50, "color": "#34d37a"},
            {"name": "armR", "parent": "body", "x": 40, "y": 20, "width": 15, "height": 50, "color": "#34d37a"},
            {"name": "legL", "parent": "body", "x": -15, "y": -60, "width": 18, "height": 50, "color": "#ef4444"},
            {"name": "legR", "parent": "body", "x": 15, "y": -60, "width": 18, "height": 50, "color": "#ef4444"}],
  "animations": {"daiji": {"duration": 1, "parts": {
      "body": [{"t": 0, "y": 0}, {"t": 0.5, "y": 8, "ease": "InOutSine"}, {"t": 1, "y": 0}],
      "head": [{"t": 0, "rot": -5}, {"t": 0.5, "rot": 5}, {"t": 1, "rot": -5}],
      "armL": [{"t": 0, "rot": 20}, {"t": 0.5, "rot": -20}, {"t": 1, "rot": 20}],
      "armR": [{"t": 0, "rot": -20}, {"t": 0.5, "rot": 20}, {"t": 1, "rot": -20}]}}}})";

// The runner is built on a reference to the world, so it is declared after it: members are
// destroyed in reverse order and the runner goes first. The emitter pointers do not own their
// components.
struct Scene {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::unique_ptr<HeadlessRunner> runner;
  std::vector<ParticleSystem*> emitters;

  explicit Scene(bool draws) {
    runner = std::make_unique<HeadlessRunner>(*world, 1080, 1920, draws);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    const ParticleSettings stars = ParticleSettings::Parse(Stars, "bench");
    const char* names[] = {"xx", "k", "k2", "boom", "boom1"};
    for (int cell = 0; cell < 8; ++cell) {
      GameObject* burst = GameObject::Create("ClearBlockEff(Clone)", canvas);
      // Cells sit 116 apart and centred: cell 0 at x -406, cell 7 at 406.
      burst->SetLocalPosition({-406.0f + cell * 116.0f, 0, 0});
      for (const char* name : names) {
        auto* ps = GameObject::Create(name, burst)->AddComponent<ParticleSystem>();
        ps->SetSettings(stars);
        ps->Play();
        emitters.push_back(ps);
      }
    }
    auto figure = SkeletonData::Parse(Figure, "bench");
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GameObject::Create("man", canvas);
      // Five figures to a row: i = 7 is column 2, row 1, which gives x 0 and y 600.
      go->SetLocalPosition({-450.0f + (i % 5) * 225.0f, 400.0f + (i / 5) * 200.0f, 0});
      auto* view = go->AddComponent<SkeletonAnimation>();
      view->SetSkeletonData(figure);
      view->State()->SetAnimation(0, "daiji", true);
    }
    runner->Step(10);
  }

  // Emitters are checked after the step, so one that has died out is restarted at once and first
  // advances in the next frame. Without this the bursts would end and later iterations would
  // measure an emptier scene.
  void Frame() {
    runner->Step();
    for (ParticleSystem* ps : emitters) {
      if (!ps->IsAlive()) ps->Play();
    }
  }
};

void BM_AnimLogicFrame(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) scene.Frame();
  // Counted once after the loop, so the counter shows the load at the last frame, not an average.
  int particles = 0;
  for (ParticleSystem* ps : scene.emitters) particles += ps->ParticleCount();
  state.counters["particles"] = particles;
}
BENCHMARK(BM_AnimLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_AnimDrawList(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) {
    scene.Frame();
    // Build is called directly, which keeps Render out of this measurement; reading the command
    // count gives the result a use.
    scene.runner->Renderer().Build(*scene.world, 1080, 1920);
    benchmark::DoNotOptimize(scene.runner->Renderer().List().Commands().size());
  }
}
BENCHMARK(BM_AnimDrawList)->Unit(benchmark::kMicrosecond);

void BM_AnimDrawnFrame(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) {
    scene.Frame();
    scene.runner->Render();
  }
}
BENCHMARK(BM_AnimDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
