#pragma once
// The tip that points at one block (a frozen block the first time ice forms, a stone the
// first time one forms): a frame around the block, a bubble with the words and an arrow from
// the bubble towards the block, over a full-screen mask. It stays until the player taps
// anywhere; that first tap only closes it (the mask takes it, no block is dragged).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace UI {

class BlockView;

class IceTip : public Engine::Component {
 public:
  static constexpr const char* TemplateName = "IceTip";

  Engine::Ref<Engine::GameObject> iceFrame;
  Engine::Ref<Engine::GameObject> arrow;  // a child of the frame
  Engine::Ref<Engine::GameObject> tip;    // the bubble; its child "label" holds the words

  // Frames the block and puts the bubble below it, or above it when the block is low on
  // the board, with the arrow between them. The tip must sit at the origin of
  // the block's parent space (the effect layer over the board).
  void UpdateTip(const BlockView* blockItem);
  void UpdateText(const std::string& text);
  // The bubble says the text of that name, in the player's language.
  void UpdateTextName(const std::string& name);
  // The mask was tapped: the tip goes.
  void OnMaskClk();

  std::string Text() const;

  // The template's look: the mask, frame, bubble and arrow wired to the component; the
  // bubble says the ice tip's words until UpdateText changes them.
  static void BuildTemplate(Engine::GameObject& root);

 protected:
  void Start() override;
};

}  // namespace UI
