#pragma once
// The score panel at the top of the game screen: current score, best score, level name and
// the bar towards the next level. It switches to its new-best look once the round's score
// passes the best (from 100 points on), counts numbers up when a turn scores, records level
// changes in the round statistics and sets the one-time level flags of the analytics record.
#include <functional>
#include <string>

#include "board/Constant.h"
#include "engine/core/GameObject.h"

namespace Engine {
class Text;
}

namespace UI {

class ScoreGroup : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> groupNormal;
  Engine::Ref<Engine::GameObject> groupNewBest;  // child "bgEff" (children "light1", "light2")
  Engine::Ref<Engine::Text> textNormal;
  Engine::Ref<Engine::Text> textNewBest;  // child "eff"
  Engine::Ref<Engine::Text> textBest;
  Engine::Ref<Engine::Text> textLevel;
  Engine::Ref<Engine::Text> textProgress;
  Engine::Ref<Engine::GameObject> barProgress;  // its parent's width is the whole bar

  // Fills `root` with the panel of a layout variant and wires a ScoreGroup on it.
  static ScoreGroup* Build(Engine::GameObject& root, Models::LayoutVariant variant);

  // The empty panel of a new round: level 1 shown and recorded as the panel's level.
  void ResetScoreUi();
  void UpdateScoreUi(bool showEff);
  // Places the crown beside the best score (after every change of the number).
  void UpdateFlagPos();

  int OldLevel() const { return _oldLevel; }
  int BarProgressHeight() const { return _barProgressHeight; }
  // The bar's width now (0 without a bar).
  float BarWidth() const;
  // The level name: the level text followed by the level with at least two digits.
  static std::string LevelName(int level);
  // Writes the level shown again (the level text has changed with the language).
  void RetextLevel();

 protected:
  void Start() override;

 private:
  // Scores 0, the bar empty, the level untouched.
  void ShowEmptyPanel();
  void UpdateLevel(int score, bool showEff);
  void UpdateBar(int score, bool showEff);
  void PlayNewBestEff(float k);
  void PunchScale(Engine::GameObject* obj, float k);
  float BarFullWidth() const;
  void SetBar(float value, float span);
  void ShowProgress(int value, int span);
  // Counts the progress text to `to` over `span`; false when there is nothing to count.
  bool CountProgress(int to, int span, float time, std::function<void()> end);
  void CheckBarProgress();

  int _oldLevel = 0;  // the level shown; 0 until a round sets one
  int _barProgressHeight = 22;
};

}  // namespace UI
