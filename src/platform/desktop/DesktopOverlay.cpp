#include "platform/desktop/DesktopOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace MyApp::Desktop {
namespace {

using Engine::Color;
using Engine::GameObject;

struct State {
  Engine::Ref<DesktopOverlay> overlay;
};

State& S() {
  static State state;
  return state;
}

// Big enough to cover any window shape the canvas scaler makes of the reference 1080 x 1920.
constexpr Engine::Vec2 Cover{6000, 6000};

GameObject* Box(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0});
  go->SetSize(size);
  go->AddComponent<Engine::Image>()->SetColor(color);
  return go;
}

Engine::Text* Label(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size, const std::string& text,
                    int fontSize) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0});
  go->SetSize(size);
  auto* label = go->AddComponent<Engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetColor(Color::White());
  label->SetRaycastTarget(false);
  return label;
}

void MakeButton(const char* name, GameObject* parent, Engine::Vec2 at, const char* text, Color color,
                std::function<void(const std::string&)> onClick) {
  GameObject* go = Box(name, parent, at, {300, 120}, color);
  auto* button = go->AddComponent<Engine::Button>();
  button->SetArgument(name);
  button->SetOnClick(std::move(onClick));
  Label("text", go, {0, 0}, {300, 120}, text, 48);
}

const Color Panel = Color::FromBytes(0x1e, 0x29, 0x3b, 0xf2);
const Color Dim = Color::FromBytes(0x05, 0x08, 0x18, 0xb0);
const Color Accent = Color::FromBytes(0x8b, 0x5c, 0xf6);
const Color Quiet = Color::FromBytes(0x47, 0x55, 0x69);

}  // namespace

DesktopOverlay* DesktopOverlay::Get() {
  if (DesktopOverlay* overlay = S().overlay.Get()) return overlay;
  Engine::World* world = Engine::World::Current();
  if (world == nullptr) return nullptr;
  world->BeginBuild();
  GameObject* root = world->CreateObject("DesktopOverlay");
  root->AddComponent<Engine::Canvas>()->SetSortingOrder(SortingOrder);
  root->AddComponent<Engine::CanvasScaler>();
  // Buttons need an event system; a scene that brings its own is fine too (only the first acts).
  if (Engine::EventSystem::Current() == nullptr) root->AddComponent<Engine::EventSystem>();
  auto* overlay = root->AddComponent<DesktopOverlay>();
  overlay->Build();
  world->EndBuild();
  world->DontDestroyOnLoad(root);
  S().overlay = Engine::Ref<DesktopOverlay>(overlay);
  return overlay;
}

void DesktopOverlay::Post(std::function<void()> action) {
  DesktopOverlay* overlay = Get();
  if (overlay == nullptr) {
    Engine::Log::Warn("desktop: no world; an SDK answer was dropped");
    return;
  }
  overlay->_posted.push_back(std::move(action));
}

void DesktopOverlay::Build() {
  GameObject* root = GetGameObject();

  _exit = Box("exitConfirm", root, {0, 0}, Cover, Dim);
  GameObject* question = Box("panel", _exit, {0, 0}, {820, 480}, Panel);
  Label("title", question, {0, 110}, {760, 120}, "Quit Slidestack?", 60);
  MakeButton("quit", question, {-180, -110}, "Quit", Accent, [this](const std::string&) { AnswerExit(true); });
  MakeButton("cancel", question, {180, -110}, "Cancel", Quiet, [this](const std::string&) { AnswerExit(false); });
  _exit->SetActive(false);

  _ad = Box("rewardVideo", root, {0, 0}, Cover, Color::FromBytes(0x02, 0x04, 0x10, 0xf0));
  GameObject* screen = Box("panel", _ad, {0, 0}, {900, 1200}, Panel);
  Box("band", screen, {0, 300}, {900, 360}, Accent);
  Label("title", screen, {0, 300}, {860, 300}, "AD", 220);
  Label("line", screen, {0, -60}, {860, 120}, "Your reward is on its way", 52);
  _adCountdown = Label("countdown", screen, {0, -260}, {860, 120}, "", 64);
  _ad->SetActive(false);

  // Last, so a toast shows above the question and the ad, as a phone's does.
  _toast = Box("toast", root, {0, -640}, {920, 140}, Color::FromBytes(0x11, 0x18, 0x27, 0xe0));
  _toast->GetComponent<Engine::Image>()->SetRaycastTarget(false);
  _toastGroup = _toast->AddComponent<Engine::CanvasGroup>();
  _toastText = Label("text", _toast, {0, 0}, {880, 130}, "", 44);
  _toast->SetActive(false);
}

void DesktopOverlay::ShowToast(const std::string& message, double seconds) {
  _toastText->SetText(message);
  _toastSeconds = std::max(seconds, ToastFade);
  _toastEnds = Engine::Time::UnscaledTime() + _toastSeconds;
  _toastGroup->SetAlpha(1.0f);
  _toast->SetActive(true);
}

void DesktopOverlay::ShowExitConfirm(std::function<void()> onConfirm, std::function<void()> onCancel) {
  _onConfirm.push_back(std::move(onConfirm));
  _onCancel.push_back(std::move(onCancel));
  _exit->SetActive(true);
}

void DesktopOverlay::AnswerExit(bool quit) {
  if (!_exit->ActiveSelf()) return;
  _exit->SetActive(false);
  auto confirm = std::move(_onConfirm);
  auto cancel = std::move(_onCancel);
  _onConfirm.clear();
  _onCancel.clear();
  for (auto& action : quit ? confirm : cancel) {
    if (action) action();
  }
}

void DesktopOverlay::ShowAdPanel(double seconds, std::function<void()> onFinished) {
  if (_ad->ActiveSelf() && _onAdFinished) {
    // A second show while one runs: the first still finishes, and both are answered then.
    auto first = std::move(_onAdFinished);
    _onAdFinished = [first = std::move(first), second = std::move(onFinished)] {
      if (first) first();
      if (second) second();
    };
  } else {
    _onAdFinished = std::move(onFinished);
    _adEnds = Engine::Time::UnscaledTime() + seconds;
  }
  _adCountdown->SetText(fmt::format("Reward in {} s", static_cast<int>(std::ceil(seconds))));
  _ad->SetActive(true);
}

bool DesktopOverlay::IsToastShown() const { return _toast->ActiveSelf(); }
std::string DesktopOverlay::ToastText() const { return _toastText->GetText(); }
bool DesktopOverlay::IsExitConfirmShown() const { return _exit->ActiveSelf(); }
bool DesktopOverlay::IsAdPanelShown() const { return _ad->ActiveSelf(); }

void DesktopOverlay::Update() {
  const double now = Engine::Time::UnscaledTime();
  if (_toast->ActiveSelf()) {
    const double left = _toastEnds - now;
    if (left <= 0) {
      _toast->SetActive(false);
    } else if (left < ToastFade) {
      _toastGroup->SetAlpha(static_cast<float>(left / ToastFade));
    }
  }
  if (_ad->ActiveSelf()) {
    const double left = _adEnds - now;
    if (left <= 0) {
      _ad->SetActive(false);
      auto done = std::move(_onAdFinished);
      _onAdFinished = nullptr;
      if (done) done();
    } else {
      _adCountdown->SetText(fmt::format("Reward in {} s", static_cast<int>(std::ceil(left))));
    }
  }
  // What was posted before this frame; anything posted now waits for the next.
  auto posted = std::move(_posted);
  _posted.clear();
  for (auto& action : posted) {
    if (action) action();
  }
}

}  // namespace MyApp::Desktop
