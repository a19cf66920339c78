#pragma once
// The gold block's offer, opened while a gold clear waits (SpecialGoldAdClear): a panel that
// shows what the gold block does — in layout "3" with ShowSpecialGoldDialogAnim a looping
// demonstration (lightning from a gold bar to every block of one colour, which then breaks),
// otherwise a still picture — and offers an ad for it. "playOn" asks for the ad the switches
// pick (ChooseAd); "close" resumes the turn with the gold block as a common one. Either way the
// waiting turn goes on: the rewarded video's outcome through the ads' game sink, an
// interstitial when it closes, and no ad at once.
#include <string>

#include "engine/core/GameObject.h"

namespace UI {

class SpecialGoldDialog : public Engine::Component {
 public:
  static constexpr const char* DialogName = "SpecialGoldDialog";

  // The panel; its children "bg" (the still picture) and "animContent" (the demonstration).
  Engine::Ref<Engine::GameObject> content;

  static void BuildTemplate(Engine::GameObject& root);
  // Opens the dialog (registered from the scene's MaterPool if needed) growing out of a point
  // of the canvas (world coordinates). False when the scene has no such dialog.
  static bool Open(Engine::Vec3 fromWorld);

  // The panel grows out of `fromWorld` into its place in 0.5 s; the demonstration starts once
  // it is there.
  void StartShow(Engine::Vec3 fromWorld);
  // "playOn" or "close"; anything else only clicks.
  void OnBtnClk(const std::string& btnType);

  enum class AdChoice { Rewarded, Interstitial, None };
  // The interstitial when SpecialGoldAdInterstitialSwitch is on, or when
  // SpecialGoldAdRvAndInterSwitch is on and only an interstitial is there; otherwise the
  // rewarded video. None when the chosen kind is not available.
  static AdChoice ChooseAd(bool interstitialSwitch, bool rvAndInterSwitch, bool haveRewarded, bool haveInterstitial);

  bool Demonstrating() const { return _demo; }
  // Passes of the demonstration begun so far.
  int DemoPasses() const { return _demoPasses; }

 private:
  void DemoStep2(int serial);
  void DemoStep3(int serial);
  void DemoStep4(int serial);
  // The waiting turn goes on; success draws the gold block's effect.
  static void ResumeTurn(bool success);
  void Close();

  bool _demo = false;
  bool _closed = false;
  int _serial = 0;
  int _demoPasses = 0;
  std::vector<Engine::Ref<Engine::GameObject>> _lines;
};

}  // namespace UI
