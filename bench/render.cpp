// Drawing a 1080 x 1920 frame of ~300 objects with SDL's software renderer (the headless
// backend): block-like tinted SVG pictures, some turned, some half transparent, a masked
// panel and a few text labels. Also the part that only builds the draw list, and the whole
// frame on the backend that draws nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

struct Scene {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::unique_ptr<HeadlessRunner> runner;
  std::vector<GameObject*> turning;

  explicit Scene(bool draws) {
    runner = std::make_unique<HeadlessRunner>(*world, 1080, 1920, draws);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* sky = GameObject::Create("sky", canvas);
    sky->SetSize({1080, 1920});
    sky->AddComponent<Image>()->SetSprite(Resources::LoadSprite("engine/sky", 1080, 1920));
    GameObject* board = GameObject::Create("board", canvas);
    board->SetSize({928, 1160});
    board->AddComponent<RectMask>();
    SpritePtr badge = Resources::LoadSprite("engine/badge", 112, 112);  // drawn at its own size, as the game art is
    const Color hues[] = {Color::FromBytes(0x3b, 0x82, 0xf6), Color::FromBytes(0x34, 0xd3, 0x7a),
                          Color::FromBytes(0xf4, 0x72, 0xb6), Color::FromBytes(0xef, 0x44, 0x44),
                          Color::FromBytes(0xfa, 0xcc, 0x15)};
    // 8 x 10 board cells, each a block with an overlay: 160 objects.
    for (int row = 0; row < 10; ++row) {
      for (int col = 0; col < 8; ++col) {
        GameObject* block = GameObject::Create("block", board);
        block->SetLocalPosition({-406.0f + col * 116.0f, -522.0f + row * 116.0f, 0});
        block->SetSize({112, 112});
        Image* image = block->AddComponent<Image>();
        image->SetSprite(badge);
        image->SetColor(hues[(row * 8 + col) % 5]);
        GameObject* shine = GameObject::Create("shine", block);
        shine->SetSize({80, 20});
        shine->SetLocalPosition({0, 36, 0});
        shine->AddComponent<Image>()->SetColor(Color{1, 1, 1, 0.35f});
      }
    }
    // Effects: 120 small turned, half-transparent pictures in a fading group.
    GameObject* effects = GameObject::Create("effects", canvas);
    effects->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
    for (int i = 0; i < 120; ++i) {
      GameObject* star = GameObject::Create("star", effects);
      star->SetLocalPosition({-480.0f + (i % 12) * 88.0f, -860.0f + (i / 12) * 170.0f, 0});
      star->SetSize({60, 60});
      star->SetLocalRotation(static_cast<float>(i * 7));
      Image* image = star->AddComponent<Image>();
      image->SetSprite(Resources::LoadSprite("engine/star", 60, 60));
      image->SetAlpha(0.6f);
      turning.push_back(star);
    }
    // Score panel: 12 labels.
    for (int i = 0; i < 12; ++i) {
      GameObject* label = GameObject::Create("label", canvas);
      label->SetLocalPosition({0, 700.0f + (i % 3) * 60.0f, 0});
      label->SetSize({1000, 60});
      Text* text = label->AddComponent<Text>();
      text->SetText(i % 2 ? "Score <color=yellow>12345</color>" : "回退 3 步！");
      text->SetFontSize(48);
    }
  }
  void Turn() {
    for (GameObject* go : turning) go->SetLocalRotation(go->LocalRotation() + 1.0f);
  }
};

void BM_RenderFrameSoftware1080x1920(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) {
    scene.Turn();
    scene.runner->Render();
  }
  state.counters["objects"] = static_cast<double>(scene.world->ObjectCount());
}
BENCHMARK(BM_RenderFrameSoftware1080x1920)->Unit(benchmark::kMillisecond);

void BM_BuildDrawListOnly(benchmark::State& state) {
  Scene scene(true);
  SceneRenderer renderer;
  for (auto _ : state) {
    scene.Turn();
    renderer.Build(*scene.world, 1080, 1920);
    benchmark::DoNotOptimize(renderer.List().Signature());
  }
}
BENCHMARK(BM_BuildDrawListOnly)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameNullBackend(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) {
    scene.Turn();
    benchmark::DoNotOptimize(scene.runner->Render());
  }
}
BENCHMARK(BM_RenderFrameNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
