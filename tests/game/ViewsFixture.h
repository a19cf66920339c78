#pragma once
// A headless world at half the reference resolution (540 x 960 pixels, 0.5 pixel per canvas
// unit) with a canvas, an event system and a component that runs one touch pass per frame,
// plus helpers to press, move and release fingers in canvas units.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace GameViewsTest {

// Runs the touch manager's pass in Update, as the game screen's input model does.
class TouchPass : public Engine::Component {
 protected:
  void Update() override { Trel::TouchManager::InputManagerLoop(); }
};

class ViewsFixture : public ::testing::Test {
 protected:
  static constexpr int Width = 540;
  static constexpr int Height = 960;
  static constexpr float PixelsPerUnit = 0.5f;

  void SetUp() override {
    Engine::Input::ResetState();
    Engine::Screen::ResetState();
    Engine::TweenManager::ResetState();
    Trel::TouchManager::ResetState();
    Trel::Touchable::ResetState();
    world = std::make_unique<Engine::World>();
    runner = std::make_unique<Engine::HeadlessRunner>(*world, Width, Height, false);
    canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::GameObject::Create("TouchPass")->AddComponent<TouchPass>();
  }
  void TearDown() override {
    runner.reset();
    world.reset();
    Trel::TouchManager::ResetState();
    Trel::Touchable::ResetState();
    Engine::TweenManager::ResetState();
    Engine::Input::ResetState();
    Engine::Screen::ResetState();
  }

  // Canvas units (origin at the canvas centre, y up) to screen pixels (origin bottom-left).
  static Engine::Vec2 ToScreen(Engine::Vec2 canvasPoint) {
    return {Width / 2.0f + canvasPoint.x * PixelsPerUnit, Height / 2.0f + canvasPoint.y * PixelsPerUnit};
  }
  void Press(int finger, Engine::Vec2 canvasPoint) {
    const Engine::Vec2 p = ToScreen(canvasPoint);
    Engine::Input::InjectTouchDown(finger, p.x, p.y);
  }
  void Move(int finger, Engine::Vec2 canvasPoint) {
    const Engine::Vec2 p = ToScreen(canvasPoint);
    Engine::Input::InjectTouchMove(finger, p.x, p.y);
  }
  void Release(int finger, Engine::Vec2 canvasPoint) {
    const Engine::Vec2 p = ToScreen(canvasPoint);
    Engine::Input::InjectTouchUp(finger, p.x, p.y);
  }
  void Frames(int n = 1) { runner->Step(n); }

  std::unique_ptr<Engine::World> world;
  std::unique_ptr<Engine::HeadlessRunner> runner;
  Engine::GameObject* canvas = nullptr;
};

}  // namespace GameViewsTest
