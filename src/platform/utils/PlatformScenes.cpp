/*
 * Builds the splash, loading and test scenes in code and keeps the platform singletons available
 * to them. Register hands the three builders to Engine::Scenes under their names. The splash gives
 * its SplashManager the loading scene's name, and the loading scene's own component goes on to the
 * game scene. Both of those builders call EnsurePlatformObjects before making their canvas, so
 * whichever runs first creates the singletons and the other finds them; the test scene does
 * without.
 */
#include "platform/utils/PlatformScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/MyAppClientFactory.h"
#include "platform/desktop/DesktopAppInfo.h"
#include "platform/desktop/DesktopOverlay.h"
#include "platform/utils/AdManager.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/AndroidBackButtonHandler.h"
#include "platform/utils/GameConfig.h"
#include "platform/utils/LoadingScene.h"
#include "platform/utils/SdkProxyController.h"
#include "platform/utils/SplashManager.h"
#include "platform/utils/TestScene.h"

namespace MyApp::Utils {
namespace {

using Engine::GameObject;

// The reference resolution of each canvas here; backgrounds use the same size, so they fill the
// letterboxed area exactly.
constexpr float Width = 1080.0f;
constexpr float Height = 1920.0f;

GameObject* Place(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0.0f});
  go->SetSize(size);
  go->SetPivot({0.5f, 0.5f});  // positions from the canvas centre
  return go;
}

GameObject* MakeCanvas() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
  scaler->SetReferenceResolution({Width, Height});
  scaler->SetLetterbox(true);
  return canvas;
}

Engine::Text* Label(GameObject* go, const char* text, int size, Engine::Color color) {
  auto* label = go->AddComponent<Engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  // Labels are decoration, so they must not catch touches meant for something beneath them.
  label->SetRaycastTarget(false);
  return label;
}

// Night sky, moon and the game's name, faded in as one group.
void BuildSplash() {
  Engine::World::Get().BeginBuild();
  PlatformScenes::EnsurePlatformObjects();
  GameObject* canvas = MakeCanvas();
  GameObject* splash = Place("splash", canvas, {0, 0}, {Width, Height});
  // The group sits on the splash object, the parent of sky, moon and title, so one alpha covers
  // them all.
  auto* group = splash->AddComponent<Engine::CanvasGroup>();
  auto* sky = Place("bg", splash, {0, 0}, {Width, Height})->AddComponent<Engine::Image>();
  sky->SetSpritePath("Images3/Bg/bg_0");
  sky->SetRaycastTarget(false);
  // The game screen's moon: its face over its glow, a little larger than in the game.
  auto* glow = Place("moonGlow", splash, {0, 480}, {420, 420})->AddComponent<Engine::Image>();
  glow->SetSpritePath("Images3/Bg/moon_glow");
  glow->SetRaycastTarget(false);
  // Same centre as the glow: 420 against 240 leaves a rim of 90 units of glow on each side of the
  // face.
  auto* moon = Place("moon", splash, {0, 480}, {240, 240})->AddComponent<Engine::Image>();
  moon->SetSpritePath("Images3/Bg/moon_0");
  moon->SetRaycastTarget(false);
  Label(Place("title", splash, {0, 100}, {Width, 200}), "Slidestack", 120, Engine::Color::White());

  auto* manager = canvas->AddComponent<SplashManager>();
  manager->SceneName = PlatformScenes::LoadingSceneName;
  // The manager lives on the canvas, outside the group, and reaches the group through this
  // reference.
  manager->CanvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
  canvas->AddComponent<AndroidBackButtonHandler>();
  canvas->AddComponent<AdManager>();
  Engine::World::Get().EndBuild();
}

void BuildLoading() {
  Engine::World::Get().BeginBuild();
  PlatformScenes::EnsurePlatformObjects();
  GameObject* canvas = MakeCanvas();
  auto* sky = Place("bg", canvas, {0, 0}, {Width, Height})->AddComponent<Engine::Image>();
  sky->SetSpritePath("Images3/Bg/bg_0");
  canvas->AddComponent<LoadingScene>();
  Engine::World::Get().EndBuild();
}

void BuildTest() {
  Engine::World::Get().BeginBuild();
  GameObject* canvas = MakeCanvas();
  auto* text = Label(Place("text", canvas, {0, 0}, {Width, 200}), "", 72, Engine::Color::White());
  canvas->AddComponent<TestScene>()->_text = Engine::Ref<Engine::Text>(text);
  Engine::World::Get().EndBuild();
}

}  // namespace

void PlatformScenes::Register() {
  Engine::Scenes::Register(SplashScene, BuildSplash);
  Engine::Scenes::Register(LoadingSceneName, BuildLoading);
  Engine::Scenes::Register(TestSceneName, BuildTest);
}

// Returns early when all three singletons exist. Otherwise one new object receives just the
// missing ones: if only GameConfig is gone, the object carries GameConfig alone.
void PlatformScenes::EnsurePlatformObjects() {
  if (SdkProxyController::Instance.Get() && AdsController::Instance.Get() && GameConfig::Instance.Get()) return;
  GameObject* go = Engine::World::Get().CreateObject(PlatformObject);
  if (!SdkProxyController::Instance.Get()) go->AddComponent<SdkProxyController>();
  if (!AdsController::Instance.Get()) {
    auto* ads = go->AddComponent<AdsController>();
    // With the Java client the presenter stays unset.
    if (!MyAppClientFactory::UsesJava()) {
      // The desktop has no ad SDK: a demo video shows the overlay's "AD" panel, then rewards.
      const double seconds = Desktop::DesktopAppInfo::Load().rewardVideoSeconds;
      // The length is read once and captured by value. Both panel callbacks hold their own copy of
      // finished: the first reports a watched video, the second a skipped one. Without an overlay
      // there is nothing to wait for, so the video counts as watched at once.
      ads->DemoPresenter = [seconds](std::function<void(bool)> finished) {
        if (Desktop::DesktopOverlay* overlay = Desktop::DesktopOverlay::Get()) {
          overlay->ShowAdPanel(seconds, [finished] { finished(true); }, [finished] { finished(false); });
        } else {
          finished(true);
        }
      };
    }
  }
  if (!GameConfig::Instance.Get()) go->AddComponent<GameConfig>();
  // Without this the object would go with the scene being built, and the singletons with it.
  Engine::World::Get().DontDestroyOnLoad(go);
}

}  // namespace MyApp::Utils
