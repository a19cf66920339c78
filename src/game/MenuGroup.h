#pragma once
// The in-game menu beside the score panel. Variants "1" and "2": a settings button that slides
// a row of round buttons (privacy, music, sound, vibration, colour marks, language, records,
// restart) out over the score panel, which slides away to make room; variant "3": the settings
// button alone, which opens the settings dialog instead.
//
// Every button calls OnBtnClk with its own word; while the row slides, a second tap on the
// settings button does nothing. A drag on the board closes the row (AutoCloseMenuGroup), and so
// does the back key (Escape), before it would ask to quit.
// Nothing runs per frame: the slides are tweens.
#include <string>
#include <vector>

#include "board/Constant.h"
#include "engine/core/GameObject.h"

namespace UI {

class MenuGroup : public Engine::Component {
 public:
  static constexpr const char* VibrateSwitchKey = "VIBRATE_SWITCH";
  static constexpr float ShowSlideTime = 0.3f;
  static constexpr float ShowFadeTime = 0.15f;
  static constexpr float HideSlideTime = 0.2f;
  static constexpr float HideFadeTime = 0.21f;
  static constexpr float ScoreSlideTime = 0.2f;

  // Scene references, wired by Build.
  Engine::Ref<Engine::GameObject> btnSettingOpen;
  Engine::Ref<Engine::GameObject> btnSettingClose;
  Engine::Ref<Engine::GameObject> btnMusicGroup;
  Engine::Ref<Engine::GameObject> btnMusicOpen;
  Engine::Ref<Engine::GameObject> btnMusicClose;
  Engine::Ref<Engine::GameObject> btnSoundGroup;
  Engine::Ref<Engine::GameObject> btnSoundOpen;
  Engine::Ref<Engine::GameObject> btnSoundClose;
  Engine::Ref<Engine::GameObject> btnVibrateGroup;
  Engine::Ref<Engine::GameObject> btnVibrateOpen;
  Engine::Ref<Engine::GameObject> btnVibrateClose;
  Engine::Ref<Engine::GameObject> btnMarksGroup;
  Engine::Ref<Engine::GameObject> btnMarksOpen;   // shown while the colour marks are off
  Engine::Ref<Engine::GameObject> btnMarksClose;  // shown while they are on
  Engine::Ref<Engine::GameObject> btnLanguage;
  Engine::Ref<Engine::GameObject> btnRecords;
  Engine::Ref<Engine::GameObject> btnRestart;
  Engine::Ref<Engine::GameObject> groupMenu;   // the panel, with an opacity group
  Engine::Ref<Engine::GameObject> groupScore;  // the score panel
  Engine::Ref<Engine::GameObject> btnPrivacy;

  // Fills `root` with the menu of a layout variant and wires a MenuGroup on it. With
  // debugButtons the panel also shows "delAllData" and "addScore" (for testing a build;
  // players never see them).
  static MenuGroup* Build(Engine::GameObject& root, Engine::GameObject* scoreGroup, Models::LayoutVariant variant,
                          bool debugButtons = false);

  void OnBtnClk(const std::string& btnType);
  void ShowMenuGroup();
  void HideMenuGroup();
  // Shows the button of each switch that changes it from its current state.
  void ResetBtnStatus();
  // Closes the row if it is open (every drag on the board).
  void AutoCloseMenuGroup();
  // The back key: an open row closes (one still sliding out closes once it is out) and the key
  // is taken; false when the row is closed, so the key goes on to ask whether to quit.
  bool CloseOnBack();
  void sendClickSettingAF();
  void sendReplayClickAF();
  // The switch buttons, shared with the settings dialog: "music_open", "music_close",
  // "sound_open", "sound_close", "vibrate_open", "vibrate_close", "marks_open", "marks_close".
  // False for any other word.
  static bool ToggleSwitch(const std::string& btnType);
  // Each switch's pair of buttons: the one that turns it on, the one that turns it off.
  struct SwitchPair {
    Engine::Ref<Engine::GameObject> open;
    Engine::Ref<Engine::GameObject> close;
  };
  struct SwitchButtons {
    SwitchPair music, sound, vibrate, marks;
  };
  // Shows, of each switch's pair, the button that changes it from its current state.
  static void ShowSwitchButtons(const SwitchButtons& buttons);
  SwitchButtons Switches() const;
  // The buttons that slide out right of the privacy button, left to right (the vibrate button
  // only with its switch); restart comes last and ends the slide.
  std::vector<Engine::Ref<Engine::GameObject>> RowButtons() const;
  // The open row's places: privacy at X - D, then the row buttons D / (n + 1) apart, so the
  // last one stops one step short of the close button at X.
  float SlotStep() const;
  // The row's buttons shrink when the steps get shorter than a button and a gap.
  float ButtonScale() const;

  bool IsAnimating() const { return _isAnimating; }
  bool IsMenuShown() const;
  float OriginalX() const { return _originalX; }
  float MoveOffsetX() const { return _moveOffsetX; }

 protected:
  void Start() override;

 private:
  bool _isAnimating = false;
  bool _hideOnArrival = false;  // the back key came while the row slid out
  float _originalX = 0.0f;
  float _moveOffsetX = 0.0f;
  float _originalXGroupScore = 0.0f;
};

}  // namespace UI
