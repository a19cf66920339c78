#pragma once
// The score panel, in its first form: the current score counting up to the new value and the
// best score beneath it, as text.
#include "engine/core/GameObject.h"

namespace Engine {
class Text;
}

namespace UI {

class ScoreGroup : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> scoreText;
  Engine::Ref<Engine::Text> bestText;

  // showEff: the score counts up to its new value; otherwise it is shown at once.
  void UpdateScoreUi(bool showEff);
  void ResetScoreUi();
};

}  // namespace UI
