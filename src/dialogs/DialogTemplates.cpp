/*
 * Builds the object trees of the dialogs, registers their builders by name and connects them to
 * the game screen. Install calls Register first, then names the pages and their back-key handlers
 * with ManagerDialog, and last fills the holder's MaterPool and the hooks of its GamePlayDialog.
 * The game-over builders store references to their parts in the dialog component, but receive the
 * star group and the achievement rows as template names.
 */
#include "dialogs/DialogTemplates.h"

#include "board/Constant.h"
#include "dialogs/AchievementTips.h"
#include "dialogs/B43221Dialog.h"
#include "dialogs/DialogParts.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameOverDialogA.h"
#include "dialogs/GameOverDogGroup.h"
#include "dialogs/InfoPage.h"
#include "dialogs/RecordsPage.h"
#include "dialogs/SecondChanceDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/SpecialGoldDialog.h"
#include "effects/MaterPool.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/utils/SdkProxyController.h"
#include "game/GamePlayDialog.h"
#include "services/ManagerDialog.h"

namespace UI {
namespace {

using namespace DialogParts;

// One score label layer of the variant-3 plate.
Engine::Text* ScoreLayer(const char* name, GameObject* parent, Vec2 at, Color color, float outline, Color outlineColor) {
  // The layers share one box size and font size, so equal numbers lie exactly over each other
  // apart from the small offsets the caller gives.
  auto* label = Label(Child(name, parent, at, {760, 240}), 220, color, outline, outlineColor);
  label->SetText("0");
  return label;
}

// A row of small stars over the new-best plate (xing_3 / xing_5).
void StarRow(const char* name, GameObject* parent, int count) {
  GameObject* row = Child(name, parent, {0, 206}, {count * 76.0f, 80});
  for (int i = 0; i < count; ++i) {
    // Centres the row on x 0 and arches it. Three stars stand at -76, 0 and 76 with lifts 6.4, 14
    // and 6.4; with five, the outer ones at -152 and 152 drop to -1.2.
    const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * 76.0f;
    const float lift = 14.0f - std::abs(x) * 0.1f;
    Picture(Child("star", row, {x, lift}, {70, 70}), "Images3/Dialog/star_on");
  }
  // The row is built hidden, so a new-best plate starts with neither three nor five stars showing.
  row->SetActive(false);
}

// Builds the plate in its plain or its new-best form. Both take the same place and share the child
// names "title_score", "score" and "scoreBlack"; the star rows and "scoreWhite" exist only in the
// new-best form, so a lookup of those in the plain one finds nothing.
void ScoreGroup3(GameObject& root, const char* name, bool newBest) {
  GameObject* group = Child(name, &root, {0, -120}, {720, 340});
  Picture(Child("plate", group, {0, 0}, {720, 340}), "Images3/Dialog/score_plate", 60.0f);
  GameObject* title = Child("title_score", group, {0, 0}, {720, 340});
  if (newBest) {
    auto* word = Label(Child("word", title, {0, 122}, {600, 80}), 60, Gold, 5.0f, Color::FromBytes(0x7a, 0x3c, 0x00));
    Other::LocalText::Set(word, "gameOver.newBest");
    StarRow("xing_3", title, 3);
    StarRow("xing_5", title, 5);
  } else {
    WordPicture(Child("word", title, {0, 124}, {135, 60}), "Images3/Score/word_score");
  }
  // Three layers of the number: a glow below, the dark body, the bright face (new best).
  ScoreLayer("score", title, {0, -50}, newBest ? Color::FromBytes(0xff, 0x9a, 0x2a) : Color::FromBytes(0x4a, 0x6c, 0xff),
             0.0f, Ink);
  // This layer hangs on the group and not on the title, so hiding or moving "title_score" leaves
  // it alone. It sits 10 units above "score", and "scoreWhite", as its child, another 6 above it
  // and moves along with it.
  Engine::Text* black = ScoreLayer("scoreBlack", group, {0, -40}, newBest ? Color::FromBytes(0x7a, 0x3c, 0x00) : Cream,
                                   8.0f, Navy);
  if (newBest) ScoreLayer("scoreWhite", black->GetGameObject(), {0, 6}, Color::FromBytes(0xff, 0xf0, 0xb0), 0.0f, Navy);
}

// Children added later are drawn over earlier ones, so the order of the calls is the layering:
// veil, panel, mascot, ribbon, title, then the score plates and the button.
void BuildGameOver(GameObject& root) {
  Veil(root);
  auto* dialog = root.AddComponent<GameOverDialog>();
  root.AddComponent<Engine::Animator>()->SetControllerPath("Images3/Dialog/Anim/game_over");
  GameObject* content = Content("content", root, {0, 0});
  dialog->groupObj = content;
  Panel(content, {0, -70}, {900, 1290});
  // The mascot stands behind the ribbon.
  GameObject* man = Child("man", content, {0, 330}, {360, 410});
  man->AddComponent<Engine::SkeletonAnimation>()->SetSkeletonPath("Images3/Dialog/Anim/man");
  Picture(Child("ribbon", content, {0, 590}, {760, 170}), "Images3/Dialog/title_ribbon");
  WordPicture(Child("title", content, {0, 606}, {487, 100}), "Images3/Dialog/word_game_over");

  // The score groups, the best score and the button hang on the root, so the opening animation and
  // the CanvasGroup of "content" do not act on them.
  ScoreGroup3(root, "group", false);
  ScoreGroup3(root, "groupNewBest", true);

  // A zero-width anchor: the crown ends 23 units left of it and the label, with its pivot on the
  // left edge, starts at it. The gap stays the same however many digits the score has.
  GameObject* best = Child("best", &root, {0, -360}, {0, 90});
  Picture(Child("crown", best, {-58, 4}, {70, 60}), "Images3/Score/best_icon");
  GameObject* bestLabel = Child("bestScore", best, {0, 0}, {600, 90}, {0.0f, 0.5f});
  dialog->bestScore = Label(bestLabel, 84, Gold, 4.0f);
  dialog->bestScore->SetAlignment(Engine::TextAnchor::MiddleLeft);

  GameObject* again = GreenButton("btnAgain", &root, {0, -500}, {520, 160});
  again->AddComponent<Engine::Animator>()->SetControllerPath("Images3/Dialog/Anim/btn_again");
  Picture(Child("icon", again, {-184, 6}, {80, 80}), "Images3/Dialog/icon_again");
  Caption(again, "caption", {44, 6}, 62, "gameOver.again");
  MakeButton(again, dialog, "again");
  dialog->btnAgain = again;
  dialog->dogGroup = DialogTemplates::DogGroup;
}

// The taller game-over layout. Here the scores and the "again" button belong to "content" and open
// together with it; only the "removeAd" button hangs on the root.
void BuildGameOverA(GameObject& root) {
  Veil(root);
  auto* dialog = root.AddComponent<GameOverDialogA>();
  GameObject* content = Content("content", root, {0, 0});
  dialog->groupObj = content;
  Panel(content, {0, -20}, {940, 1660});
  Picture(Child("ribbon", content, {0, 800}, {760, 170}), "Images3/Dialog/title_ribbon");
  WordPicture(Child("title", content, {0, 816}, {487, 100}), "Images3/Dialog/word_game_over");

  Picture(Child("scorePlate", content, {0, 130}, {640, 250}), "Images3/Dialog/score_plate", 60.0f);
  WordPicture(Child("word", content, {0, 208}, {135, 60}), "Images3/Score/word_score");
  dialog->curScore = Label(Child("curScore", content, {0, 100}, {620, 160}), 130, Cream, 6.0f, Navy);
  // Same box and font size as curScore, only in gold, so either label can stand in for the other
  // without moving anything.
  dialog->newBestScore = Label(Child("newBestScore", content, {0, 100}, {620, 160}), 130, Gold, 6.0f,
                               Color::FromBytes(0x7a, 0x3c, 0x00));
  GameObject* best = Child("bestScore", content, {0, 0}, {400, 70});
  dialog->bestScore = Label(best, 52, Gold, 3.0f);
  Picture(Child("flag", best, {-60, -2}, {58, 50}), "Images3/Score/best_icon");

  // The board: a caption over the percentage column, then the five rows. Without percentiles
  // (variant 1) the caption stays hidden and the rows show the round's numbers alone.
  GameObject* caption = Child("percentCaption", content, {0, -20}, {800, 40});
  auto* captionText = Label(caption, 28, Gold, 2.5f);
  captionText->SetAlignment(Engine::TextAnchor::MiddleRight);
  Other::LocalText::Set(captionText, "gameOver.betterThan");
  caption->SetActive(false);
  dialog->percentCaption = caption;
  // The pivot is on the top edge, so the group hangs down from y -44. Its height of 560 holds
  // exactly five rows of 112, the height set in BuildAchievementBoard; change one and the other
  // must follow.
  dialog->achievementGroup = Child("achievementGroup", content, {0, -44}, {820, 560}, {0.5f, 1.0f});
  // Rows and their effect are given by template name, so both names must be registered before the
  // dialog creates them.
  dialog->achievementBoard = DialogTemplates::AchievementBoard;
  dialog->achievementEff = DialogTemplates::AchievementEff;

  GameObject* again = GreenButton("btnAgain", content, {0, -735}, {520, 160});
  Picture(Child("icon", again, {-184, 6}, {80, 80}), "Images3/Dialog/icon_again");
  Caption(again, "caption", {44, 6}, 62, "gameOver.again");
  MakeButton(again, dialog, "again");
  dialog->btnAgain = again;

  GameObject* removeAd = Child("btnRemoveAd", &root, {0, -850}, {440, 130});
  Plate(removeAd, "Images3/Dialog/btn_blue", 70.0f)->SetRaycastTarget(true);
  Caption(removeAd, "caption", {0, 6}, 50, "gameOver.removeAd");
  MakeButton(removeAd, dialog, "removeAd");
  dialog->btnRemoveAd = removeAd;
  dialog->dogGroup = DialogTemplates::DogGroup;
}

void BuildDogGroup(GameObject& root) {
  root.SetSize({420, 220});
  auto* group = root.AddComponent<GameOverDogGroup>();
  // Pointers to the group's three references let one loop build the slots and store each skeleton
  // in its own field. The arrays go together by index; the middle star stands 14 units higher.
  Engine::Ref<Engine::SkeletonAnimation>* slots[] = {&group->starEff, &group->_starEff2, &group->_starEff3};
  const float xs[] = {-90.0f, 0.0f, 90.0f};
  const float ys[] = {0.0f, 14.0f, 0.0f};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "star" + std::to_string(i + 1);
    GameObject* slot = Child(name.c_str(), &root, {xs[i], ys[i]}, {80, 80});
    Picture(slot, "Images3/Dialog/star_off");
    GameObject* eff = Child("eff", slot, {0, 0}, {160, 160});
    // The 160-unit effect at half scale covers just the 80-unit slot. It starts inactive, leaving
    // the unlit star picture visible beneath it.
    eff->SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* skeleton = eff->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonPath("Images3/Dialog/Anim/star");
    eff->SetActive(false);
    *slots[i] = skeleton;
  }
  GameObject* normal = Child("textNormal1", &root, {0, -72}, {420, 50});
  Other::LocalText::Set(Label(normal, 30, Cream, 2.5f), "gameOver.goodGame");
  // Lies at the same place as the other text; both references are kept so that the group can
  // switch between them.
  GameObject* newBest = Child("textNewBest1", &root, {0, -72}, {420, 50});
  Other::LocalText::Set(Label(newBest, 32, Gold, 2.5f, Color::FromBytes(0x7a, 0x3c, 0x00)), "gameOver.newBest");
  group->textNormal1 = normal;
  group->textNewBest1 = newBest;
}

void BuildAchievementBoard(GameObject& root) {
  root.SetSize({820, 112});
  // The plate is 8 units lower than the 112-unit row, which leaves a gap between stacked rows; the
  // thin line sits at y 56, right on the row's top edge.
  Plate(Child("bg", &root, {0, 0}, {820, 104}), "Images3/Dialog/achievement_row", 40.0f);
  auto* line = Child("line", &root, {0, 56}, {720, 3})->AddComponent<Engine::Image>();
  line->SetColor(Color::FromBytes(0x8c, 0xa8, 0xff, 0x50));
  line->SetRaycastTarget(false);
  auto* title = Label(Child("title", &root, {-150, 8}, {440, 60}), 36, Cream);
  title->SetAlignment(Engine::TextAnchor::MiddleLeft);
  Label(Child("num", &root, {150, 8}, {180, 70}), 50, Color::White(), 3.0f);
  GameObject* percent = Child("percent", &root, {300, 8}, {110, 60});
  auto* pct = Label(percent, 40, Gold, 2.5f);
  pct->SetAlignment(Engine::TextAnchor::MiddleRight);
  // The sign is a child of "percent", so it hides and moves together with the number.
  Label(Child("unit", percent, {70, -2}, {30, 50}), 28, Gold, 2.0f)->SetText("%");
  // The percentage as a bar along the row's foot: its share of the groove.
  GameObject* groove = Child("barBg", &root, {0, -34}, {GameOverDialogA::BarWidth, 12});
  Plate(groove, "Images3/Dialog/achievement_groove", 6.0f);
  // The bar starts at the groove's left end with its pivot on the left and no width, so setting
  // the width alone fills it rightwards: a quarter of BarWidth shows 25 percent.
  Plate(Child("bar", groove, {-GameOverDialogA::BarWidth / 2, 0}, {0, 12}, {0.0f, 0.5f}), "Images3/Dialog/achievement_bar",
        6.0f);
  // Hiding the groove hides the bar inside it too, so a row without a percentage shows neither.
  groove->SetActive(false);
}

void BuildAchievementEff(GameObject& root) {
  root.SetSize({800, 104});
  root.AddComponent<Engine::SkeletonAnimation>()->SetSkeletonPath("Images3/Dialog/Anim/achievement_eff");
}

}  // namespace

void DialogTemplates::Register() {
  const std::pair<const char*, Engine::Templates::Builder> all[] = {
      {SecondChance, SecondChanceDialog::BuildTemplate}, {Settings, SettingsDialog::BuildTemplate},
      {GameOver, BuildGameOver},
      {GameOverA, BuildGameOverA},       {DogGroup, BuildDogGroup},
      {AchievementBoard, BuildAchievementBoard}, {AchievementEff, BuildAchievementEff},
      {MyApp::Utils::SdkProxyController::HelpPageName, InfoPage::BuildHelp},
      {MyApp::Utils::SdkProxyController::PrivacyPageName, InfoPage::BuildPrivacy},
      {B43221, B43221Dialog::BuildTemplate},     {SpecialGold, SpecialGoldDialog::BuildTemplate},
      {AchievementTips::TemplateName, AchievementTips::BuildTemplate},
      {GamePlayDialog::RecordsPageName, RecordsPage::BuildTemplate},
  };
  for (const auto& [name, builder] : all) {
    // Names already known are skipped, so Register can run again for a later scene. It also means
    // that a builder registered earlier under the same name stays in force.
    if (!Engine::Templates::Has(name)) Engine::Templates::Register(name, builder);
  }
}

// Call it once per holder: the template names are guarded against repeats, but every call that
// finds a GamePlayDialog adds another AchievementTips component. A null holder still gets the
// pages and back-key handlers set up.
void DialogTemplates::Install(GameObject* holder, Models::LayoutVariant variant) {
  Register();
  // The desktop's help and privacy pages open by name from the platform side, the records
  // page from the menu and the settings dialog.
  for (const char* page : {MyApp::Utils::SdkProxyController::HelpPageName,
                           MyApp::Utils::SdkProxyController::PrivacyPageName, GamePlayDialog::RecordsPageName}) {
    // The dialog name and the template name are the same text here. The settings dialog is not in
    // this list, as its template name goes to the MaterPool further down.
    Manager::ManagerDialog::AddDialog(page, page);
  }
  // The back key (Escape) closes these pages as their close button would.
  for (const char* page : {MyApp::Utils::SdkProxyController::HelpPageName,
                           MyApp::Utils::SdkProxyController::PrivacyPageName, GamePlayDialog::RecordsPageName,
                           SettingsDialog::DialogName}) {
    // The handler copies the pointer and not the text, so the page names must be constants that
    // outlive it.
    Manager::ManagerDialog::SetBackClose(page, [page] {
      // Looked up when the key is pressed, because the page may have been closed or reopened since
      // the handler was set.
      Engine::GameObject* open = Manager::ManagerDialog::IsExistDialog(page);
      if (!open) return;
      // Each known page gets the same "close" as from its button, so whatever its OnBtnClk does on
      // closing also happens here. An object with none of these components is simply destroyed.
      if (auto* info = open->GetComponent<InfoPage>()) {
        info->OnBtnClk("close");
      } else if (auto* records = open->GetComponent<RecordsPage>()) {
        records->OnBtnClk("close");
      } else if (auto* settings = open->GetComponent<SettingsDialog>()) {
        settings->OnBtnClk("close");
      } else {
        Manager::ManagerDialog::DestroyDialog(page);
      }
    });
  }
  MaterPool* pool = holder ? holder->GetComponent<MaterPool>() : nullptr;
  if (!pool) {
    // Leaving here also skips the hooks and the tips component below, so the MaterPool must be on
    // the holder before Install is called.
    Engine::Log::Warn("DialogTemplates: no MaterPool on the game screen; no dialog templates named");
    return;
  }
  pool->SecondChanceDialog = SecondChance;
  pool->SettingsDialog = Settings;
  // Only V3 gets the layout with the mascot; every other variant gets GameOverA.
  pool->GameOverDialog = variant == Models::LayoutVariant::V3 ? GameOver : GameOverA;
  pool->B43221Dialog = B43221;
  pool->SpecialGoldDialog = SpecialGold;
  if (auto* game = holder->GetComponent<GamePlayDialog>()) {
    game->b43221CheckRemove = [] {
      // The banner is searched for at each call and no pointer is kept, so a move made while none
      // is open does nothing.
      Engine::GameObject* banner = Manager::ManagerDialog::IsExistDialog(B43221Dialog::DialogName);
      if (auto* dialog = banner ? banner->GetComponent<B43221Dialog>() : nullptr) dialog->CheckRemove();
    };
    game->showSpecialGoldDialog = [](Engine::Vec3 fromWorld) { return SpecialGoldDialog::Open(fromWorld); };
    // The achievement tips live beside the game screen; the variant decides at their start
    // whether the banner exists.
    auto* tips = holder->AddComponent<AchievementTips>();
    // Set right after the component is added, because its Start reads the name to fill the pool;
    // left empty, no tip would ever show.
    tips->tipBoard = AchievementTips::TemplateName;
    const Engine::Ref<AchievementTips> ref(tips);
    // The hook belongs to the game screen and may outlive the tips component; the Ref then yields
    // null and the tip is dropped.
    game->addAchievementTip = [ref](std::string_view title, int num) {
      if (AchievementTips* t = ref.Get()) t->AddAchievementTip(title, num);
    };
  }
}

}  // namespace UI
