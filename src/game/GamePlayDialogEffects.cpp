// Where the game screen meets its effects: the controller lookup and the small effect steps
// the turn shares between its files.
#include "effects/EffectController.h"
#include "engine/log/Log.h"
#include "game/BlockItem.h"
#include "game/GamePlayDialog.h"

namespace UI {

// Looks up the controller on this object and applies the small effects the turn steps share on
// clearing rows, on a view's leaving and on stripping a view. Each step asks Effects() first and
// returns on null, so a scene without a controller still plays its turns. A controller already
// being destroyed counts as none.
EffectController* GamePlayDialog::Effects() {
  auto* effects = GetGameObject()->GetComponent<EffectController>();
  if (effects && effects->IsDestroying()) effects = nullptr;
  if (!effects && !_noEffectsLogged) {
    Engine::Log::Warn("GamePlayDialog: the scene has no EffectController; the turn runs without effects");
    _noEffectsLogged = true;
  }
  return effects;
}

void GamePlayDialog::FlashClearedRows(const std::vector<int>& rows, float opacity) {
  EffectController* effects = Effects();
  if (!effects) return;
  for (const int row : rows) {
    if (row < 0 || row >= Models::BoardHang) continue;
    for (int c = 0; c < Models::BoardLie; ++c) {
      if (BlockItem* item = GetBlockItemByPosIndex(row * Models::BoardLie + c)) {
        effects->ShowClearSpecialEdgeEff(item, 0.02f, opacity, 0.2f);
      }
    }
  }
}

void GamePlayDialog::ShowViewCleared(BlockItem* item) {
  EffectController* effects = Effects();
  if (!effects || !item) return;
  if (item->IsIce()) {
    effects->ShowClearIceEff(item);
    effects->RemoveIceEff(item);
  } else {
    effects->ShowClearBlockEff(item, true);
  }
}

void GamePlayDialog::RemoveBlockItemOtherEff(BlockItem* item) {
  EffectController* effects = Effects();
  if (!effects || !item) return;
  effects->RemoveSpecialEff(item);
  Engine::GameObject* go = item->GetGameObject();
  // The child's name tells whether this view carries the effect. RemoveB421Eff takes no view, so
  // without the test, stripping one block would also take the mark off another.
  if (go->FindChild("IceEff(Clone)")) effects->RemoveIceEff(item);
  if (go->FindChild("B421(Clone)")) effects->RemoveB421Eff();
}

}  // namespace UI
