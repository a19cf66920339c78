// Logic cost of one headless frame with 300 scene objects and 100 running tweens (no drawing):
// the whole world step, and the tween pass alone, side by side.
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

// 30 boards of 10 objects; 100 endless tweens of every kind the game uses.
struct Scene {
  std::unique_ptr<World> world = std::make_unique<World>();
  // Group g sits at index 10 * g with its nine items right after it, so the 30 groups fill 300
  // entries.
  std::vector<GameObject*> objects;

  Scene() {
    // The tween manager's state is static and outlives a scene, so tweens left by an earlier
    // benchmark must go before this one adds its own.
    TweenManager::ResetState();
    for (int g = 0; g < 30; ++g) {
      GameObject* group = GameObject::Create("group");
      objects.push_back(group);
      for (int i = 0; i < 9; ++i) objects.push_back(GameObject::Create("item", group));
    }
    for (int i = 0; i < 100; ++i) {
      // Every third object gets a tween, up to index 297. When i is a multiple of 10 the index is
      // too (i = 10 gives 30), so ten of the LocalMove tweens move a whole group with its items.
      GameObject* go = objects[i * 3];
      switch (i % 5) {
        case 0:
          Tween::LocalMove(go, {100, 200, 0}, 0.5f)->SetEase(Ease::OutSine)->SetLoops(-1, LoopType::Yoyo);
          break;
        case 1:
          Tween::Scale(go, 1.5f, 0.8f)->SetEase(Ease::OutBack)->SetLoops(-1, LoopType::Yoyo);
          break;
        case 2:
          Tween::LocalRotate(go, 360.0f, 3.0f)->SetRelative()->SetEase(Ease::Linear)->SetLoops(-1);
          break;
        case 3:
          Tween::LocalPath(go, {{0, 300, 0}, {-600, 100, 0}, {-600, 200, 0}}, 0.6f, 10)
              ->SetLoops(-1)
              ->SetUpdate(true);
          break;
        case 4: {
          // Both moves aim at positions taken from this starting x, so each wiggle ends where it
          // began and the endless loop does not drift.
          const float x0 = go->LocalPosition().x;
          auto wiggle = Tween::Sequence()
                            ->Append(Tween::LocalMoveX(go, x0 + 20, 0.2f)->SetDelay(0.05f))
                            ->Append(Tween::LocalMoveX(go, x0, 0.2f)->SetDelay(0.05f))
                            ->SetLoops(3);
          Tween::Sequence()->Append(wiggle)->AppendInterval(1.5f)->SetLoops(-1)->SetUpdate(true)->SetId(i);
          break;
        }
      }
    }
  }
  ~Scene() {
    // Tweens are dropped first, while the objects they were given still exist.
    TweenManager::ResetState();
    world.reset();
  }
};

void BM_FrameWith100Tweens(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.world->Step(1.0 / 60.0);
  state.counters["tweens"] = TweenManager::Count();
  state.counters["objects"] = static_cast<double>(scene.objects.size());
}
BENCHMARK(BM_FrameWith100Tweens);

void BM_TweenPassAlone(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) TweenManager::Step(1.0f / 60.0f, 1.0f / 60.0f);
  state.counters["tweens"] = TweenManager::Count();
}
BENCHMARK(BM_TweenPassAlone);

void BM_EmptyFrame300Objects(benchmark::State& state) {
  Scene scene;
  // The scene always starts its 100 tweens; killing them before the timed loop leaves the same
  // objects as a baseline for the frame with tweens.
  TweenManager::KillAll();
  for (auto _ : state) scene.world->Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame300Objects);

// Making and finishing tweens is the other per-frame cost: a turn starts dozens at once.
void BM_CreateAndFinish100Tweens(benchmark::State& state) {
  Scene scene;
  TweenManager::KillAll();
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      // At 0.01 s each tween is shorter than the 1/60 s (about 0.0167 s) step below, so that
      // single step finishes all 100 and none pile up across iterations.
      Tween::LocalMoveX(scene.objects[i], 10.0f, 0.01f)->SetEase(Ease::OutSine)->OnComplete([] {});
    }
    TweenManager::Step(1.0f / 60.0f, 1.0f / 60.0f);
  }
}
BENCHMARK(BM_CreateAndFinish100Tweens);

}  // namespace

BENCHMARK_MAIN();
