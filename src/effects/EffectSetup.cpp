/*
 * Equips a game screen object with its effect components and hands the controller the pictures and
 * scene parts it works with. Install registers the templates, finds or adds MaterPool and
 * EffectController, stores the scene parts in the controller, fills its picture lists and last
 * builds the hint ghost on the effect layer. Without a game screen object it creates nothing and
 * returns null.
 */
#include "effects/EffectSetup.h"

#include <string>

#include "effects/ColourMark.h"
#include "effects/EffectController.h"
#include "effects/EffectTemplates.h"
#include "effects/MaterPool.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"

namespace UI {

namespace {

// Both ends are included, so 1 to 4 gives four sprites, and a from above to gives an empty list.
// Positions in the list start at 0 whatever from is: picture 1 of 1 to 4 sits at index 0.
EffectController::Sprites Load(const std::string& prefix, int from, int to, const std::string& suffix = "") {
  EffectController::Sprites out;
  for (int i = from; i <= to; ++i) out.push_back(Engine::Resources::LoadSprite(prefix + std::to_string(i) + suffix));
  return out;
}

}  // namespace

void EffectSetup::FillPictures(EffectController& c) {
  const std::string special = "Images3/Eff/BlockSpecial/";
  const std::string particles = "Images3/Eff/ParticleImg/";
  c.specialEffFrame = Load(special + "block_rainbow_", 1, 4);
  c.specialEffBronzeSpriteFrames = Load(special + "block_bronze_", 1, 4);
  c.specialEffGoldSpriteFrames = Load(special + "block_gold_", 1, 4);
  c.specialEffStoneSpriteFrames = Load(special + "block_stone_", 1, 4);
  c.iceEffFrame = Load("Images3/Eff/BlockIce/ice_", 1, 4);
  c.clearTipEffFrame = Load("Images3/Eff/ClearTip/arrow_", 0, 5);
  c.comboEffFrame = Load("Images3/Eff/ComboScore/combo_number_", 0, 9);
  c.comboEffFrame1 = c.comboEffFrame;
  c.scoreEffSpriteFrames = Load("Images3/Eff/ComboScore/", 0, 9, "_1");
  // The digits take indexes 0 to 9, so the x sign must be appended after them to land at index 10.
  c.scoreEffSpriteFrames.push_back(Engine::Resources::LoadSprite("Images3/Eff/ComboScore/x_1"));
  c.clearBlockEffSpriteFramesStar = Load(particles + "star_", 1, 5);
  c.clearBlockEffSpriteFramesYuan = Load(particles + "yuan_", 1, 5);
  c.clearBlockEffSpriteFramesShu = Load(particles + "shu_", 1, 5);
  c.clearBlockEffSpriteFramesFour = Load(particles + "four_", 1, 5);
  const Engine::SpritePtr spark = Engine::Resources::LoadSprite(particles + "spark");
  c.clearBlockEffSpriteFramesBig = Load(particles + "chip_", 1, 5);
  // The spark goes in front: index 0 is the spark and indexes 1 to 5 are the chips. That makes six
  // entries, as many as the little list below.
  c.clearBlockEffSpriteFramesBig.insert(c.clearBlockEffSpriteFramesBig.begin(), spark);
  c.clearBlockEffSpriteFramesLittle.assign(6, spark);
  c.clearBlockEffIceBig = Engine::Resources::LoadSprite(particles + "Ice_K");
  c.clearBlockEffIceLittle = Engine::Resources::LoadSprite(particles + "Ice_K2");
  c.clearBlockEffStoneBig = Engine::Resources::LoadSprite(particles + "stone_big");
  c.clearBlockEffStoneLittle = Engine::Resources::LoadSprite(particles + "stone_little");
  c.b421EffImgs = Load("Images3/Eff/B421/marker_", 0, 5);
  c.specialEffGoldCountDownNums = Load("Images3/Eff/GoldCountDown/num_", 0, 9);
}

EffectController* EffectSetup::Install(Engine::GameObject* gamePlay, Engine::GameObject* effGroup,
                                       Engine::GameObject* readyGroup) {
  if (!gamePlay) {
    Engine::Log::Warn("EffectSetup: no game screen object; the scene has no effects");
    return nullptr;
  }
  EffectTemplates::Register();
  // Each component is looked up before it is added, so an object that already carries one keeps
  // it.
  if (!gamePlay->GetComponent<MaterPool>()) gamePlay->AddComponent<MaterPool>();
  auto* c = gamePlay->GetComponent<EffectController>();
  if (!c) c = gamePlay->AddComponent<EffectController>();
  if (!effGroup) Engine::Log::Warn("EffectSetup: no effect layer; free-standing effects are not shown");
  c->effGroup = effGroup;
  c->readyGroup = readyGroup;
  c->blockGroupBg = gamePlay->FindChild("blockGroupBg");
  FillPictures(*c);
  // The ghost needs the layer as its parent; without one, clearTipEff2 is left as it was.
  if (effGroup) {
    // Where a hinted block would end up: a faint copy of its outline.
    Engine::GameObject* ghost = Engine::GameObject::Create("clearTipEff2", effGroup);
    EffectTemplates::Picture(ghost, "Images3/Eff/ClearTip/ghost");
    auto* image = ghost->GetComponent<Engine::Image>();
    image->SetType(Engine::ImageType::Sliced);
    // The 32-unit corners keep their shape when the ghost is resized to another block length.
    image->SetSliceBorder(Engine::SpriteBorder{32, 32, 32, 32});
    // The hinted block's colour, when the colour marks are on (the outline has none of its own).
    ColourMark::Build(ghost, ColourMark::BlockSize, {0.0f, 4.5f});
    ghost->SetActive(false);
    c->clearTipEff2 = ghost;
  }
  return c;
}

}  // namespace UI
