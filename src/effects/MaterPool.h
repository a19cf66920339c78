#pragma once
// The scene's holder of templates for the effects, the block view and the dialogs of layout
// variant "3". Each field names a registered template (Engine::Templates); an empty name means
// the scene has none. The component makes itself MaterPool::Instace when it is created;
// callers that find no instance log and do nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace UI {

class MaterPool : public Engine::Component {
 public:
  static inline Engine::Ref<MaterPool> Instace;

  std::string ComboEff = "ComboEff";
  std::string ScoreEff = "ScoreEff";
  std::string BlockScoreEff = "BlockScoreEff";
  std::string BlockScoreEff1 = "BlockScoreEff1";
  std::string BoardEffItem = "BoardEffItem";
  std::string ClearSpecialEffBronze = "ClearSpecialEffBronze";
  std::string ClearSpecialEffBronzeLine = "ClearSpecialEffBronzeLine";
  std::string SpecialEffBronze = "SpecialEffBronze";
  std::string ClearSpecialEffGold = "ClearSpecialEffGold";
  std::string ClearSpecialEffGoldLine = "ClearSpecialEffGoldLine";
  std::string SpecialEffGold = "SpecialEffGold";
  std::string IceEff = "IceEff";
  std::string ToIceEff_0 = "ToIceEff_0";
  std::string ToIceEff_1 = "ToIceEff_1";
  std::string ToIceEff_2 = "ToIceEff_2";
  std::string ToIceEff_3 = "ToIceEff_3";
  std::string LevelUpEff = "LevelUpEff";
  std::string WindEff = "WindEff";
  std::string DeadWarning = "DeadWarning";
  std::string IceTip = "IceTip";
  std::string BlockItem = "BlockItem";
  std::string SecondChanceDialog;
  std::string GameOverDialog;
  std::string SettingsDialog;
  std::string B43221Dialog;
  std::string SpecialGoldDialog;

  // The live instance, or null with one log line naming the caller.
  static MaterPool* Get(const char* caller);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace UI
