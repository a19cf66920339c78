/*
 * Takes a tap on the marker as acceptance of the offer, and closes input and removes the marker
 * before asking for the rewarded video.
 */
#include "effects/B421Eff.h"

#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "effects/EffectController.h"
#include "engine/log/Log.h"
#include "platform/utils/ManagerAd.h"
#include "services/ManagerAudio.h"

namespace UI {

using Models::Player;

void B421Eff::OnBtnClk(const std::string& btnType) {
  if (btnType != "ad") return;
  // Comes before the sound and every change, so a refused tap is silent and leaves no trace.
  if (Player::IsBlockMoving() || !Player::UserCanMove()) return;
  Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  if (Models::Constant::GameStatusData) Models::Constant::GameStatusData->b421_Clk = true;
  // From here the check above turns away a second tap.
  Player::SetUserCanMove(false);
  EffectController* effects = controller.Get();
  if (effects) {
    if (effects->resetClearTipTime) effects->resetClearTipTime();
    effects->RemoveB421Eff();
  } else {
    Engine::Log::Warn("B421Eff: the marker has no effect controller; it stays");
  }
  Manager::ManagerAd::PlayRewardAd(Manager::ManagerAd::PlayTypeB421);
  Player::SaveGameStatusData();
  Manager::ManagerLocalData::SaveData();
}

}  // namespace UI
