#pragma once
// The achievement tips of a round: a short banner over the top of the board when the player
// reaches a notable result ("COMBO TIMES", "KEEP SCORING", "SKILLFUL MOVES" with the number
// reached). The turn resolution decides when (GamePlayDialog::addAchievementTip, wired by
// DialogTemplates::Install); banners queue up and show one after another: each slides in
// from the left (0.5 s), sounds "ok" and fills its bar, holds (1.5 s) and rises away as it
// fades (0.5 s), then the next one comes.
//
// The component sits on the game screen's object. Banners show only while
// Constant::AchievementSwitch is on (read when the component starts, and again for every
// tip), never in the rules' test mode, and never in layout variants "1" and "2", which have
// no banner.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "services/ObjectPool.h"

namespace UI {

class AchievementTips : public Engine::Component {
 public:
  // The banner template (registered by DialogTemplates): children "title", "num" and "bg"
  // with its child "ok", the bar that fills when the banner arrives.
  static constexpr const char* TemplateName = "AchievementTip";
  static constexpr float SlideTime = 0.5f;
  static constexpr float OkFillTime = 0.5f;
  static constexpr float HoldTime = 1.5f;
  static constexpr float FadeTime = 0.45f;
  static constexpr float RiseTime = 0.5f;
  static constexpr float Rise = 200.0f;

  std::string tipBoard;  // the banner template's name; empty: the scene has none

  // Queues a banner; it shows at once when none is on screen.
  void AddAchievementTip(std::string_view title, int num);

  // Read-outs for tests: a banner is on screen; the banners waiting, the one on screen first.
  bool IsShowingTip() const { return _isShowingTip; }
  const std::deque<std::array<std::string, 2>>& Queue() const { return _tipDataList; }
  // The banner on screen (null when none), and how many banners have come on so far.
  Engine::GameObject* ShowingBoard() const { return _showing.Get(); }
  int ShownCount() const { return _shownCount; }

  // An 860 x 180 banner: the bg plate with its "ok" bar, a medal, the title and the number.
  static void BuildTemplate(Engine::GameObject& root);
  // The words on the banner for a title: its entry of the texts table, or the title itself.
  static std::string TitleText(std::string_view title);

 protected:
  void Start() override;

 private:
  void ShowTip();
  void Arrived(Engine::GameObject* board, float okWidth, float okHeight);
  void Left(Engine::GameObject* board);

  std::unique_ptr<Other::ObjectPool> _tipBoardPool;
  std::deque<std::array<std::string, 2>> _tipDataList;
  bool _isShowingTip = false;
  Engine::Ref<Engine::GameObject> _showing;
  int _shownCount = 0;
};

}  // namespace UI
