#pragma once
// The offer made when a round would end: wind the board back a few moves. The first offer is
// free; accepting it turns the dialog into a rewarded-video offer for more moves. The dialog
// ends in exactly one call back into the game screen: Undo(steps) or ShowGameOverEff().
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Text;
}

namespace UI {

class SecondChanceDialog : public Engine::Component {
 public:
  static constexpr const char* DialogName = "SecondChanceDialog";
  // Moves wound back by the free offer, then by the video offer.
  static constexpr std::array<int, 2> UndoSteps{3, 7};

  Engine::Ref<Engine::Text> curScore;
  Engine::Ref<Engine::GameObject> txtTips;
  // First child: the video icon; second child: the caption label.
  Engine::Ref<Engine::GameObject> btnUndo;
  Engine::Ref<Engine::GameObject> btnNoThx;
  Engine::Ref<Engine::GameObject> btnClean;
  Engine::Ref<Engine::GameObject> content;
  std::vector<Engine::SpritePtr> countDownSpriteFrames;

  // The dialog's template: veil, panel with the round's score in the ribbon, the mascot, the
  // offer text, the accept button (video icon, caption) and a close button that declines.
  static void BuildTemplate(Engine::GameObject& root);

  // "playOn", "undo" and "clean" accept the offer; "noThx" declines it.
  void OnBtnClk(const std::string& btnType);
  // Plays "countDown" and again every 4/3 s while the dialog lives (nothing starts it).
  void PlayCountDownSound();

  // Moves granted by the offers accepted so far.
  int UndoStep() const;
  int VideoCount() const { return _videoCount; }

 protected:
  void Start() override;

 private:
  void UpdateUndo();
  void CompleteMethod(bool completed, const std::string& advertiser);
  void Close();

  const std::array<int, 2> _undoSteps = UndoSteps;
  int _videoCount = 0;
  bool _closed = false;
};

}  // namespace UI
