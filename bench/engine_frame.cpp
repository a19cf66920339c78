// Logic cost of one headless frame: 300 objects, each with a component that moves itself in
// Update, a third of them re-arming timed calls and a third running routines. No drawing.
// The tween engine adds its running tweens through the Tweens frame hook; benchmark it by
// registering them in MakeScene (see the marked spot).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/sys/Clock.h"
#include "engine/time/Delay.h"
#include "engine/time/Waits.h"

using namespace Engine;

namespace {

class Mover : public Component {
 public:
  int index = 0;

 protected:
  void Start() override {
    if (index % 3 == 1) Arm();
    if (index % 3 == 2) StartRoutine(Loop());
  }
  void Update() override {
    GameObject* go = GetGameObject();
    Vec3 p = go->LocalPosition();
    p.x += Time::DeltaTime() * 10.0f;
    if (p.x > 500.0f) p.x = -500.0f;
    go->SetLocalPosition(p);
    go->SetLocalRotation(go->LocalRotation() + 1.0f);
  }

 private:
  void Arm() {
    Delay::Run(this, [this] { Arm(); }, 0.25);
  }
  Task<> Loop() {
    for (;;) {
      co_await WaitForSeconds(0.1);
      GetGameObject()->SetLocalScale({1.01f, 1.01f, 1.0f});
      co_await NextFrame{};
    }
  }
};

struct Scene {
  Sys::ManualRealtime clock;
  std::unique_ptr<World> world = std::make_unique<World>();

  Scene() {
    world->DriveRealtime(&clock);
    int index = 0;
    // 30 panels of 9 items under one canvas: 300 objects in all.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Mover>()->index = index++;
    for (int p = 0; p < 29; ++p) {
      GameObject* panel = GameObject::Create("panel", canvas);
      panel->AddComponent<Mover>()->index = index++;
      for (int i = 0; i < 9; ++i) {
        GameObject* item = GameObject::Create("item", panel);
        item->AddComponent<Mover>()->index = index++;
      }
    }
    for (; index < 300; ++index) GameObject::Create("extra")->AddComponent<Mover>()->index = index;
    // Tweens: the tween engine registers its update here, e.g. 100 running moves.
    world->Step();  // everyone has started
  }
};

void BM_EngineFrame300Objects(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.world->Step();
  state.counters["objects"] = static_cast<double>(scene.world->ObjectCount()) / 2;
  state.counters["routines"] = static_cast<double>(scene.world->Routines().Count());
  state.counters["timedCalls"] = static_cast<double>(scene.world->Timers().Count());
}
BENCHMARK(BM_EngineFrame300Objects)->Unit(benchmark::kMicrosecond);

// The cost of finding and transforming: world positions of every object, as a renderer or a
// raycast pass would need them.
void BM_WorldPositions300Objects(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    float sum = 0.0f;
    std::vector<GameObject*> stack;
    for (const auto& r : scene.world->Roots()) stack.push_back(r.get());
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      sum += go->Position().x;
      for (const auto& c : go->Children()) stack.push_back(c.get());
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_WorldPositions300Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
