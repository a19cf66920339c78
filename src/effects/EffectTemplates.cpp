/*
 * Builds the object trees of the game screen's effects in code and registers one builder under
 * each template name. A builder receives an empty root and gives it a size, images, masks, texts
 * or emitters; the work is done when a copy is made, not at registration. Child, Picture and the
 * local helpers Img, Label and Additive are the shared building steps. Images built without a
 * sprite, and glows built inactive, are left for the code that plays the effect to fill or switch
 * on.
 */
#include "effects/EffectTemplates.h"

#include <string>
#include <utility>

#include "board/Constant.h"
#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Templates.h"
#include "engine/render/Color.h"
#include "engine/res/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "effects/B421Eff.h"
#include "effects/GuideEff.h"
#include "effects/IceTip.h"
#include "effects/SpecialEffGoldCountDown.h"
#include "engine/ui/Button.h"
#include "services/LocalText.h"

namespace UI {

using Engine::GameObject;
using Engine::Vec2;

// The position is relative to the parent and always at depth 0. The name is copied into a string
// of its own, so the view needs to live only for the call.
GameObject* EffectTemplates::Child(GameObject* parent, std::string_view name, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(std::string(name), parent);
  go->SetLocalPosition({at.x, at.y, 0.0f});
  go->SetSize(size);
  return go;
}

// Raycasts are turned off so that an effect lying over the board does not catch touches meant for
// what is below. An empty path adds the image without a sprite, for pictures that are chosen
// later.
void EffectTemplates::Picture(GameObject* go, std::string_view spritePath) {
  auto* image = go->AddComponent<Engine::Image>();
  image->SetRaycastTarget(false);
  if (!spritePath.empty()) image->SetSpritePath(spritePath);
}

namespace {

// Picture returns nothing, so the image it has just added is fetched again for callers that go on
// to set a material, colour or localized picture.
Engine::Image* Img(GameObject* go, std::string_view path = {}) {
  EffectTemplates::Picture(go, path);
  return go->GetComponent<Engine::Image>();
}

Engine::Text* Label(GameObject* go, int size, Engine::Color color) {
  auto* text = go->AddComponent<Engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  // Text wider than its box runs past the edges instead of wrapping, so a long string stays on one
  // line.
  text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
  text->SetColor(color);
  text->SetOutline(Engine::Color::FromBytes(0x2a, 0x14, 0x6e), 4.0f);
  text->SetRaycastTarget(false);
  return text;
}

// One emitter of a clear burst: a single shot, never on its own (the controller plays it
// after choosing the textures).
struct Emitter {
  // The table rows in BuildClearBlockEff fill these fields by position, so a new or moved field
  // means changing every row there.
  const char* name;
  int count;
  // Each pair is the low and high end of a range; equal ends, such as size {110, 110}, give a
  // fixed value. Angles are in degrees, so {0, 360} is every direction and {25, 155} a fan centred
  // on 90.
  std::array<float, 2> lifetime, speed, size, angle;
  float gravity;
  float endScale;
  bool additive;
  std::uint32_t seed;
};

// Turns one table row into a particle system on a child of its own, named after the row. Start
// rotation, spin, radius and fading are the same for all emitters. An empty texture leaves the
// choice to the controller.
void AddEmitter(GameObject& root, const Emitter& e, const char* texture = "") {
  GameObject* go = GameObject::Create(e.name, &root);
  go->SetSize({0.0f, 0.0f});
  Engine::ParticleSettings s;
  s.playOnAwake = false;
  s.duration = 0.1f;
  // The limit equals the size of the single burst below, so the whole burst fits and there is no
  // room for a second one while its particles live.
  s.maxParticles = e.count;
  s.lifetime = e.lifetime;
  s.speed = e.speed;
  s.size = e.size;
  s.angle = e.angle;
  s.rotation = {0.0f, 360.0f};
  s.spin = {-240.0f, 240.0f};
  s.gravity = e.gravity;
  s.radius = 30.0f;
  s.fade = true;
  s.endScale = e.endScale;
  s.bursts = {{0.0f, e.count}};
  s.additive = e.additive;
  s.seed = e.seed;
  s.texture = texture;
  go->AddComponent<Engine::ParticleSystem>()->SetSettings(std::move(s));
}

// The variant decides both the names and the number of emitters: five for V3, four otherwise. Code
// that looks an emitter up by name has to follow the same split. Either way one burst has 16
// particles: 1+1+4+6+4 for V3 and 4+6+5+1 for the rest.
void BuildClearBlockEff(GameObject& root) {
  root.SetSize({116.0f, 116.0f});
  if (Models::Constant::IsVariant(Models::LayoutVariant::V3)) {
    // Speed and gravity are both 0, so this flash stays where it starts for its 0.2 seconds, while
    // the pieces below are thrown out and pulled by gravity.
    AddEmitter(root, {"boom", 1, {0.2f, 0.2f}, {0, 0}, {110, 110}, {0, 0}, 0, 1.5f, true, 11});
    AddEmitter(root, {"boom1", 1, {0.3f, 0.35f}, {20, 50}, {60, 70}, {0, 360}, 0, 1.8f, true, 12});
    AddEmitter(root, {"xx", 4, {0.5f, 0.8f}, {180, 380}, {30, 46}, {25, 155}, 900, 0.6f, false, 13});
    AddEmitter(root, {"k", 6, {0.4f, 0.7f}, {200, 460}, {14, 30}, {0, 360}, 1000, 0.4f, false, 14});
    AddEmitter(root, {"k2", 4, {0.35f, 0.6f}, {260, 520}, {24, 40}, {40, 140}, 700, 0.5f, false, 15});
  } else {
    AddEmitter(root, {"eff1", 4, {0.5f, 0.8f}, {180, 380}, {28, 42}, {25, 155}, 900, 0.6f, false, 21});
    AddEmitter(root, {"eff2", 6, {0.4f, 0.7f}, {200, 460}, {12, 24}, {0, 360}, 1000, 0.4f, true, 22});
    // This emitter and the next bring the spark texture with them; eff1 and eff2 are built without
    // one.
    AddEmitter(root, {"eff3", 5, {0.3f, 0.5f}, {120, 300}, {14, 24}, {0, 360}, 600, 0.3f, true, 23},
               "Images3/Eff/ParticleImg/spark");
    AddEmitter(root, {"eff4", 1, {0.22f, 0.22f}, {0, 0}, {100, 100}, {0, 0}, 0, 1.5f, true, 24},
               "Images3/Eff/ParticleImg/spark");
  }
}

// The canvas group on the root lets the whole banner fade through one alpha value. Everything
// visible hangs under "text", so it can be moved or scaled apart from the root. Both digit images
// start without a sprite.
void BuildComboEff(GameObject& root) {
  root.SetSize({640.0f, 200.0f});
  root.AddComponent<Engine::CanvasGroup>();
  GameObject* text = EffectTemplates::Child(&root, "text", {0, 0}, {640, 200});
  Img(EffectTemplates::Child(text, "bg", {0, 0}, {580, 200}), "Images3/Eff/ComboScore/combo_bg");
  // The word contains writing, so its picture is set through LocalPicture instead of by a fixed
  // path; the image is therefore created empty first.
  Other::LocalPicture::Set(Img(EffectTemplates::Child(text, "word", {-80, 0}, {338, 110})),
                           "Images3/Eff/ComboScore/combo_word");
  Img(EffectTemplates::Child(text, "num1", {160, 0}, {110, 140}));
  Img(EffectTemplates::Child(text, "num2", {262, 0}, {110, 140}));
}

// "num" is a single digit image without a sprite, while "numGroup" is a bare container with no
// image of its own. Both sit at the centre, over the light.
void BuildScoreEff(GameObject& root) {
  root.SetSize({400.0f, 240.0f});
  root.AddComponent<Engine::CanvasGroup>();
  GameObject* text = EffectTemplates::Child(&root, "text", {0, 0}, {400, 240});
  Img(EffectTemplates::Child(text, "light", {0, 0}, {400, 240}), "Images3/Eff/ComboScore/score_light");
  Img(EffectTemplates::Child(text, "num", {0, 0}, {94, 110}));
  EffectTemplates::Child(text, "numGroup", {0, 0}, {94, 240});
}

// The level can be shown in two ways under "eff": as the digit images "num" and "num1", which
// start without sprites, or as the text "label", which starts without a string and spans the full
// banner.
void BuildLevelUpEff(GameObject& root) {
  root.SetSize({760.0f, 220.0f});
  root.AddComponent<Engine::CanvasGroup>();
  Img(EffectTemplates::Child(&root, "bg", {0, 0}, {760, 220}), "Images3/Eff/LevelUp/levelup_bg");
  Other::LocalPicture::Set(Img(EffectTemplates::Child(&root, "word", {-100, 0}, {495, 110})),
                           "Images3/Eff/LevelUp/levelup_word");
  GameObject* eff = EffectTemplates::Child(&root, "eff", {0, 0}, {760, 220});
  Img(EffectTemplates::Child(eff, "num", {215, 0}, {120, 150}));
  Img(EffectTemplates::Child(eff, "num1", {315, 0}, {120, 150}));
  Label(EffectTemplates::Child(eff, "label", {0, 0}, {760, 220}), 80, Engine::Color::White());
}

void BuildNewBestEff(GameObject& root) {
  root.SetSize({760.0f, 220.0f});
  root.AddComponent<Engine::CanvasGroup>();
  Img(EffectTemplates::Child(&root, "bg", {0, 0}, {760, 220}), "Images3/Eff/NewBest/newbest_bg");
  Other::LocalPicture::Set(Img(EffectTemplates::Child(&root, "word", {0, 0}, {497, 110})),
                           "Images3/Eff/NewBest/newbest_word");
}

// "eff" is the window the shine passes through: the bar's flat face, short of its rounded
// ends and of the transparent margin around the bar, so the additive band never lights the
// board next to the block.
void BuildGoldSkin(GameObject& root) {
  // The root's picture is left open and its size is not set here; 95 by 95 is only the starting
  // size of the shine window.
  Img(&root);
  root.AddComponent<Engine::RectMask>();
  GameObject* eff = EffectTemplates::Child(&root, "eff", {0, 0}, {95, 95});
  eff->AddComponent<Engine::RectMask>();
  GameObject* shine = EffectTemplates::Child(eff, "shine", {0, 0}, {70, 95});
  // The shine is 70 wide inside the 95 wide window, so it covers only part of the bar at a time,
  // and the window's mask cuts it off as it passes the edge.
  Img(shine, "Images3/Eff/BlockSpecial/gold_shine")->SetMaterial(Engine::Material::Additive());
}

// The freezing flash or the stone dust of one block length, over the block (the dust has a
// 20-unit margin all round).
void BuildFlash(GameObject& root, std::string_view path) { Img(&root, path); }

// The root image starts without a sprite and the dust lies over it. The dust's size is one
// 116-unit block plus the 20-unit margin on both sides: 116 + 2 * 20 = 156.
void BuildToStone(GameObject& root, std::string_view dust) {
  Img(&root);
  Img(EffectTemplates::Child(&root, "dust", {0, 0}, {156, 156}), dust);
}

// Adds the image and makes it brighten what lies below instead of covering it. With an empty path
// only the material is set, and the sprite has to come later.
void Additive(GameObject& root, std::string_view path) {
  Img(&root, path)->SetMaterial(Engine::Material::Additive());
}

// The B421 offer: a round button on the block (its picture follows the block's colour).
void BuildB421(GameObject& root) {
  root.SetSize({130, 130});
  // Img turns raycasts off, so they are turned on again here; without that the button would get no
  // touches.
  Img(&root, "Images3/Eff/B421/marker_0")->SetRaycastTarget(true);
  auto* offer = root.AddComponent<B421Eff>();
  auto* button = root.AddComponent<Engine::Button>();
  button->SetArgument("ad");
  // The click handler holds a Ref, not the raw pointer, and asks it for the component at each
  // click. If the component is gone by then, the click does nothing.
  const Engine::Ref<B421Eff> ref(offer);
  button->SetOnClick([ref](const std::string& arg) {
    if (B421Eff* o = ref.Get()) o->OnBtnClk(arg);
  });
}

// A round badge over the gold bar's emblem with the tens ("num1") and units ("num2") digits.
void BuildGoldCountDown(GameObject& root) {
  root.SetSize({96, 96});
  root.AddComponent<Engine::CanvasGroup>();
  Img(&root, "Images3/Eff/GoldCountDown/badge");
  auto* countDown = root.AddComponent<SpecialEffGoldCountDown>();
  Engine::Image* tens = Img(EffectTemplates::Child(&root, "num1", {-18, 0}, {36, 50}));
  Engine::Image* units = Img(EffectTemplates::Child(&root, "num2", {0, 0}, {36, 50}));
  // The component is given its digit images directly, which is possible only after both children
  // exist.
  countDown->num1 = tens;
  countDown->num2 = units;
}

}  // namespace

// Safe to call more than once, since names already known are skipped. Only the builders are stored
// here; no object is created until a copy is asked for. A new effect needs a row in this table,
// under the exact name it is looked up by.
void EffectTemplates::Register() {
  using Builder = Engine::Templates::Builder;
  const std::pair<const char*, Builder> table[] = {
      {"ClearBlockEff", BuildClearBlockEff},
      {"ComboEff", BuildComboEff},
      {"ScoreEff", BuildScoreEff},
      {"BlockScoreEff", [](GameObject& r) { r.SetSize({116, 116}); }},
      {"BlockScoreEff1", [](GameObject& r) { r.SetSize({116, 116}); }},
      {"BoardEffItem",
       [](GameObject& r) {
         // With the pivot in the lower-left corner, a tile's position is that corner and not its
         // centre.
         r.SetPivot({0.0f, 0.0f});
         Img(&r, "Images3/Board/board_tile");
       }},
      {"SpecialEff", [](GameObject& r) { Img(&r); }},
      {"SpecialEffBronze", [](GameObject& r) { Img(&r); }},
      {"SpecialEffGold", BuildGoldSkin},
      {"SpecialEffStone", [](GameObject& r) { Img(&r); }},
      {"ToStone1", [](GameObject& r) { BuildToStone(r, "Images3/Eff/BlockSpecial/to_stone_1"); }},
      {"ToStone2", [](GameObject& r) { BuildToStone(r, "Images3/Eff/BlockSpecial/to_stone_2"); }},
      {"IceEff", [](GameObject& r) { Img(&r); }},
      {"ToIceEff", [](GameObject& r) { Additive(r, {}); }},
      {"ToIceEff_0", [](GameObject& r) { BuildFlash(r, "Images3/Eff/BlockIce/to_ice_1"); }},
      {"ToIceEff_1", [](GameObject& r) { BuildFlash(r, "Images3/Eff/BlockIce/to_ice_2"); }},
      {"ToIceEff_2", [](GameObject& r) { BuildFlash(r, "Images3/Eff/BlockIce/to_ice_3"); }},
      {"ToIceEff_3", [](GameObject& r) { BuildFlash(r, "Images3/Eff/BlockIce/to_ice_4"); }},
      {"BlockItemGrayEff", [](GameObject& r) { Img(&r); }},
      {"ClearSpecialEdgeEff", [](GameObject& r) { Additive(r, {}); }},
      {"ClearSpecialEff", [](GameObject& r) { Additive(r, "Images3/Eff/BlockSpecial/clear_flash"); }},
      {"ClearSpecialEffBronze",
       [](GameObject& r) {
         r.SetSize({160, 160});
         // The flash sits on the child "eff" and the root draws nothing, so the picture can be
         // scaled or turned without touching the root.
         Additive(*EffectTemplates::Child(&r, "eff", {0, 0}, {160, 160}), "Images3/Eff/Gold/hit_flash");
       }},
      {"ClearSpecialEffBronzeLine",
       [](GameObject& r) {
         r.SetSize({200, 60});
         Additive(r, "Images3/Eff/Bronze/cut_line");
       }},
      {"ClearSpecialEffGold",
       [](GameObject& r) {
         Additive(r, "Images3/Eff/Gold/hit_flash");
         // A second copy of the root's flash, built inactive: it shows only after it has been
         // switched on.
         GameObject* glow = EffectTemplates::Child(&r, "fangdianEff", {0, 0}, {160, 160});
         Additive(*glow, "Images3/Eff/Gold/hit_flash");
         glow->SetActive(false);
       }},
      {"ClearSpecialEffGoldLine",
       [](GameObject& r) {
         r.SetSize({80, 540});
         GameObject* line = EffectTemplates::Child(&r, "lineEff", {0, 0}, {80, 540});
         // The pivot is the middle of the bottom edge, so the lightning turns and stretches from
         // its foot, and a change of height leaves the foot in place.
         line->SetPivot({0.5f, 0.0f});
         Additive(*line, "Images3/Eff/Gold/lightning");
       }},
      {"ClearSpecialEffShanBao",
       [](GameObject& r) {
         r.SetSize({160, 160});
         Additive(r, "Images3/Eff/Gold/hit_flash");
       }},
      {"LevelUpEff", BuildLevelUpEff},
      {"NewBestEff", BuildNewBestEff},
      {"WindEff",
       [](GameObject& r) {
         r.SetSize({1080, 600});
         Img(&r, "Images3/Eff/Wind/wind");
       }},
      {"DeadWarning", [](GameObject& r) { Img(&r, "Images3/Eff/DeadWarning/dead_warning"); }},
      {IceTip::TemplateName, IceTip::BuildTemplate},
      {"ClearHangLightEff",
       [](GameObject& r) {
         r.SetSize({1008, 196});
         Additive(r, "Images3/Eff/ClearHang/hang_light");
       }},
      {"ReadyBgIceEff",
       [](GameObject& r) {
         r.SetSize({976, 52});
         Img(&r, "Images3/Ready/ready_ice");
       }},
      {"ReadyBgIceStartEff",
       [](GameObject& r) {
         r.SetSize({976, 52});
         // The same picture is used twice: once as plain ice and once as an additive layer over
         // it. As separate children, the light can change while the ice stays.
         Img(EffectTemplates::Child(&r, "ice", {0, 0}, {976, 52}), "Images3/Ready/ready_ice");
         Additive(*EffectTemplates::Child(&r, "iceLight", {0, 0}, {976, 52}), "Images3/Ready/ready_ice");
       }},
      {"ReadyBgCountDownEff",
       [](GameObject& r) {
         r.SetSize({200, 100});
         r.AddComponent<Engine::CanvasGroup>();
         Label(&r, 64, Engine::Color::White());
       }},
      {"ReadyBgIceGenSuiEff",
       [](GameObject& r) {
         r.SetSize({90, 90});
         Additive(r, "Images3/Eff/Gold/hit_flash");
       }},
      {"BoardFrameEff",
       [](GameObject& r) {
         r.SetSize({1036, 1268});
         Img(&r, "Images3/Board/board_frame_flash");
         // An additive double of the frame at the same size. It is inactive at first, so the frame
         // starts at its plain brightness.
         GameObject* flash = EffectTemplates::Child(&r, "zhashan1", {0, 0}, {1036, 1268});
         Additive(*flash, "Images3/Board/board_frame_flash");
         flash->SetActive(false);
       }},
      {"ClearTipEff",
       [](GameObject& r) {
         r.SetSize({120, 100});
         Img(&r);
       }},
      {"GuideEff", GuideEff::BuildTemplate},
      {"B421", BuildB421},
      {"BlackMaskEff",
       [](GameObject& r) {
         r.SetSize({1080, 1920});
         r.AddComponent<Engine::CanvasGroup>();
         // No sprite is set, so the image is a plain area of colour: black at 0.6 alpha, which
         // lets 40 percent of the screen below through. The canvas group can fade it further.
         Img(&r)->SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
       }},
      {"SpecialEffGoldCountDown", BuildGoldCountDown},
  };
  for (const auto& [name, builder] : table) {
    // The first registration of a name stays, so a builder registered under one of these names
    // before this call is not replaced.
    if (!Engine::Templates::Has(name)) Engine::Templates::Register(name, builder);
  }
}

}  // namespace UI
