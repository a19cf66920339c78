/*
 * Builds the game screen's object tree in code and connects its parts. Register stores the two
 * builders under their names; loading the scene then runs BuildGameScene, which takes positions
 * from GameLayout and leaves references to the main objects for Built. The choices made through
 * SetVariant and SetDebugMenu and the built objects share one static SceneState, and the builder
 * reads the choices just once, so a change after loading does not alter a scene that already
 * stands.
 */
#include "app/GameScene.h"

#include "dialogs/DialogTemplates.h"
#include "effects/BgGroupEff.h"
#include "effects/ColourMark.h"
#include "effects/EffectController.h"
#include "effects/EffectSetup.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Color.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/BlockItem.h"
#include "app/GameLayout.h"
#include "game/GamePlayDialog.h"
#include "game/MenuGroup.h"
#include "game/Man.h"
#include "game/ReadyGroup.h"
#include "game/SaveNotice.h"
#include "game/SceneInit.h"
#include "game/ScoreGroup.h"
#include "game/TopMask.h"
#include "game/Language.h"

namespace App {
namespace {

using UI::BlockItem;
using UI::BgGroupEff;
using UI::BlockView;
using UI::DialogTemplates;
using UI::EffectController;
using UI::EffectSetup;
using UI::GamePlayDialog;
using UI::MenuGroup;
using UI::Man;
using UI::ReadyGroup;
using UI::SceneInit;
using UI::ScoreGroup;
using UI::TopMask;

using Engine::GameObject;
using Engine::Vec2;

struct SceneState {
  std::string variant = "3";
  bool debugMenu = false;
  GameScene::Objects objects;
};

// Made at first use, so callers do not depend on the order in which static objects are
// initialised.
SceneState& S() {
  static SceneState state;
  return state;
}

GameObject* Place(const char* name, GameObject* parent, Vec2 at, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0.0f});
  go->SetSize(size);
  go->SetPivot(pivot);
  return go;
}

// A null or empty path still adds the Image, just without a sprite.
Engine::Image* Picture(GameObject* go, const char* path) {
  auto* image = go->AddComponent<Engine::Image>();
  if (path && *path) image->SetSpritePath(path);
  return image;
}

// The block view: root at the block's bottom-left corner, picture child "img" on the same
// rectangle, an opacity group so a view fades out whole (with its skins and covers).
void BuildBlockItem(GameObject& root) {
  root.SetPivot({0.0f, 0.0f});
  root.SetSize({static_cast<float>(GameLayout::Cell), static_cast<float>(GameLayout::Cell)});
  root.AddComponent<Engine::CanvasGroup>();
  GameObject* img = Place("img", &root, {0.0f, 0.0f}, root.Size(), {0.0f, 0.0f});
  img->AddComponent<Engine::Image>();
  auto* item = root.AddComponent<BlockItem>();
  item->blockImgNode = img;
  // Over the picture, under every skin and cover an effect puts on the view later.
  item->colourMarkNode = UI::ColourMark::Build(&root, UI::ColourMark::BlockSize, {58.0f, 62.5f});
  // Indexed by colour, in the order of the file numbers; a sixth colour needs a new entry here and
  // a higher loop bound below.
  BlockItem::SpriteSet* sets[] = {&item->blockSpriteFrameColor1, &item->blockSpriteFrameColor2,
                                  &item->blockSpriteFrameColor3, &item->blockSpriteFrameColor4,
                                  &item->blockSpriteFrameColor5};
  for (int c = 0; c < 5; ++c) {
    for (int n = 1; n <= 4; ++n) {
      // Files count from 1 and the arrays from 0: c = 1 and n = 3 load block_2_3 into
      // blockSpriteFrameColor2[2].
      const std::string path = "Images3/Block/block_" + std::to_string(c + 1) + "_" + std::to_string(n);
      (*sets[c])[static_cast<std::size_t>(n - 1)] = Engine::Resources::LoadSprite(path);
    }
  }
}

// Siblings are made from back to front: the sky first, then the game screen, and the dialog layer
// last. Moving a Place call can therefore change what covers what, not just the reading order.
void BuildGameScene() {
  SceneState& s = S();
  const Models::LayoutVariant variant = Models::ParseLayoutVariant(s.variant);
  const GameLayout layout = GameLayout::For(variant);
  const float cell = static_cast<float>(GameLayout::Cell);
  // Before anything is built: every caption is made in the player's language.
  UI::Language::ChooseAtStart();
  // Paired with EndBuild at the bottom; a return added in between would leave the build open.
  Engine::World::Get().BeginBuild();

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
  scaler->SetReferenceResolution({GameLayout::ReferenceWidth, GameLayout::ReferenceHeight});
  scaler->SetLetterbox(true);
  auto* init = canvas->AddComponent<SceneInit>();
  init->sceneVersion = s.variant;
  canvas->AddComponent<UI::SaveNotice>();
  Engine::World::Get().CreateObject("EventSystem")->AddComponent<Engine::EventSystem>();

  GameObject* bgGroup = Place("bgGroup", canvas, {0, 0}, {GameLayout::ReferenceWidth, GameLayout::ReferenceHeight});
  BgGroupEff* sky = BgGroupEff::Build(*bgGroup, variant);

  GameObject* dialog = Place("GamePlayDialog", canvas, {0, 0}, {GameLayout::ReferenceWidth, GameLayout::ReferenceHeight});

  // Variants "1" and "2" leave boardFrame as "", so its first character is the terminator and no
  // frame object is made. The pointer itself must not be null.
  if (*layout.boardFrame) {
    // Decoration is taken out of raycasts so that it does not catch touches meant for the game.
    Picture(Place("boardFrame", dialog, {0, layout.boardY}, {1036, 1268}), layout.boardFrame)->SetRaycastTarget(false);
  }
  // The panel is the 928 x 1160 cell area plus 24 units on each side. Half of its height is 604,
  // the PanelHalfHeight that GameLayout places the ready strip by, so the two must change
  // together.
  GameObject* blockGroupBg = Place("blockGroupBg", dialog, {0, layout.boardY}, {976, 1208});
  Picture(blockGroupBg, layout.boardPanel)->SetRaycastTarget(false);
  // Needs the finished panel, which is why it does not stand next to the sky's own Build call.
  sky->HideStarsBehind(blockGroupBg);

  GameObject* blockGroup = Place("blockGroup", dialog, {0, layout.boardY}, {8 * cell, 10 * cell});
  // The column light and the ghost draw under the blocks; the glow goes on top when shown.
  GameObject* light = Place("blockBgLightEff", blockGroup, {0, 0}, {cell, 10 * cell}, {0.0f, 0.5f});
  Picture(light, "Images3/Drag/column_light")->SetRaycastTarget(false);
  light->SetLocalPosition({0.0f, 0.0f, 0.0f});
  GameObject* ghost = Place("blockBgTip", blockGroup, {0, 0}, {cell, cell});
  Picture(ghost, "Images3/Drag/block_ghost_1")->SetRaycastTarget(false);
  GameObject* glow = Place("blockLightTip", blockGroup, {0, 0}, {cell, cell}, {0.0f, 0.0f});
  Picture(glow, "Images3/Drag/block_glow_1")->SetRaycastTarget(false);

  GameObject* readyGroup = Place("readyGroup", dialog, {0, layout.readyY}, {8 * cell, 52});
  // For variant "3" readyY is -40 - 604 - 6 - 8 = -658. The strip's centre is then at -676 and its
  // top edge at -650, 6 units below the panel's edge at -644. The -18 and 52 here are the numbers
  // inside ReadyStripTop and must stay equal to them.
  Picture(Place("readyBg", readyGroup, {0, -18}, {976, 52}), layout.readyStrip)->SetRaycastTarget(false);
  readyGroup->AddComponent<ReadyGroup>();

  GameObject* scoreGroup = Place("scoreGroup", dialog, {0, layout.scoreY}, {900, 200});
  ScoreGroup::Build(*scoreGroup, variant);
  // The light sweep lives on the score plate (and leaves with it when the menu slides it away).
  TopMask::Build(*Place("topMask", scoreGroup, GameLayout::PlateAt, GameLayout::PlateInner));
  if (variant == Models::LayoutVariant::V3) {
    Man::Build(*Place("man", dialog, GameLayout::ManAt, GameLayout::ManSize));
  }

  GameObject* menuGroup = Place("menuGroup", dialog, {0, layout.menuY}, {1080, 180});
  // Takes the score group as an argument, so that group has to exist first.
  MenuGroup::Build(*menuGroup, scoreGroup, variant, s.debugMenu);
  // Has the same centre and size as blockGroup, so a local point means the same place on the board
  // in both.
  GameObject* effGroup = Place("effGroup", dialog, {0, layout.boardY}, {8 * cell, 10 * cell});

  auto* game = dialog->AddComponent<GamePlayDialog>();
  game->blockGroup = blockGroup;
  game->readyGroup = readyGroup;
  game->blockBgLightEff = light;
  game->blockBgTip = ghost;
  game->blockLightTip = glow;
  game->menuGroup = menuGroup;
  game->scoreGroup = scoreGroup;
  game->bgGroup = bgGroup;
  game->blockItemTemplate = GameScene::BlockItemTemplate;
  // When Install returns null, the hooks below are skipped and the screen is built without them.
  if (EffectController* effects = EffectSetup::Install(dialog, effGroup, readyGroup)) {
    // The effects sit below the game screen: these are all they ask of it.
    const Engine::Ref<GamePlayDialog> screen = game;
    // Each hook holds a Ref instead of a bare pointer and asks it on every call. Once the screen
    // is gone, a lookup answers null or 0 and an action does nothing.
    effects->blockItemByPosIndex = [screen](int posIndex) -> BlockView* {
      const GamePlayDialog* g = screen.Get();
      return g ? g->GetBlockItemByPosIndex(posIndex) : nullptr;
    };
    effects->bgGroup = bgGroup;
    effects->specialGoldEffNoNewBlocksTime = [screen] {
      const GamePlayDialog* g = screen.Get();
      return g ? g->SpecialGoldEffNoNewBlocksTime() : 0;
    };
    // The prop marker's tap and the gold countdown's end.
    effects->resetClearTipTime = [screen] {
      if (GamePlayDialog* g = screen.Get()) g->ResetClearTipTime();
    };
    effects->specialGoldEffCountDownEnd = [screen](bool isCountDownEnd) {
      if (GamePlayDialog* g = screen.Get()) g->SpecialGoldEffCountDownEnd(isCountDownEnd);
    };
  }
  // Dialog templates get the variant too, so they match the screen they open over.
  DialogTemplates::Install(dialog, variant);

  // Dialogs open above the whole game screen.
  Place("CanvasDialogGroup", canvas, {0, 0}, {GameLayout::ReferenceWidth, GameLayout::ReferenceHeight});

  // Filled by position: the order must follow the fields of GameScene::Objects, since all six have
  // the same type and a swap would still compile.
  s.objects = GameScene::Objects{canvas, dialog, blockGroup, readyGroup, scoreGroup, effGroup};
  Engine::World::Get().EndBuild();
}

}  // namespace

// The Has checks make repeated calls harmless, so every load function can call this without
// knowing who came before.
void GameScene::Register() {
  if (!Engine::Templates::Has(BlockItemTemplate)) Engine::Templates::Register(BlockItemTemplate, BuildBlockItem);
  if (!Engine::Scenes::Has(SceneName)) Engine::Scenes::Register(SceneName, BuildGameScene);
}

// An unknown name does not keep the earlier choice: after "1", a call with "7" leaves "3". The
// text is stored rather than the parsed value, so Variant returns it as given and the builder
// parses it again.
void GameScene::SetVariant(const std::string& variant) {
  if (!Models::IsBuildableVariant(Models::ParseLayoutVariant(variant))) {
    Engine::Log::Warn("GameScene: unknown layout variant \"{}\"; variant \"3\" is used", variant);
    // A temporary, not the literal: GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter literal.
    S().variant = std::string("3");
    return;
  }
  S().variant = variant;
}

const std::string& GameScene::Variant() { return S().variant; }

// Read when the menu is built, so it takes effect with the next scene load.
void GameScene::SetDebugMenu(bool on) { S().debugMenu = on; }

const GameScene::Objects& GameScene::Built() { return S().objects; }

// Replaces the whole state, so a field added to SceneState is reset to its default here as well.
void GameScene::ResetState() { S() = SceneState{}; }

}  // namespace App
