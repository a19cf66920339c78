#include "game/ScoreGroup.h"

#include "data/Player.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "util/Tools.h"
#include "util/tasks/NumChange.h"

namespace UI {

using Models::Player;

void ScoreGroup::UpdateScoreUi(bool showEff) {
  const int score = Player::GetCurScore();
  if (Engine::Text* text = scoreText.Get()) {
    if (showEff) {
      Engine::Tween::Kill(text->GetGameObject());
      Other::NumChange(text, score, 0.4f, nullptr, true, nullptr);
    } else {
      Engine::Tween::Kill(text->GetGameObject());
      text->SetText(Other::Tools::NumToStandard(score));
    }
  }
  if (Engine::Text* best = bestText.Get()) {
    best->SetText("BEST " + Other::Tools::NumToStandard(std::max(Player::GetBestScore(), score)));
  }
}

void ScoreGroup::ResetScoreUi() {
  if (Engine::Text* text = scoreText.Get()) {
    Engine::Tween::Kill(text->GetGameObject());
    text->SetText("0");
  }
  UpdateScoreUi(false);
}

}  // namespace UI
