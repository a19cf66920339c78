#pragma once
// The end-of-round dialog with the star row and the achievement board: five statistics of
// the round, each with the share of players it beats. The buttons appear once both the
// stars and the board have finished.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Task.h"

namespace Engine {
class Text;
}

namespace UI {

class GameOverDialogA : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> curScore;
  Engine::Ref<Engine::Text> bestScore;
  Engine::Ref<Engine::Text> newBestScore;
  Engine::Ref<Engine::GameObject> achievementGroup;
  std::string achievementBoard;  // template of one board row
  std::string achievementEff;    // template of a row's highlight
  Engine::Ref<Engine::GameObject> btnAgain;
  Engine::Ref<Engine::GameObject> btnRemoveAd;
  Engine::Ref<Engine::GameObject> groupObj;
  std::string dogGroup;  // template of a GameOverDogGroup

  // "again" starts a new round; "removeAd" is taken once.
  void OnBtnClk(const std::string& btnType);

  bool StarEffEnd() const { return _starEffEnd; }
  bool AEnd() const { return _aEnd; }
  bool RemoveAdClicked() const { return _removeAdClicked; }
  // The board rows made so far, in order.
  const std::vector<Engine::Ref<Engine::GameObject>>& Rows() const { return _rows; }

  static constexpr int RowCount = 5;
  // The name of a board row's title in the text tables, and the title in the player's language.
  static const char* RowTitleName(int row);
  static std::string RowTitle(int row);

 protected:
  void Start() override;

 private:
  Engine::Task<> CreateAchievementBoard();
  void ShowPlayAgainBtn();
  static void FadeIn(Engine::GameObject* button);

  bool _starEffEnd = false;
  bool _aEnd = false;
  bool _removeAdClicked = false;
  std::vector<Engine::Ref<Engine::GameObject>> _rows;
};

}  // namespace UI
