#pragma once
// The guide hand: a frame over the rows in use, a hand that slides the step's block to its
// place and back for as long as the step waits, and an outline of that place. The effect
// controller makes one from its template and hands it each step.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace UI {

class GuideEff : public Engine::Component {
 public:
  static constexpr const char* TweenId = "guideHand";

  Engine::Ref<Engine::GameObject> guideMask;
  Engine::Ref<Engine::GameObject> hand;
  Engine::Ref<Engine::GameObject> dstTip;

  // guideData: [from posIndex, to posIndex] of the step; a step off the board or from a cell
  // without a block is logged and leaves the hand where it was.
  void UpdateGuidePos(const std::array<int, 2>& guideData);

  // The template's look: mask frame, target outline and hand, wired to the component.
  static void BuildTemplate(Engine::GameObject& root);
};

}  // namespace UI
