#pragma once
// Opacity (and input) of a whole subtree: every graphic below is drawn with its own
// opacity times the groups' above it. A group that does not block raycasts makes its
// subtree invisible to the event system; one that is not interactable keeps its buttons
// from firing.
#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    if (a == _alpha) return;
    _alpha = a;
    DrawChanges::Mark();
  }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace Engine
