#pragma once
// The dialog templates of the game screen, built in code from the art in Images3/Dialog:
// "SecondChanceDialog", "SettingsDialog", "RecordsPage", "GameOverDialog" (variant "3": score plate, mascot), "GameOverDialogA"
// (star row and achievement board), the parts the game-over dialogs copy ("GameOverDogGroup",
// "AchievementBoard", "AchievementEff"), the B43221 prop banner, the special-gold dialog and the
// achievement tip banner ("AchievementTip").
#include <string>

#include "board/Constant.h"

namespace Engine {
class GameObject;
}

namespace UI {

class DialogTemplates {
 public:
  static constexpr const char* SecondChance = "SecondChanceDialog";
  static constexpr const char* Settings = "SettingsDialog";
  static constexpr const char* GameOver = "GameOverDialog";
  static constexpr const char* GameOverA = "GameOverDialogA";
  static constexpr const char* DogGroup = "GameOverDogGroup";
  static constexpr const char* AchievementBoard = "AchievementBoard";
  static constexpr const char* AchievementEff = "AchievementEff";
  static constexpr const char* B43221 = "B43221Dialog";
  static constexpr const char* SpecialGold = "SpecialGoldDialog";

  // Registers every template above (once per process).
  static void Register();
  // Names the dialog templates on the MaterPool of `holder` (the scene is still being built,
  // so the pool is not the instance yet): the game-over dialog is the variant-3 one in
  // variant "3" and the one with the star row and board elsewhere. Gives the game screen on
  // `holder` what it asks of the prop and gold dialogs (GamePlayDialog's hooks) and its
  // achievement tips (an AchievementTips component beside it, with the "AchievementTip" banner).
  static void Install(Engine::GameObject* holder, Models::LayoutVariant variant);
};

}  // namespace UI
