/*
 * Builds the records dialog and fills it from the stored records. BuildTemplate makes one row per
 * entry of Keys and keeps each row's number label in values; Start then calls Refresh, which reads
 * one snapshot and writes it into those labels. The order of Keys ties the two together: the first
 * six are plain counts and the last is the play time.
 */
#include "dialogs/RecordsPage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "data/Records.h"
#include "dialogs/DialogParts.h"
#include "engine/ui/Image.h"
#include "game/GamePlayDialog.h"
#include "services/LocalText.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "util/Tools.h"

namespace UI {

namespace {

using namespace DialogParts;

constexpr Vec2 PanelSize{940, 1380};
constexpr float PanelY = -20.0f;
constexpr float PanelTop = PanelY + PanelSize.y / 2;
constexpr float FirstRowY = PanelTop - 170.0f;  // under the ribbon
constexpr float RowStep = 146.0f;
const Color Soft = Color::FromBytes(0xd8, 0xe2, 0xff);

// The formatter is handed an int, so the 64-bit count is held to 0..INT_MAX before the cast; a
// larger number shows as INT_MAX.
std::string Count(std::int64_t n) {
  return Other::Tools::NumToStandard(static_cast<int>(std::clamp<std::int64_t>(n, 0, INT_MAX)));
}

}  // namespace

RecordsPage::TimeText RecordsPage::PlayTime(double seconds) {
  // Negative times count as 0, and the upper bound keeps the conversion to an integer in range.
  // 3725 s makes 62 whole minutes, which come out as "1" hour and "2" minutes.
  const auto whole = static_cast<std::int64_t>(std::clamp(std::floor(seconds), 0.0, 1e12));
  if (whole < 60) return {"records.seconds", {std::to_string(whole)}};
  const std::int64_t minutes = whole / 60;
  if (minutes < 60) return {"records.minutes", {std::to_string(minutes)}};
  return {"records.hours", {Count(minutes / 60), std::to_string(minutes % 60)}};
}

void RecordsPage::Start() { Refresh(); }

void RecordsPage::Refresh() {
  const Manager::RecordsSnapshot r = Manager::Records::Read();
  // Same order as Keys without its last entry, which needs a text instead of a bare number; a new
  // count has to go into both lists at the same place.
  const std::int64_t numbers[] = {r.bestScore, r.roundsPlayed, r.highestLevel, r.bestCombo, r.linesCleared,
                                  r.frozenBroken};
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    if (Engine::Text* label = values[i].Get()) label->SetText(Count(numbers[i]));
  }
  if (Engine::Text* label = values.back().Get()) {
    const TimeText time = PlayTime(r.playSeconds);
    Other::LocalText::Set(label, time.name, time.args);
  }
  if (Engine::GameObject* n = note.Get()) n->SetActive(!r.countedFromStart);
}

void RecordsPage::OnBtnClk(const std::string& btnType) {
  Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  if (btnType == "close") Manager::ManagerDialog::DestroyDialog(GamePlayDialog::RecordsPageName);
}

void RecordsPage::BuildTemplate(GameObject& root) {
  Veil(root);
  auto* page = root.AddComponent<RecordsPage>();
  GameObject* content = Content("content", root, {0, 0});
  Panel(content, {0, PanelY}, PanelSize);
  GameObject* ribbon = Child("ribbon", content, {0, PanelTop + 10}, {760, 170});
  Picture(ribbon, "Images3/Dialog/title_ribbon");
  Other::LocalText::Set(
      Label(Child("title", ribbon, {0, 12}, {560, 110}), 64, Cream, 6.0f, Color::FromBytes(0x7a, 0x0e, 0x5e)),
      "records.title");
  GameObject* close = Child("btnClose", content, {400, PanelTop - 50}, {110, 110});
  Picture(close, "Images3/Menu/icon_close")->SetRaycastTarget(true);
  MakeButton(close, page, "close");

  for (std::size_t i = 0; i < Keys.size(); ++i) {
    // The key names the row, its icon and its caption, so an added key needs an icon and a text of
    // that name.
    const std::string key = Keys[i];
    GameObject* row = Child(("row_" + key).c_str(), content, {0, FirstRowY - static_cast<float>(i) * RowStep}, {820, 136});
    Plate(Child("bg", row, {0, 0}, {820, 128}), "Images3/Dialog/achievement_row", 40.0f);
    Picture(Child("icon", row, {-340, 0}, {100, 100}), ("Images3/Records/icon_" + key).c_str());
    // Room for the longest caption of either language on one line, left of the number.
    auto* caption = Label(Child("caption", row, {-40, 2}, {480, 80}), 44, Cream, 3.0f);
    caption->SetAlignment(Engine::TextAnchor::MiddleLeft);
    caption->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    Other::LocalText::Set(caption, "records." + key);
    auto* value = Label(Child("value", row, {265, 2}, {250, 90}), 54, Gold, 4.0f);
    value->SetAlignment(Engine::TextAnchor::MiddleRight);
    page->values[i] = value;
  }

  // 68 is half the row height of 136: seven rows put the last centre at 500 - 876 = -376 and its
  // lower edge at -444, with the note centred 50 below that.
  const float lastRowBottom = FirstRowY - static_cast<float>(Keys.size() - 1) * RowStep - 68.0f;
  GameObject* note = Child("note", content, {0, lastRowBottom - 50.0f}, {800, 70});
  Other::LocalText::Set(Label(note, 32, Soft), "records.countedLater");
  page->note = note;

  GameObject* back = GreenButton("btnBack", content, {0, PanelY - PanelSize.y / 2 + 110}, {440, 140});
  Other::LocalText::Set(Caption(back, "caption", {0, 6}, 56, ""), "page.back");
  MakeButton(back, page, "close");
}

}  // namespace UI
