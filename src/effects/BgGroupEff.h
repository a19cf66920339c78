#pragma once
// The night sky behind the game screen: the background picture and the moon follow the
// level (UpdateEffByLevel, when the level-up extras are switched on), the moon turns
// (MoonGroup) and shooting stars cross it (MeteorGroup in variants "1" and "2",
// MeteorGroup3 in "3"). Build() makes the whole sky under the scene's "bgGroup".
//
// Only the picture on show is held: a look is decoded when a level first shows it and
// released when the sky moves on, so the sky costs one background's memory however many
// level bands a round passes.
#include <string>
#include <vector>

#include "board/Constant.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace UI {

class BgGroupEff : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> bg;
  Engine::Ref<Engine::GameObject> moon;
  // Resource paths, one entry per level from level 1 (a band of levels repeats its look);
  // each array wraps around on its own.
  std::vector<std::string> bgSprites;
  std::vector<std::string> moonSprites;

  // level: zero-based (Blocks::CurLevel - 1).
  void UpdateEffByLevel(int level);
  // The shooting stars are not drawn while wholly behind this opaque picture (the board).
  void HideStarsBehind(Engine::GameObject* opaque);

  // Levels that share one look.
  static constexpr int LevelsPerBand = 4;
  static constexpr int Bands = 5;
  // The sky of a variant under root (the full-screen "bgGroup"): "bg", "meteorGroup" and
  // "moonGroup" with its "moon", wired to a BgGroupEff on root.
  static BgGroupEff* Build(Engine::GameObject& root, Models::LayoutVariant variant);

 private:
  static void Show(Engine::GameObject* target, const std::vector<std::string>& sprites, int level);
};

}  // namespace UI
