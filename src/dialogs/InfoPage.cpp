/*
 * Builds two text pages as dialogs and closes them by name. Both builders start from Frame, which
 * puts an InfoPage component on the root, stores the dialog name in it and gives both buttons the
 * argument "close"; OnBtnClk then destroys the dialog of that name. BuildHelp stacks a list of
 * sections and shrinks the type until they fit, while BuildPrivacy runs one column of paragraphs
 * downwards and centres it. Both measure a text with Fit before placing what follows it, since the
 * heights depend on the language and the wrapping.
 */
#include "dialogs/InfoPage.h"

#include <algorithm>

#include "board/Constant.h"
#include "dialogs/DialogParts.h"
#include "dialogs/SecondChanceDialog.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/utils/SdkProxyController.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "util/Texts.h"
#include "services/LocalText.h"

namespace UI {

using Models::Constant;
using Other::Texts;

namespace {

using namespace DialogParts;

constexpr Vec2 PanelSize{980, 1760};
constexpr float PanelY = -20.0f;
constexpr float BodyTop = 740.0f;     // below the ribbon
constexpr float BodyBottom = -700.0f;  // above the back button
const Color Soft = Color::FromBytes(0xd8, 0xe2, 0xff);

// The frame both pages share: veil, panel, ribbon with the title, close and back buttons.
GameObject* Frame(GameObject& root, const char* name, const char* titleText) {
  Veil(root);
  auto* page = root.AddComponent<InfoPage>();
  // OnBtnClk closes whatever dialog this names, so it must be the name the page was opened under.
  page->pageName = name;
  GameObject* content = Content("content", root, {0, 0});
  Panel(content, {0, PanelY}, PanelSize);
  GameObject* ribbon = Child("ribbon", content, {0, PanelY + PanelSize.y / 2 + 10}, {760, 170});
  Picture(ribbon, "Images3/Dialog/title_ribbon");
  auto* title = Label(Child("title", ribbon, {0, 12}, {560, 110}), 64, Cream, 6.0f, Color::FromBytes(0x7a, 0x0e, 0x5e));
  Other::LocalText::Set(title, titleText);
  GameObject* close = Child("btnClose", content, {420, PanelY + PanelSize.y / 2 - 50}, {110, 110});
  Picture(close, "Images3/Menu/icon_close")->SetRaycastTarget(true);
  MakeButton(close, page, "close");
  GameObject* back = GreenButton("btnBack", content, {0, PanelY - PanelSize.y / 2 + 110}, {440, 140});
  Caption(back, "caption", {0, 6}, 56, "page.back");
  MakeButton(back, page, "close");
  return content;
}

// A paragraph hanging from its top-left corner, as tall as its wrapped lines.
Engine::Text* Paragraph(const char* name, GameObject* parent, Vec2 topLeft, float width, int size, Color color,
                        const std::string& text, float outline = 0.0f) {
  // The pivot {0, 1} puts the top-left corner at the given point, so the text grows downwards; the
  // height of 10 holds until Fit sets the real one.
  GameObject* go = Child(name, parent, topLeft, {width, 10}, {0.0f, 1.0f});
  auto* label = Label(go, size, color, outline);
  label->SetAlignment(Engine::TextAnchor::UpperLeft);
  label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
  label->SetLineSpacing(1.08f);
  label->SetText(text);
  return label;
}

// Measures the text wrapped at the object's present width, makes the object that tall and returns
// the height. It has to run again after a change of font size or text, because the old height no
// longer holds.
float Fit(Engine::Text* label) {
  GameObject* go = label->GetGameObject();
  const float height = label->PreferredSize(go->Size().x).y;
  go->SetSize({go->Size().x, height});
  return height;
}

struct Icon {
  const char* sprite;
  Vec2 size;
  const char* cover = nullptr;  // drawn over the sprite (the ice on a frozen block)
};

struct Section {
  Icon icon;
  std::string heading;
  std::string body;
};

// The sections appear on the page in the order they are pushed here, and one whose switch is off
// leaves no hole, since BuildHelp stacks what it gets.
std::vector<Section> HelpSections() {
  const Vec2 bar{170, 85};
  std::vector<Section> s;
  s.push_back({{"Images3/Menu/help_drag", {170, 110}}, Texts::Get("help.drag.title"), Texts::Get("help.drag")});
  s.push_back({{"Images3/Menu/help_rise", {170, 110}}, Texts::Get("help.rise.title"), Texts::Get("help.rise")});
  s.push_back({{"Images3/Menu/help_clear", {170, 110}}, Texts::Get("help.clear.title"), Texts::Get("help.clear")});
  // The word picture in the page's language (its Chinese form is the same path + "_zh").
  const char* comboWord = Texts::Current() == Other::Language::Chinese ? "Images3/Eff/ComboScore/combo_word_zh"
                                                                       : "Images3/Eff/ComboScore/combo_word";
  s.push_back({{comboWord, {170, 55}}, Texts::Get("help.combo.title"),
               Texts::Get("help.combo")});
  if (Constant::IceBlockSwitch) {
    s.push_back({{"Images3/Block/block_1_2", bar, "Images3/Eff/BlockIce/ice_2"}, Texts::Get("help.frozen.title"),
                 Texts::Get("help.frozen")});
  }
  if (Constant::SpecialBronzeSwitch) {
    s.push_back({{"Images3/Eff/BlockSpecial/block_bronze_2", bar}, Texts::Get("help.bronze.title"),
                 Texts::Get("help.bronze")});
  }
  if (Constant::SpecialGoldSwitch) {
    s.push_back({{"Images3/Eff/BlockSpecial/block_gold_2", bar}, Texts::Get("help.gold.title"),
                 Texts::Get("help.gold")});
  }
  if (Constant::SpecialRainbowSwitch) {
    s.push_back({{"Images3/Eff/BlockSpecial/block_rainbow_2", bar}, Texts::Get("help.rainbow.title"),
                 Texts::Get("help.rainbow")});
  }
  if (Constant::StoneSwitch) {
    s.push_back({{"Images3/Eff/BlockSpecial/block_stone_2", bar}, Texts::Get("help.stone.title"),
                 Texts::Format("help.stone", {std::to_string(Constant::StoneScoreTimes)})});
  }
  if (Constant::SecondChanceEnabled) {
    // The numbers come from the dialog's own table, so the text follows it: with steps of 3 and 7
    // it gets "3" and "7", not the sum of 10.
    const auto& steps = SecondChanceDialog::UndoSteps;
    s.push_back({{"Images3/Dialog/dog_sad", {96, 110}}, Texts::Get("help.secondChance.title"),
                 Texts::Format("help.secondChance", {std::to_string(steps[0]), std::to_string(steps[1])})});
  }
  return s;
}

}  // namespace

void InfoPage::OnBtnClk(const std::string& btnType) {
  Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  if (btnType == "close") Manager::ManagerDialog::DestroyDialog(pageName);
}

void InfoPage::BuildHelp(GameObject& root) {
  GameObject* content = Frame(root, MyApp::Utils::SdkProxyController::HelpPageName, "help.title");
  GameObject* body = Child("body", content, {0, 0}, PanelSize);
  constexpr float textX = -225.0f;
  constexpr float textWidth = 645.0f;
  constexpr float iconX = -330.0f;
  std::vector<Section> sections = HelpSections();
  struct Placed {
    GameObject* row;
    Engine::Text* heading;
    Engine::Text* text;
    float iconHeight;
  };
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    const std::string name = "section" + std::to_string(i);
    GameObject* row = Child(name.c_str(), body, {0, 0}, {PanelSize.x - 80, 10}, {0.5f, 1.0f});
    GameObject* icon = Child("icon", row, {iconX, 0}, section.icon.size, {0.5f, 1.0f});
    Picture(icon, section.icon.sprite);
    if (section.icon.cover) Picture(Child("cover", icon, {0, 0}, section.icon.size, {0.5f, 1.0f}), section.icon.cover);
    Engine::Text* heading = Paragraph("heading", row, {textX, 0}, textWidth, 40, Gold, section.heading, 3.0f);
    Engine::Text* text = Paragraph("text", row, {textX, 0}, textWidth, 32, Soft, section.body);
    placed.push_back({row, heading, text, section.icon.size.y});
  }
  // Stack the sections from the top; smaller type until everything fits between the ribbon
  // and the back button.
  const float room = BodyTop - BodyBottom;
  // Tries 32, 30, 28, 26 and 24 in turn. Each pass sets the fonts and measures again, as smaller
  // type may also wrap into fewer lines. At 24 the rows are placed whether they fit or not, so the
  // loop ends.
  for (int size = 32;; size -= 2) {
    const float gap = size >= 30 ? 30.0f : 20.0f;
    float total = 0.0f;
    for (Placed& p : placed) {
      p.heading->SetFontSize(size + 8);
      p.text->SetFontSize(size);
      const float headingHeight = Fit(p.heading);
      const float textHeight = Fit(p.text);
      p.text->GetGameObject()->SetLocalPosition({textX, -headingHeight - 4.0f, 0.0f});
      // A row is as tall as the taller of its icon and its text column: an icon of 110, a heading
      // of 48 and a text of 80 take max(110, 132) + 30 = 162.
      total += std::max(p.iconHeight, headingHeight + 4.0f + textHeight) + gap;
    }
    // The total carries a gap after the last row too, which needs no room, so it is taken off
    // before the comparison.
    if (total - gap <= room || size <= 24) {
      float y = BodyTop;
      for (Placed& p : placed) {
        p.row->SetLocalPosition({0.0f, y, 0.0f});
        // The text hangs at -(heading + 4) within its row, so negating its y and adding its height
        // gives the column height measured above.
        const float textBottom = -p.text->GetGameObject()->LocalPosition().y + p.text->GetGameObject()->Size().y;
        y -= std::max(p.iconHeight, textBottom) + gap;
      }
      break;
    }
  }
}

// Cuts pieces off the front until the rest fits. With width 8, "/home/user/data" becomes "/home/",
// "user/" and "data"; joined again, the pieces give the path back. An empty path yields one empty
// line, so the result is never empty.
std::vector<std::string> InfoPage::PathLines(const std::string& path, std::size_t width) {
  std::vector<std::string> lines;
  std::string rest = path;
  // Without this floor a width of 0 could cut nothing off and the loop would never end.
  width = std::max<std::size_t>(width, 8);
  while (rest.size() > width) {
    std::size_t cut = rest.rfind('/', width - 1);
    // A slash in the first half would leave the line too short, so the piece is then cut at the
    // full width; otherwise the slash stays at the end of its line. Searching from width - 1 keeps
    // that slash within the limit.
    cut = (cut == std::string::npos || cut < width / 2) ? width : cut + 1;
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  if (!rest.empty() || lines.empty()) lines.push_back(rest);
  return lines;
}

void InfoPage::BuildPrivacy(GameObject& root) {
  GameObject* content = Frame(root, MyApp::Utils::SdkProxyController::PrivacyPageName, "privacy.title");
  GameObject* body = Child("body", content, {0, 0}, PanelSize);
  Picture(Child("icon", body, {0, -75}, {150, 150}), "Images3/Menu/icon_privacy");
  constexpr float left = -400.0f;
  constexpr float width = 800.0f;
  float y = -190.0f;
  // Sets a paragraph at the running y, then moves y down by its measured height and the gap, so
  // the calls must come in reading order.
  auto add = [&](const char* name, int size, Color color, const std::string& text, float after, float outline = 0.0f) {
    Engine::Text* label = Paragraph(name, body, {left, y}, width, size, color, text, outline);
    y -= Fit(label) + after;
  };
  add("stored", 38, Cream, Texts::Get("privacy.stored"), 34);
  add("nothingSent", 38, Cream, Texts::Get("privacy.nothingSent"), 50);
  add("whereTitle", 44, Gold, Texts::Get("privacy.whereTitle"), 14, 3.0f);
  const std::filesystem::path& store = Engine::SettingsStore::Current().Path();
  if (store.empty()) {
    add("where", 36, Soft, Texts::Get("privacy.memory"), 50);
  } else {
    std::string lines;
    for (const std::string& line : PathLines(store.string(), 38)) lines += (lines.empty() ? "" : "\n") + line;
    add("where", 34, Soft, lines, 50);
  }
  add("deleteTitle", 44, Gold, Texts::Get("privacy.deleteTitle"), 14, 3.0f);
  // The last gap is 0, so afterwards y is the bottom edge of the text and -y its height.
  add("delete", 38, Cream, Texts::Get("privacy.delete"), 0);
  // The whole text sits in the middle of the room between the ribbon and the back button.
  const float room = BodyTop - BodyBottom;
  // Half of the spare room goes above the text: with y = -1200 there are 240 to spare, so the body
  // starts at 740 - 120 = 620. Text taller than the room would give a negative half, and max keeps
  // it from starting above BodyTop.
  body->SetLocalPosition({0.0f, BodyTop - std::max(0.0f, (room + y) / 2.0f), 0.0f});
}

}  // namespace UI
