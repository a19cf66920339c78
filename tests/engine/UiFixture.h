#pragma once
// A world with one canvas at the reference resolution, drawn headless.
#include <gtest/gtest.h>
#include <SDL.h>

#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace Engine::TestUi {

// A file name in the temp folder that no other test run (another checkout, say) shares.
inline std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "/slidestack-" + std::to_string(::getpid()) + "-" + name;
}

// One pixel of a straight RGBA32 picture (a screenshot) as 0xRRGGBBAA.
inline std::uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// One pixel of a headless runner's frame as 0xRRGGBBAA.
inline std::uint32_t FramePixel(HeadlessRunner& runner, int x, int y) {
  return static_cast<SoftwareBackend&>(runner.Backend()).PixelRgba(x, y);
}

class UiFixture : public ::testing::Test {
 protected:
  // Screen pixels; the canvas is 1080 x 1920 units at scale width / 1080.
  explicit UiFixture(int width = 270, int height = 480) : _width(width), _height(height) {}

  void SetUp() override {
    Input::ResetState();
    Screen::ResetState();
    Resources::ResetState();
    world = std::make_unique<World>();
    runner = std::make_unique<HeadlessRunner>(*world, _width, _height);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    scaler = canvas->AddComponent<CanvasScaler>();
  }
  void TearDown() override {
    runner.reset();
    world.reset();
    Input::ResetState();
    Screen::ResetState();
  }

  // A plain coloured rectangle centred at (x, y) canvas units.
  GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition(Vec3{at.x, at.y, 0});
    go->SetSize(size);
    go->AddComponent<Image>()->SetColor(color);
    return go;
  }

  // Canvas point (units from the canvas centre, y up) to a pixel of the frame (y down).
  std::uint32_t Pixel(Vec2 canvasPoint) {
    float s = static_cast<float>(_width) / 1080.0f;
    int x = static_cast<int>(_width / 2.0f + canvasPoint.x * s);
    int y = static_cast<int>(_height / 2.0f - canvasPoint.y * s);
    return FramePixel(*runner, x, y);
  }

  int _width, _height;
  std::unique_ptr<World> world;
  std::unique_ptr<HeadlessRunner> runner;
  GameObject* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
};

}  // namespace Engine::TestUi
