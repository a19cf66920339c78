// Drawing a 1080 x 1920 frame of ~300 objects with the software renderer (the headless
// backend): block-like tinted SVG pictures, some turned, some half transparent, a masked
// panel and a few text labels, whole and with only the turned ones redrawn. Also the part
// that only builds the draw list, a frame in which nothing changed, and each of the
// renderer's paths per pixel.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/render/SoftwareBackend.h"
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
    scene.runner->RenderWhole();
  }
  state.counters["objects"] = static_cast<double>(scene.world->ObjectCount());
}
BENCHMARK(BM_RenderFrameSoftware1080x1920)->Unit(benchmark::kMillisecond);

// Only the 120 stars turn: the frame redraws their bounds, not the screen.
void BM_RenderFrameStarsTurning(benchmark::State& state) {
  Scene scene(true);
  scene.runner->RenderWhole();
  for (auto _ : state) {
    scene.Turn();
    scene.runner->Render();
  }
  state.counters["redrawn_px"] = static_cast<double>(scene.runner->Renderer().LastDamagedPixels());
}
BENCHMARK(BM_RenderFrameStarsTurning)->Unit(benchmark::kMillisecond);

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

// A frame in which nothing changed: what a still screen costs each frame (the list built
// and compared, nothing drawn).
void BM_RenderFrameNothingChanged(benchmark::State& state) {
  Scene scene(true);
  scene.runner->RenderWhole();
  for (auto _ : state) benchmark::DoNotOptimize(scene.runner->Renderer().Render(*scene.world, scene.runner->Backend(), false));
}
BENCHMARK(BM_RenderFrameNothingChanged)->Unit(benchmark::kMicrosecond);

// The software renderer's paths, per pixel drawn: a 256 x 256 picture with soft edges onto a
// frame, copied (opaque), blended at its own size, faded, tinted, added, scaled up 1.5 times,
// and turned by 30 degrees (bilinear).
enum class Path { Copy, Blend, Faded, Tinted, Additive, Scaled, Turned };
void BM_RasterPath(benchmark::State& state, Path path) {
  SoftwareBackend backend(800, 800);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 200;
      // A third transparent, a third opaque, a third in between: like the game's art.
      p[3] = path == Path::Copy ? 255 : static_cast<std::uint8_t>(x < 85 ? 0 : x < 170 ? 255 : (x * 3) & 255);
    }
  }
  auto sprite = std::make_shared<Sprite>(s, "bench");
  const float size = path == Path::Scaled ? 384.0f : 256.0f;
  std::array<RenderVertex, 4> quad{RenderVertex{100, 100, 0, 0}, RenderVertex{100 + size, 100, 1, 0},
                                   RenderVertex{100 + size, 100 + size, 1, 1}, RenderVertex{100, 100 + size, 0, 1}};
  if (path == Path::Turned) {
    const float c = std::cos(0.5236f), sn = std::sin(0.5236f);
    for (RenderVertex& v : quad) {
      const float x = v.x - 228, y = v.y - 228;
      v.x = 400 + x * c - y * sn;
      v.y = 400 + x * sn + y * c;
    }
  }
  const Color color = path == Path::Faded ? Color{1, 1, 1, 0.5f} : path == Path::Tinted ? Color{1, 0.5f, 0.2f, 1} : Color::White();
  const BlendMode blend = path == Path::Additive ? BlendMode::Additive : BlendMode::Normal;
  backend.BeginFrame(Color::Black());
  for (auto _ : state) backend.DrawQuad(sprite, quad, color, blend);
  state.counters["ns_per_px"] = benchmark::Counter(size * size, benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_RasterPath, copy, Path::Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterPath, blend, Path::Blend)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterPath, faded, Path::Faded)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterPath, tinted, Path::Tinted)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterPath, additive, Path::Additive)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterPath, scaled, Path::Scaled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterPath, turned, Path::Turned)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
