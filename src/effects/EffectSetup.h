#pragma once
// Puts the effect side into a game scene being built: the effect templates, the template
// holder MaterPool and the EffectController on the game screen's object, with its scene parts
// (effect layer, ready strip, board background), the pictures of every variant and the hint
// ghost. The caller (the scene builder) connects the controller to the game screen: the
// block-view lookup and the gold's no-new-rows query.
#include "engine/core/GameObject.h"

namespace UI {

class EffectController;

class EffectSetup {
 public:
  // gamePlay: the object "GamePlayDialog" (with GamePlayDialog on it, or added later);
  // effGroup: the layer above the board, in the board's coordinates. A missing piece is logged
  // and the controller goes without it.
  static EffectController* Install(Engine::GameObject* gamePlay, Engine::GameObject* effGroup,
                                   Engine::GameObject* readyGroup);
  // The pictures every variant sets on the component (variant "3" loads some again itself).
  static void FillPictures(EffectController& controller);
};

}  // namespace UI
