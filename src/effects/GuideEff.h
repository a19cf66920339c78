#pragma once
// The guide hand: a frame around the rows in use that dims every cell of them but the step's
// block, a hand that slides that block to its place and back for as long as the step waits,
// and an outline of that place. The effect controller makes one from its template and hands
// it each step.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace UI {

class GuideEff : public Engine::Component {
 public:
  static constexpr const char* TweenId = "guideHand";

  // The frame: an outline FrameMargin outside the cells of the rows in use, so its rounded
  // corners pass outside every block.
  Engine::Ref<Engine::GameObject> guideMask;
  Engine::Ref<Engine::GameObject> hand;
  Engine::Ref<Engine::GameObject> dstTip;
  // The shade over the rows in use, in four plain pieces around the step's block ("top",
  // "bottom", "left", "right"): square cells are dimmed whole, the block stays bright.
  Engine::Ref<Engine::GameObject> guideDim;

  static constexpr float FrameMargin = 12.0f;
  // The night-blue shade of the dimmed cells.
  static constexpr Engine::Color ShadeColor = Engine::Color::FromBytes(5, 11, 46, 128);

  // guideData: [from posIndex, to posIndex] of the step; a step off the board or from a cell
  // without a block is logged and leaves the hand where it was.
  void UpdateGuidePos(const std::array<int, 2>& guideData);

  // The template's look: mask frame, target outline and hand, wired to the component.
  static void BuildTemplate(Engine::GameObject& root);
};

}  // namespace UI
