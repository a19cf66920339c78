/*
 * Runs the settings dialog: switch rows, language and records rows, a restart and an undo paid for
 * with a video, and link buttons. BuildTemplate creates the objects and stores them in the
 * dialog's refs; Start hides the vibration row, lets Layout place the rows and size the panel, and
 * has RefreshButtons set what is shown or enabled. The buttons report to OnBtnClk with a string,
 * so the arguments given in the builders must match those compared there. Restart and undo pass
 * through AfterVideo, which runs their reward method from the video's reward callback.
 */
#include "dialogs/SettingsDialog.h"

#include "board/Constant.h"
#include "data/AFData.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "dialogs/DialogParts.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GamePlayDialog.h"
#include "game/Language.h"
#include "game/MenuGroup.h"
#include "game/SceneScripts.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/SdkProxyController.h"
#include "services/ManagerAudio.h"
#include "services/LocalText.h"
#include "services/ManagerDialog.h"

namespace UI {

using Manager::ManagerAudio;
using Manager::ManagerLocalData;
using Models::Constant;
using Models::Player;

namespace {

constexpr const char* VibrateKey = MenuGroup::VibrateSwitchKey;
// The panel hangs from its top edge, which rises with the new rows; the content is lowered so
// the usual panel is centred.
constexpr float PanelTop = 677.0f + SettingsDialog::NewRowsHeight;
// Top edge plus bottom edge, halved, is the panel's middle, and its negative moves that middle to
// y = 0. The bottom edge is reckoned for a panel with links and without the vibration row; other
// heights sit off centre, since the top edge stays put.
constexpr float ContentY = -(PanelTop + PanelTop - SettingsDialog::PanelHeightLinks - SettingsDialog::NewRowsHeight) / 2.0f;
constexpr float PanelFillInset = 110.0f;  // the opaque fill stays inside the rounded corners
constexpr const char* UndoSprite = "Images3/Dialog/btn_green";
constexpr const char* UndoSpriteDisabled = "Images3/Dialog/btn_green_disabled";

struct Links {
  bool help = false;
  bool privacy = false;  // privacy or terms texts
};

// Tells which link buttons have something to open. Without a controller both are false, which
// makes Layout take the height without links and RefreshButtons hide both buttons.
Links PlatformLinks() {
  MyApp::Utils::SdkProxyController* sdk = MyApp::Utils::SdkProxyController::Instance.Get();
  if (!sdk) return {};
  return {sdk->IsHelp(), sdk->IsPrivacy() || sdk->IsProtocol()};
}

// A ref that resolves to nothing is skipped, here and in the two setters below, so the layout
// still works with a part absent.
void Show(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

void SetLocalY(const Engine::Ref<Engine::GameObject>& go, float y) {
  if (Engine::GameObject* g = go.Get()) {
    const Engine::Vec3 at = g->LocalPosition();
    g->SetLocalPosition({at.x, y, at.z});
  }
}

void SetLocalX(const Engine::Ref<Engine::GameObject>& go, float x) {
  if (Engine::GameObject* g = go.Get()) {
    const Engine::Vec3 at = g->LocalPosition();
    g->SetLocalPosition({x, at.y, at.z});
  }
}

}  // namespace

// Undo needs a stored LAST_BLOCKS_DATA that differs from BLOCKS_DATA; equal strings mean there is
// no change to take back.
bool SettingsDialog::CanUndo() {
  return ManagerLocalData::HaveData("LAST_BLOCKS_DATA") &&
         ManagerLocalData::GetStringData("LAST_BLOCKS_DATA") != ManagerLocalData::GetStringData("BLOCKS_DATA");
}

void SettingsDialog::Start() {
  // Vibration has no switch in this game; the key says so every time the dialog opens.
  ManagerLocalData::SetStringData(VibrateKey, "dontShow");
  // Layout reads the key written just above, so the write has to come first.
  Layout();
  if (!ManagerLocalData::HaveData(VibrateKey)) ManagerLocalData::SetStringData(VibrateKey, "on");
  RefreshButtons();
  _started = true;
}

// On an enable before Start has run, Start does the refresh itself once the layout is made. On a
// later one the switches, links and undo state may have changed and are read again.
void SettingsDialog::OnEnable() {
  if (_started) RefreshButtons();
}

void SettingsDialog::Layout() {
  const bool rowHidden = ManagerLocalData::GetStringData(VibrateKey) == "dontShow";
  Show(vibratorLine, !rowHidden);
  PlaceRows(!rowHidden);
  // The buttons under the rows have two heights, one for each state of the vibration row, so that
  // they close up when it is hidden.
  SetLocalY(btnReplay, rowHidden ? ReplayYHidden : ReplayYShown);
  SetLocalY(btnUndo, rowHidden ? ReplayYHidden : ReplayYShown);
  SetLocalY(btnPrivacy, rowHidden ? LinksYHidden : LinksYShown);
  SetLocalY(btnHelp, rowHidden ? LinksYHidden : LinksYShown);
  const Links links = PlatformLinks();
  // A base with or without links, plus the added rows, plus one more row if vibration shows. One
  // link is enough for the taller base.
  const float height = (links.help || links.privacy ? PanelHeightLinks : PanelHeightNoLinks) + NewRowsHeight +
                       (rowHidden ? 0.0f : VibrateRowHeight);
  SetPanelSize({PanelWidth, height});
  // A single link button is centred.
  if (!links.help) SetLocalX(btnPrivacy, 0.0f);
  // With one link absent, the other moves from its side to the middle. With both absent both move
  // there, which does not show because RefreshButtons hides them.
  if (!links.privacy) SetLocalX(btnHelp, 0.0f);
}

void SettingsDialog::PlaceRows(bool vibrateRowShown) {
  float rowY = TopRowY;
  for (const Engine::Ref<Engine::GameObject>& row : {musicLine, soundLine, vibratorLine, marksLine, languageLine,
                                                     recordsLine}) {
    // A hidden row gives up its slot: rowY is not lowered, so marksLine stands at TopRowY - 2 *
    // RowStep instead of TopRowY - 3 * RowStep, and the rows after it move up likewise.
    if (row == vibratorLine && !vibrateRowShown) continue;
    SetLocalY(row, rowY);
    rowY -= RowStep;
  }
}

// The panel and its two children hang from their top edges, so a new height moves the bottom edge
// alone. The children are looked up by the names BuildTemplate gives them. The fill is 110 smaller
// in width and height, which leaves 55 on each side.
void SettingsDialog::SetPanelSize(Engine::Vec2 size) {
  Engine::GameObject* panel = bG.Get();
  if (!panel) return;
  panel->SetSize(size);
  if (Engine::GameObject* fill = panel->FindChild("panelBack")) {
    fill->SetSize({size.x - PanelFillInset, size.y - PanelFillInset});
  }
  if (Engine::GameObject* picture = panel->FindChild("panel")) picture->SetSize(size);
}

void SettingsDialog::RefreshButtons() {
  MenuGroup::ShowSwitchButtons({{btnMusicOpen, btnMusicClose},
                                {btnSoundOpen, btnSoundClose},
                                {btnVibrateOpen, btnVibrateClose},
                                {btnMarksOpen, btnMarksClose}});
  const Links links = PlatformLinks();
  Show(btnPrivacy, links.privacy);
  Show(btnHelp, links.help);
  if (Engine::GameObject* undo = btnUndo.Get()) {
    const bool can = CanUndo();
    if (auto* button = undo->GetComponent<Engine::Button>()) button->SetInteractable(can);
    if (auto* image = undo->GetComponent<Engine::Image>()) image->SetSpritePath(can ? UndoSprite : UndoSpriteDisabled);
  }
}

void SettingsDialog::OnBtnClk(const std::string& param) {
  ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  // ToggleSwitch gets the first look: when it returns true the argument was a switch's, such as
  // "music_open", and the buttons are brought up to date. Other arguments go on to the
  // comparisons; an unknown one does nothing beyond the sound.
  if (MenuGroup::ToggleSwitch(param)) {
    RefreshButtons();
  } else if (param == "close") {
    Manager::ManagerDialog::DestroyDialog(DialogName);
  } else if (param == "language") {
    Language::Toggle();  // every caption on screen follows, this dialog's too
  } else if (param == "records") {
    if (GamePlayDialog* game = SceneScripts::GamePlayScript()) game->ShowRecordsPage();
  } else if (param == "help") {
    if (auto* sdk = MyApp::Utils::SdkProxyController::Instance.Get()) sdk->OpenHelp();
  } else if (param == "privacy") {
    if (auto* sdk = MyApp::Utils::SdkProxyController::Instance.Get()) sdk->OpenPrivacy();
  } else if (param == "restart") {
    if (Player::UserCanMove()) AfterVideo(&SettingsDialog::RestartRewarded);
  } else if (param == "undo") {
    // The button is disabled without an earlier board; a video for nothing is never asked for.
    if (Player::UserCanMove() && CanUndo()) AfterVideo(&SettingsDialog::UndoRewarded);
  }
}

// Taking the reward as a member function lets restart and undo share this path. The video may end
// after the dialog is gone; the Ref then gives null and nothing is called.
void SettingsDialog::AfterVideo(void (SettingsDialog::*onReward)()) {
  MyApp::Utils::AdsController* ads = MyApp::Utils::AdsController::Instance.Get();
  if (!ads) {
    Engine::Log::Warn("SettingsDialog: no ads controller; nothing changes");
    return;
  }
  const Engine::Ref<SettingsDialog> self(this);
  // No failure action: a failed or skipped video leaves the dialog as it is.
  ads->ShowRewardVideo(
      [self, onReward](int) {
        if (SettingsDialog* dialog = self.Get()) (dialog->*onReward)();
      },
      nullptr);
}

void SettingsDialog::RestartRewarded() {
  if (GamePlayDialog* game = SceneScripts::GamePlayScript()) {
    game->RestartGame(true);
  } else {
    Engine::Log::Warn("SettingsDialog: no game screen to restart");
  }
  // The flag is set and the AF table saved on the first restart alone; later ones find it true and
  // skip the write. A null AFData skips both.
  if (Manager::AFData* af = Constant::AFData.get(); af && !af->setting_replay_click) {
    af->setting_replay_click = true;
    ManagerLocalData::SetTableData("AF", *af);
  }
  // Closing by way of OnBtnClk plays the button sound too. This runs even when there was no game
  // screen to restart.
  OnBtnClk("close");
}

void SettingsDialog::UndoRewarded() {
  if (GamePlayDialog* game = SceneScripts::GamePlayScript()) {
    game->Undo(1);
  } else {
    Engine::Log::Warn("SettingsDialog: no game screen to undo a move");
  }
  OnBtnClk("close");
}

// ---- the template ----

namespace {

using namespace DialogParts;

// A row of the dialog: a plate with an icon and a name on its left. Rows are placed by Layout.
GameObject* Row(const char* name, GameObject* parent, const char* icon, const char* textName) {
  GameObject* row = Child(name, parent, {0, 0}, {820, 150});
  Plate(Child("bg", row, {0, 0}, {820, 140}), "Images3/Dialog/achievement_row", 40.0f);
  Picture(Child("icon", row, {-330, 0}, {110, 110}), icon);
  auto* label = Label(Child("name", row, {-40, 2}, {400, 90}), 56, Cream, 3.0f);
  label->SetAlignment(Engine::TextAnchor::MiddleLeft);
  Other::LocalText::Set(label, textName);
  return row;
}

// One switch row: the two buttons of the switch in one place (the one that turns it on shows
// while it is off).
GameObject* SwitchRow(const char* name, GameObject* parent, const char* icon, const char* textName,
                      SettingsDialog* dialog, const char* word, Engine::Ref<GameObject>& open,
                      Engine::Ref<GameObject>& close) {
  GameObject* row = Row(name, parent, icon, textName);
  // "music" gives "music_open" and "music_close". ToggleSwitch has to know these strings, or a tap
  // goes on to the other cases of OnBtnClk and changes no switch.
  const std::string openArg = std::string(word) + "_open";
  const std::string closeArg = std::string(word) + "_close";
  // The button that turns the switch on carries the "switch_off" picture, because it is on view
  // while the switch is off; the other one is the reverse. Both lie at the same spot, so
  // RefreshButtons has to hide one of them.
  GameObject* on = Child("btnOpen", row, {290, 0}, {180, 90});
  Picture(on, "Images3/Menu/switch_off")->SetRaycastTarget(true);
  MakeButton(on, dialog, openArg.c_str());
  GameObject* off = Child("btnClose", row, {290, 0}, {180, 90});
  Picture(off, "Images3/Menu/switch_on")->SetRaycastTarget(true);
  MakeButton(off, dialog, closeArg.c_str());
  open = on;
  close = off;
  return row;
}

// The language row: a button named with the current language in its own script; a tap
// switches to the other one.
GameObject* LanguageRow(GameObject* parent, SettingsDialog* dialog) {
  GameObject* row = Row("languageLine", parent, "Images3/Menu/icon_language", "settings.language");
  GameObject* button = Child("btnLanguage", row, {270, 0}, {240, 96});
  Plate(button, "Images3/Dialog/btn_blue", 48.0f)->SetRaycastTarget(true);
  auto* caption = Label(Child("caption", button, {0, 4}, {210, 80}), 42, Color::White(), 3.0f,
                        Color::FromBytes(0x1b, 0x3c, 0x9e));
  Other::LocalText::Set(caption, "language.current");
  MakeButton(button, dialog, "language");
  dialog->btnLanguage = button;
  return row;
}

// The records row: the whole row and its arrow button open the records page.
GameObject* RecordsRow(GameObject* parent, SettingsDialog* dialog) {
  GameObject* row = Row("recordsLine", parent, "Images3/Menu/icon_records", "settings.records");
  // The plate takes the touches for the row, whose own object is given no picture. The result of
  // FindChild is used unchecked because Row creates "bg" under exactly this name; the two must be
  // renamed together.
  if (auto* plate = row->FindChild("bg")->GetComponent<Engine::Image>()) plate->SetRaycastTarget(true);
  MakeButton(row, dialog, "records");
  GameObject* open = Child("btnRecords", row, {290, 0}, {180, 90});
  Picture(open, "Images3/Menu/btn_open")->SetRaycastTarget(true);
  MakeButton(open, dialog, "records");
  return row;
}

// The icon stands left of the middle, so the caption is set 44 to the right and kept narrow enough
// to stay beside it.
GameObject* VideoButton(const char* name, GameObject* parent, Engine::Vec2 at, const char* textName,
                        SettingsDialog* dialog, const char* argument) {
  GameObject* button = GreenButton(name, parent, at, {400, 150});
  Picture(Child("video", button, {-120, 6}, {84, 64}), "Images3/Dialog/video_icon");
  auto* caption = Label(Child("caption", button, {44, 6}, {250, 110}), 50, Color::White(), 4.0f,
                        Color::FromBytes(0x1c, 0x6b, 0x1a));
  Other::LocalText::Set(caption, textName);
  MakeButton(button, dialog, argument);
  return button;
}

// The position passed in is for two buttons side by side; Layout later moves a lone one to the
// middle.
GameObject* LinkButton(const char* name, GameObject* parent, Engine::Vec2 at, const char* textName,
                       SettingsDialog* dialog, const char* argument) {
  GameObject* button = Child(name, parent, at, {380, 100});
  Plate(button, "Images3/Dialog/btn_blue", 70.0f)->SetRaycastTarget(true);
  auto* caption = Label(Child("caption", button, {0, 5}, {340, 80}), 42, Color::White(), 3.0f,
                        Color::FromBytes(0x1b, 0x3c, 0x9e));
  Other::LocalText::Set(caption, textName);
  MakeButton(button, dialog, argument);
  return button;
}

}  // namespace

void SettingsDialog::BuildTemplate(Engine::GameObject& root) {
  Veil(root);
  auto* dialog = root.AddComponent<SettingsDialog>();
  GameObject* content = Content("content", root, {0, ContentY});

  // The panel: an opaque fill inside the sliced picture, both hanging from the top edge.
  GameObject* panel = Child("bG", content, {0, PanelTop}, {PanelWidth, PanelHeightLinks}, {0.5f, 1.0f});
  // SetPanelSize finds this child and the next by their names, "panelBack" and "panel", and
  // replaces the heights given here when Layout runs.
  auto* fill = Child("panelBack", panel, {0, -PanelFillInset / 2}, {PanelWidth - PanelFillInset,
                     PanelHeightLinks - PanelFillInset}, {0.5f, 1.0f})->AddComponent<Engine::Image>();
  fill->SetColor(Color::FromBytes(0x14, 0x1e, 0x5a));
  fill->SetRaycastTarget(false);
  auto* picture = Picture(Child("panel", panel, {0, 0}, {PanelWidth, PanelHeightLinks}, {0.5f, 1.0f}),
                          "Images3/Dialog/panel", 90.0f);
  // The borders of a sliced picture keep their size while the middle stretches, so the corners
  // hold their shape at the different heights SetPanelSize gives the panel.
  picture->SetSliceBorder({90.0f, 400.0f, 90.0f, 400.0f});
  // Touches on the panel stay in the dialog.
  picture->SetRaycastTarget(true);
  dialog->bG = panel;

  GameObject* ribbon = Child("ribbon", content, {0, PanelTop + 6}, {760, 170});
  Picture(ribbon, "Images3/Dialog/title_ribbon");
  auto* title = Label(Child("title", ribbon, {0, 12}, {560, 110}), 68, Cream, 6.0f, Color::FromBytes(0x7a, 0x0e, 0x5e));
  Other::LocalText::Set(title, "settings.title");

  GameObject* close = Child("btnClose", content, {432, PanelTop - 44}, {110, 110});
  Picture(close, "Images3/Menu/icon_close")->SetRaycastTarget(true);
  MakeButton(close, dialog, "close");

  dialog->musicLine = SwitchRow("musicLine", content, "Images3/Menu/icon_music", "settings.music", dialog, "music",
                                dialog->btnMusicOpen, dialog->btnMusicClose);
  dialog->soundLine = SwitchRow("soundLine", content, "Images3/Menu/icon_sound", "settings.sound", dialog, "sound",
                                dialog->btnSoundOpen, dialog->btnSoundClose);
  dialog->vibratorLine = SwitchRow("vibratorLine", content, "Images3/Menu/icon_vibrate", "settings.vibrate", dialog,
                                   "vibrate", dialog->btnVibrateOpen, dialog->btnVibrateClose);
  dialog->marksLine = SwitchRow("marksLine", content, "Images3/Menu/icon_marks", "settings.marks", dialog, "marks",
                                dialog->btnMarksOpen, dialog->btnMarksClose);
  dialog->languageLine = LanguageRow(content, dialog);
  dialog->recordsLine = RecordsRow(content, dialog);
  // Works through the row refs, so it has to follow the assignments above. The vibration row is
  // left out and stays at y = 0 until Layout runs.
  dialog->PlaceRows(false);

  // The heights here suit a hidden vibration row, like the row placement above; Layout sets them
  // again from the stored key.
  dialog->btnReplay = VideoButton("btnReplay", content, {-220, ReplayYHidden}, "settings.restart", dialog, "restart");
  dialog->btnUndo = VideoButton("btnUndo", content, {220, ReplayYHidden}, "settings.undo", dialog, "undo");
  dialog->btnPrivacy = LinkButton("btnPrivacy", content, {-220, LinksYHidden}, "settings.privacy", dialog, "privacy");
  dialog->btnHelp = LinkButton("btnHelp", content, {220, LinksYHidden}, "settings.help", dialog, "help");
}

}  // namespace UI
