#pragma once
// The bootstrap of the game scene, on its root canvas: at scene creation (before the first
// frame) it fixes the frame rate, starts the constants and the stores, sets the block size,
// the drag scale and the empty-cell split of generated rows, and applies the layout variant.
#include <string>

#include "engine/core/GameObject.h"

namespace UI {

class SceneInit : public Engine::Component {
 public:
  int emptyBlock1 = 6;
  int emptyBlock2 = 3;
  int emptyBlock3 = 2;
  std::string sceneVersion = "3";

  void UpdateServerData() {}

  // Fills Constant::LevelText and LevelUpText from the text tables (at the scene start and
  // after a language switch).
  static void ApplyLevelTexts();

 protected:
  void Awake() override;

 private:
  void SetBlockGroup();
  void UpdateDragDelta();
  void SetDifficulty();
};

}  // namespace UI
