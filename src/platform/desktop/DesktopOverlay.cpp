#include "platform/desktop/DesktopOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "services/ManagerDialog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LocalText.h"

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

const Color Cream = Color::FromBytes(0xff, 0xf6, 0xd8);
const Color Gold = Color::FromBytes(0xff, 0xe0, 0x8a);
const Color Navy = Color::FromBytes(0x16, 0x12, 0x4a);
// The veil behind the question (the game shows through), and the ad's near-black screen.
const Color Dim = Color::FromBytes(0x05, 0x04, 0x18, 0xb8);
const Color AdCover = Color::FromBytes(0x02, 0x04, 0x10, 0xf0);

// Big enough to cover any window shape the canvas scaler makes of the reference 1080 x 1920.
constexpr Engine::Vec2 Cover{6000, 6000};

GameObject* Place(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0});
  go->SetSize(size);
  return go;
}

GameObject* Box(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size, Color color) {
  GameObject* go = Place(name, parent, at, size);
  go->AddComponent<Engine::Image>()->SetColor(color);
  return go;
}

Engine::Image* Picture(GameObject* go, const char* path) {
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSpritePath(path);
  image->SetRaycastTarget(false);
  return image;
}

// A picture that stretches sideways only (buttons keep their round ends).
Engine::Image* Plate(GameObject* go, const char* path, float ends) {
  auto* image = Picture(go, path);
  image->SetType(Engine::ImageType::Sliced);
  image->SetSliceBorder({ends, 0.0f, ends, 0.0f});
  return image;
}

Engine::Text* Label(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size, int fontSize,
                    Color color = Color::White(), float outline = 0.0f, Color outlineColor = Color::Black()) {
  auto* label = Place(name, parent, at, size)->AddComponent<Engine::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  if (outline > 0.0f) label->SetOutline(outlineColor, outline);
  return label;
}

// The game's dialog panel: its glossy frame over an opaque fill, so nothing shows through.
void Panel(GameObject* parent, Engine::Vec2 size) {
  Box("panelBack", parent, {0, 0}, {size.x - 110.0f, size.y - 110.0f}, Color::FromBytes(0x14, 0x1e, 0x5a))
      ->GetComponent<Engine::Image>()
      ->SetRaycastTarget(false);
  auto* frame = Picture(Place("frame", parent, {0, 0}, size), "Images3/Dialog/panel");
  frame->SetType(Engine::ImageType::Sliced);
  frame->SetSliceBorder({90.0f, 400.0f, 90.0f, 400.0f});
  // Touches on the panel stay on it.
  frame->SetRaycastTarget(true);
}

// The pink ribbon across the top of a dialog, with its title.
Engine::Text* Ribbon(GameObject* parent, float y) {
  GameObject* ribbon = Place("ribbon", parent, {0, y}, {760, 170});
  Picture(ribbon, "Images3/Dialog/title_ribbon");
  return Label("title", ribbon, {0, 12}, {600, 110}, 62, Cream, 6.0f, Color::FromBytes(0x7a, 0x0e, 0x5e));
}

// A glossy button (green or blue) with its caption; a press darkens it.
Engine::Text* MakeButton(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size, bool green,
                         std::function<void(const std::string&)> onClick) {
  GameObject* go = Place(name, parent, at, size);
  Plate(go, green ? "Images3/Dialog/btn_green" : "Images3/Dialog/btn_blue", 70.0f)->SetRaycastTarget(true);
  auto* button = go->AddComponent<Engine::Button>();
  button->SetArgument(name);
  button->SetOnClick(std::move(onClick));
  const Color edge = green ? Color::FromBytes(0x1c, 0x6b, 0x1a) : Color::FromBytes(0x1b, 0x3c, 0x9e);
  return Label("caption", go, {0, 6}, {size.x - 60.0f, size.y - 30.0f}, 54, Color::White(), 4.0f, edge);
}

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

// Each part is made the first time it shows: the overlay itself is made at the start (SDK
// answers go through it), when its pictures would still be on their way.
void DesktopOverlay::BuildExit() {
  if (_exit != nullptr) return;
  GameObject* root = GetGameObject();
  // The exit question: a dialog of the game's own, the sad dog between the question and
  // the two answers.
  _exit = Box("exitConfirm", root, {0, 0}, Cover, Dim);
  // (Taller than its frame's two fixed ends, 400 each, so the frame's light runs unbroken.)
  GameObject* question = Place("panel", _exit, {0, -20}, {860, 880});
  Panel(question, question->Size());
  _exitTitle = Ribbon(question, 432);
  Picture(Place("dog", question, {0, 90}, {260, 296}), "Images3/Dialog/dog_sad");
  _exitQuit = MakeButton("quit", question, {-200, -262}, {360, 150}, false,
                         [this](const std::string&) { AnswerExit(true); });
  _exitCancel = MakeButton("cancel", question, {200, -262}, {360, 150}, true,
                           [this](const std::string&) { AnswerExit(false); });
  _exit->SetActive(false);
  KeepToastOnTop();
}

void DesktopOverlay::BuildAd() {
  if (_ad != nullptr) return;
  GameObject* root = GetGameObject();
  // The rewarded video's stand-in: its screen, the reward on its way, the seconds left in a
  // ring, and a way out that gives up the reward.
  _ad = Box("rewardVideo", root, {0, 0}, Cover, AdCover);
  GameObject* screen = Place("panel", _ad, {0, -40}, {900, 1260});
  Panel(screen, screen->Size());
  _adTitle = Ribbon(screen, 618);
  Picture(Place("video", screen, {0, 300}, {600, 360}), "Images3/Dialog/ad_screen");
  _adLine = Label("line", screen, {0, 40}, {780, 110}, 56, Cream, 4.0f, Navy);
  GameObject* ring = Place("ring", screen, {0, -150}, {200, 200});
  Picture(ring, "Images3/Dialog/countdown_ring");
  _adSeconds = Label("seconds", ring, {0, 4}, {160, 150}, 100, Gold, 5.0f, Color::FromBytes(0x7a, 0x3a, 0x00));
  _adCountdown = Label("countdown", screen, {0, -300}, {780, 90}, 44, Cream, 3.0f, Navy);
  _adSkip = MakeButton("skip", screen, {0, -470}, {320, 130}, false, [this](const std::string&) { SkipAd(); });
  _ad->SetActive(false);
  KeepToastOnTop();
}

void DesktopOverlay::BuildToast() {
  if (_toast != nullptr) return;
  _toast = Box("toast", GetGameObject(), {0, -640}, {920, 140}, Color::FromBytes(0x11, 0x18, 0x27, 0xe0));
  _toast->GetComponent<Engine::Image>()->SetRaycastTarget(false);
  _toastGroup = _toast->AddComponent<Engine::CanvasGroup>();
  _toastText = Label("text", _toast, {0, 0}, {880, 130}, 44);
  _toast->SetActive(false);
}

// A toast shows above the question and the ad, as a phone's does.
void DesktopOverlay::KeepToastOnTop() {
  if (_toast != nullptr) _toast->SetAsLastSibling();
}

// In the player's language at each show (the overlay may have been made before it was chosen;
// a switch while it shows re-texts it like every caption).
void DesktopOverlay::TextExit() {
  Other::LocalText::Set(_exitTitle, "exit.question");
  Other::LocalText::Set(_exitQuit, "exit.quit");
  Other::LocalText::Set(_exitCancel, "exit.cancel");
}

void DesktopOverlay::TextAd(int secondsLeft) {
  Other::LocalText::Set(_adTitle, "ad.title");
  Other::LocalText::Set(_adLine, "ad.line");
  Other::LocalText::Set(_adSkip, "ad.skip");
  _adSeconds->SetText(std::to_string(secondsLeft));
  Other::LocalText::Set(_adCountdown, "ad.countdown", {std::to_string(secondsLeft)});
}

void DesktopOverlay::ShowToast(const std::string& message, double seconds) {
  BuildToast();
  _toastText->SetText(message);
  _toastSeconds = std::max(seconds, ToastFade);
  _toastEnds = Engine::Time::UnscaledTime() + _toastSeconds;
  _toastGroup->SetAlpha(1.0f);
  _toast->SetActive(true);
}

void DesktopOverlay::TakeBackKey() {
  // Over every dialog, the question and the "ad" answer the back key first: it says no to
  // the question and skips the ad where it may be skipped (an ad that may not is sat out).
  const Engine::Ref<DesktopOverlay> self(this);
  Manager::ManagerDialog::SetBackHandler("DesktopOverlay", [self] {
    DesktopOverlay* overlay = self.Get();
    if (!overlay) return false;
    if (overlay->IsExitConfirmShown()) {
      overlay->AnswerExit(false);
      return true;
    }
    if (overlay->IsAdPanelShown()) {
      overlay->SkipAd();
      return true;
    }
    return false;
  });
}

void DesktopOverlay::ShowExitConfirm(std::function<void()> onConfirm, std::function<void()> onCancel) {
  BuildExit();
  _onConfirm.push_back(std::move(onConfirm));
  _onCancel.push_back(std::move(onCancel));
  TextExit();
  _exit->SetActive(true);
  TakeBackKey();
}

void DesktopOverlay::AnswerExit(bool quit) {
  if (_exit == nullptr || !_exit->ActiveSelf()) return;
  _exit->SetActive(false);
  auto confirm = std::move(_onConfirm);
  auto cancel = std::move(_onCancel);
  _onConfirm.clear();
  _onCancel.clear();
  for (auto& action : quit ? confirm : cancel) {
    if (action) action();
  }
}

void DesktopOverlay::ShowAdPanel(double seconds, std::function<void()> onFinished, std::function<void()> onSkipped) {
  BuildAd();
  if (_ad->ActiveSelf() && (_onAdFinished || _onAdSkipped)) {
    // A second show while one runs: the first still finishes (or is skipped), and both are
    // answered then.
    auto join = [](std::function<void()> first, std::function<void()> second) -> std::function<void()> {
      if (!first) return second;
      if (!second) return first;
      return [first = std::move(first), second = std::move(second)] {
        first();
        second();
      };
    };
    _onAdFinished = join(std::move(_onAdFinished), std::move(onFinished));
    // Skipping stays possible only while every show waiting on the panel can be skipped.
    _onAdSkipped = _onAdSkipped && onSkipped ? join(std::move(_onAdSkipped), std::move(onSkipped)) : nullptr;
  } else {
    _onAdFinished = std::move(onFinished);
    _onAdSkipped = std::move(onSkipped);
    _adEnds = Engine::Time::UnscaledTime() + seconds;
  }
  _adSkip->GetGameObject()->Parent()->SetActive(static_cast<bool>(_onAdSkipped));
  TakeBackKey();
  _adShown = static_cast<int>(std::ceil(std::max(0.0, _adEnds - Engine::Time::UnscaledTime())));
  TextAd(_adShown);
  _ad->SetActive(true);
}

void DesktopOverlay::SkipAd() {
  if (_ad == nullptr || !_ad->ActiveSelf() || !_onAdSkipped) return;
  _ad->SetActive(false);
  auto skipped = std::move(_onAdSkipped);
  _onAdSkipped = nullptr;
  _onAdFinished = nullptr;
  skipped();
}

bool DesktopOverlay::IsToastShown() const { return _toast != nullptr && _toast->ActiveSelf(); }
std::string DesktopOverlay::ToastText() const { return _toastText != nullptr ? _toastText->GetText() : std::string(); }
bool DesktopOverlay::IsExitConfirmShown() const { return _exit != nullptr && _exit->ActiveSelf(); }
bool DesktopOverlay::IsAdPanelShown() const { return _ad != nullptr && _ad->ActiveSelf(); }

void DesktopOverlay::Update() {
  const double now = Engine::Time::UnscaledTime();
  if (IsToastShown()) {
    const double left = _toastEnds - now;
    if (left <= 0) {
      _toast->SetActive(false);
    } else if (left < ToastFade) {
      _toastGroup->SetAlpha(static_cast<float>(left / ToastFade));
    }
  }
  if (IsAdPanelShown()) {
    const double left = _adEnds - now;
    if (left <= 0) {
      _ad->SetActive(false);
      auto done = std::move(_onAdFinished);
      _onAdFinished = nullptr;
      _onAdSkipped = nullptr;
      if (done) done();
    } else if (const int shown = static_cast<int>(std::ceil(left)); shown != _adShown) {
      _adShown = shown;
      TextAd(shown);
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
