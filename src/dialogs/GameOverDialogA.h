#pragma once
// The end-of-round dialog with the star row and the achievement board: five statistics of
// the round, each with the share of players it beats (a number and a bar as long as it, under
// a caption). Without the achievement switch (variant 1) the board shows the round's numbers
// alone. The buttons appear once both the stars and the board have finished.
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
  // "Better than … of players", over the percentages (shown with them).
  Engine::Ref<Engine::GameObject> percentCaption;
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
  // A row's percentage bar at 100 %, in the row's units; its fill takes percent / 100 of it.
  static constexpr float BarWidth = 740.0f;
  static constexpr float BarFillTime = 0.4f;
  // How far a row's bar fills for a percentage (clamped to 0..100): 0 for none, otherwise its
  // share of BarWidth but never shorter than the bar is high.
  static float BarFillWidth(int percent, float barHeight);
  // Where a row's number stands when the board shows no percentages.
  static constexpr float NumbersOnlyX = 290.0f;
  // The name of a board row's title in the text tables, and the title in the player's language.
  static const char* RowTitleName(int row);
  static std::string RowTitle(int row);

 protected:
  void Start() override;

 private:
  // The five rows; with percentiles, then the share of players each beats, as a number and a
  // bar, under the caption.
  Engine::Task<> CreateAchievementBoard(bool percentiles);
  void ShowPlayAgainBtn();
  static void FadeIn(Engine::GameObject* button);

  bool _starEffEnd = false;
  bool _aEnd = false;
  bool _removeAdClicked = false;
  std::vector<Engine::Ref<Engine::GameObject>> _rows;
};

}  // namespace UI
