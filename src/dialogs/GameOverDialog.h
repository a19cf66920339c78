#pragma once
// The end-of-round dialog with the score count-up, the new-best look and the mascot (variant
// "3"), or the star row (other variants). Its play-again button starts a new round.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {
class Text;
}

namespace UI {

class GameOverDialog : public Engine::Component {
 public:
  static constexpr const char* DialogName = "GameOverDialog";

  Engine::Ref<Engine::Text> curScore;
  Engine::Ref<Engine::Text> bestScore;
  Engine::Ref<Engine::Text> newBestScore;
  Engine::Ref<Engine::GameObject> btnAgain;
  Engine::Ref<Engine::GameObject> groupObj;
  std::string dogGroup;  // template of a GameOverDogGroup

  void OnBtnClk(const std::string& btnType);

  // The labels the variant-3 summary counts on, in order.
  const std::vector<Engine::Ref<Engine::Text>>& ScoreLabels() const { return _scoreLabels; }
  // Font size of the score labels for a round's score.
  static int ScoreFontSize(int score);

 protected:
  void Start() override;

 private:
  void Summary();
  void SummaryVersion3(int score, bool newBest);
  void SummaryOther(int score, bool newBest);
  void ShowAgainButton();
  void StartMascot();
  void SetBestScorePos();

  std::vector<Engine::Ref<Engine::Text>> _scoreLabels;
};

}  // namespace UI
