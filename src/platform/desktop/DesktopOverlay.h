#pragma once
// The desktop build's stand-in for what the phone's SDK draws over the game: toasts, the
// exit question and the rewarded "ad". One overlay per world, on its own canvas in front of
// everything, kept across scene loads and made on first use. Its timings run on unscaled
// time, so a paused game (time scale 0) still sees the ad end.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Text;
class CanvasGroup;
}  // namespace Engine

namespace MyApp::Desktop {

class DesktopOverlay : public Engine::Component {
 public:
  static constexpr int SortingOrder = 1000;
  static constexpr double ToastFade = 0.3;

  // The current world's overlay, built if needed; null without a world.
  static DesktopOverlay* Get();
  // Runs action in the update of the next frame, the way SDK callbacks arrive on a phone.
  // Dropped (one line) without a world.
  static void Post(std::function<void()> action);

  // Replaces any toast on screen.
  void ShowToast(const std::string& message, double seconds);
  // One question at a time: while it is open, a new request is answered by the same click.
  void ShowExitConfirm(std::function<void()> onConfirm, std::function<void()> onCancel);
  // Shows the "ad" for `seconds` of unscaled time, then hides it and calls onFinished. With
  // onSkipped the panel also offers to skip: that hides it at once and calls onSkipped instead
  // (a video closed early, without its reward).
  void ShowAdPanel(double seconds, std::function<void()> onFinished, std::function<void()> onSkipped = nullptr);
  // The skip button, as a click would press it (nothing when the panel offers no skip).
  void SkipAd();

  bool IsToastShown() const;
  std::string ToastText() const;
  bool IsExitConfirmShown() const;
  bool IsAdPanelShown() const;
  // The exit question's buttons ("quit", "cancel"), as a click would press them.
  void AnswerExit(bool quit);

 protected:
  void Update() override;

 private:
  void BuildExit();
  void BuildAd();
  void BuildToast();
  void KeepToastOnTop();
  void TakeBackKey();
  void TextExit();
  void TextAd(int secondsLeft);

  std::vector<std::function<void()>> _posted;
  Engine::GameObject* _toast = nullptr;
  Engine::Text* _toastText = nullptr;
  Engine::CanvasGroup* _toastGroup = nullptr;
  double _toastEnds = 0.0;
  double _toastSeconds = 0.0;

  Engine::GameObject* _exit = nullptr;
  Engine::Text* _exitTitle = nullptr;
  Engine::Text* _exitQuit = nullptr;
  Engine::Text* _exitCancel = nullptr;
  std::vector<std::function<void()>> _onConfirm;
  std::vector<std::function<void()>> _onCancel;

  Engine::GameObject* _ad = nullptr;
  Engine::Text* _adTitle = nullptr;
  Engine::Text* _adLine = nullptr;
  Engine::Text* _adSeconds = nullptr;
  Engine::Text* _adCountdown = nullptr;
  Engine::Text* _adSkip = nullptr;
  int _adShown = 0;  // the whole seconds the panel shows
  double _adEnds = 0.0;
  std::function<void()> _onAdFinished;
  std::function<void()> _onAdSkipped;
};

}  // namespace MyApp::Desktop
