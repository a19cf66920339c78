#pragma once
// The settings dialog of layout variant "3", opened by the settings button: music and sound
// switches, the (hidden) vibration switch, the colour marks, the language and the records page,
// restart and a one-move undo each behind a rewarded video, and links to the help and privacy
// pages the platform offers. A failed or skipped video changes nothing; the dialog stays open.
#include <string>

#include "engine/core/GameObject.h"

namespace UI {

class SettingsDialog : public Engine::Component {
 public:
  static constexpr const char* DialogName = "SettingsDialog";

  // Layout (local y of the rows, panel sizes) with the vibration row hidden / shown.
  static constexpr float ReplayYHidden = -41.2f;
  static constexpr float ReplayYShown = -162.2f;
  static constexpr float LinksYHidden = -203.2f;
  static constexpr float LinksYShown = -307.9f;
  static constexpr float PanelWidth = 1000.0f;
  static constexpr float PanelHeightLinks = 1000.0f;
  static constexpr float PanelHeightNoLinks = 940.0f;
  static constexpr float VibrateRowHeight = 99.0f;
  // The rows above restart and undo (music, sound, colour marks, language, records; the
  // vibration row after sound when it shows), RowStep apart from TopRowY down. The three rows
  // after music and sound make the panel taller than the table above by NewRowsHeight; it
  // grows upwards, so restart, undo and the links keep their places in the table.
  static constexpr float RowStep = 165.0f;
  static constexpr int NewRows = 3;
  static constexpr float NewRowsHeight = NewRows * RowStep;
  static constexpr float TopRowY = 225.0f + (1 + NewRows) * RowStep;

  Engine::Ref<Engine::GameObject> btnMusicOpen;
  Engine::Ref<Engine::GameObject> btnMusicClose;
  Engine::Ref<Engine::GameObject> btnSoundOpen;
  Engine::Ref<Engine::GameObject> btnSoundClose;
  Engine::Ref<Engine::GameObject> btnVibrateOpen;
  Engine::Ref<Engine::GameObject> btnVibrateClose;
  Engine::Ref<Engine::GameObject> vibratorLine;
  Engine::Ref<Engine::GameObject> btnReplay;
  Engine::Ref<Engine::GameObject> btnPrivacy;
  Engine::Ref<Engine::GameObject> btnHelp;
  Engine::Ref<Engine::GameObject> bG;  // the panel; its parts follow its size
  Engine::Ref<Engine::GameObject> btnUndo;
  Engine::Ref<Engine::GameObject> musicLine;
  Engine::Ref<Engine::GameObject> soundLine;
  Engine::Ref<Engine::GameObject> marksLine;
  Engine::Ref<Engine::GameObject> btnMarksOpen;   // shown while the colour marks are off
  Engine::Ref<Engine::GameObject> btnMarksClose;  // shown while they are on
  Engine::Ref<Engine::GameObject> languageLine;
  Engine::Ref<Engine::GameObject> btnLanguage;  // shows the current language's own name
  Engine::Ref<Engine::GameObject> recordsLine;  // the row itself opens the records page

  // The dialog's template: veil, panel under a title ribbon, the switch rows, restart and
  // undo, the two link buttons and a close button.
  static void BuildTemplate(Engine::GameObject& root);

  // "music_open", "music_close", "sound_open", "sound_close", "vibrate_open",
  // "vibrate_close", "marks_open", "marks_close", "language", "records", "restart", "undo",
  // "privacy", "help", "close".
  void OnBtnClk(const std::string& param);
  // Shows each switch's button for its current state, the links the platform offers, and
  // whether undo can be pressed.
  void RefreshButtons();
  // There is an earlier board to go back to: "LAST_BLOCKS_DATA" is stored and differs from
  // "BLOCKS_DATA".
  static bool CanUndo();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Layout();
  void PlaceRows(bool vibrateRowShown);
  void SetPanelSize(Engine::Vec2 size);
  // Asks for a rewarded video; `onReward` runs only if this dialog still lives then.
  void AfterVideo(void (SettingsDialog::*onReward)());
  void RestartRewarded();
  void UndoRewarded();
  bool _started = false;
};

}  // namespace UI
