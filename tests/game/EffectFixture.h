#pragma once
// A headless world with the game screen's parts the effects use: the object "GamePlayDialog"
// with the board group, the effect layer and the ready strip, the effect side installed by
// EffectSetup (the real templates and art) and block views made from the game's template.
// Block views are looked up by cell through the fixture's own table.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "effects/EffectController.h"
#include "effects/EffectSetup.h"
#include "effects/MaterPool.h"
#include "engine/audio/Audio.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/sys/Clock.h"
#include "engine/tween/TweenManager.h"
#include "game/BlockItem.h"
#include "app/GameScene.h"

namespace EffectTest {

class EffectFixture : public ::testing::Test {
 protected:
  void SetUp() override { Build("3"); }

  void Build(const std::string& variant) {
    world.reset();
    Engine::TweenManager::ResetState();
    Engine::Audio::ResetState();
    Engine::Audio::ForceNoDevice(true);
    Models::Constant::ResetState();
    Models::Blocks::ResetState();
    Models::Constant::SceneVersion = variant;
    Models::Constant::LevelUpEffVersion = variant == "3" ? "3" : (variant == "2" ? "1" : "");
    UI::MaterPool::Instace = nullptr;
    world = std::make_unique<Engine::World>();
    world->DriveRealtime(&clock);
    App::GameScene::Register();
    dialog = Engine::GameObject::Create("GamePlayDialog");
    dialog->SetSize({1080, 1920});
    blockGroup = Engine::GameObject::Create("blockGroup", dialog);
    effGroup = Engine::GameObject::Create("effGroup", dialog);
    readyGroup = Engine::GameObject::Create("readyGroup", dialog);
    readyGroup->SetLocalPosition({0, -622, 0});
    Engine::GameObject::Create("readyBg", readyGroup)->SetLocalPosition({0, -18, 0});
    eff = UI::EffectSetup::Install(dialog, effGroup, readyGroup);
    eff->blockItemByPosIndex = [this](int pos) -> UI::BlockItem* {
      auto it = views.find(pos);
      return it == views.end() ? nullptr : it->second.Get();
    };
    world->Step(1.0 / 60.0);
  }

  void TearDown() override {
    views.clear();
    world.reset();
    Engine::TweenManager::ResetState();
    Models::Blocks::ResetState();
    Models::Constant::ResetState();
    Engine::Audio::ResetState();
  }

  // A block view on the board model's record at its cell.
  UI::BlockItem* Block(int length, int color, int pos, int special = 0, int ice = 0) {
    auto record = Models::NewBlock({length, color, pos, special, ice, 0});
    Models::Blocks::GetState()._blocksData[static_cast<std::size_t>(pos)] = record;
    Models::Blocks::UpdateMap();
    Engine::GameObject* go = Engine::Instantiate(App::GameScene::BlockItemTemplate, blockGroup, false);
    auto* item = go->GetComponent<UI::BlockItem>();
    item->UpdateUi(record, nullptr, nullptr, nullptr);
    const Models::Vec3 p = Models::Blocks::GetLocalPosByPosIndex(pos);
    go->SetLocalPosition({p.x, p.y, p.z});
    views[pos] = item;
    return item;
  }

  // Effect-layer children whose name starts with prefix and that are active.
  int Active(const std::string& prefix) const {
    int n = 0;
    for (const auto& child : effGroup->Children()) {
      if (child->Name().rfind(prefix, 0) == 0 && child->ActiveSelf() && !child->IsDestroying()) ++n;
    }
    return n;
  }

  void Run(double seconds) { world->RunFor(seconds); }

  Engine::Sys::ManualRealtime clock{50.0};
  std::unique_ptr<Engine::World> world;
  Engine::GameObject* dialog = nullptr;
  Engine::GameObject* blockGroup = nullptr;
  Engine::GameObject* effGroup = nullptr;
  Engine::GameObject* readyGroup = nullptr;
  UI::EffectController* eff = nullptr;
  std::map<int, Engine::Ref<UI::BlockItem>> views;
};

}  // namespace EffectTest
