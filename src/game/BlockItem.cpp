#include "game/BlockItem.h"

#include "board/Blocks.h"
#include "board/Constant.h"
#include "engine/ui/Image.h"

namespace UI {

using Models::Blocks;

int BlockItem::Slot(int key) const { return _data ? (*_data)[static_cast<std::size_t>(key)] : 0; }

int BlockItem::GetLength() const { return Slot(+Blocks::Key::Length); }
int BlockItem::GetColor() const { return Slot(+Blocks::Key::Color); }
int BlockItem::GetPosIndex() const { return Slot(+Blocks::Key::Pos); }
int BlockItem::GetSpecial() const { return Slot(+Blocks::Key::Special); }
bool BlockItem::HaveIce() const { return _data && Blocks::HaveIce(GetPosIndex()); }
bool BlockItem::IsIce() const { return _data && Blocks::IsIce(GetPosIndex()); }

const BlockItem::SpriteSet* BlockItem::SpritesOfColor(int color) const {
  switch (color) {
    case 1: return &blockSpriteFrameColor1;
    case 2: return &blockSpriteFrameColor2;
    case 3: return &blockSpriteFrameColor3;
    case 4: return &blockSpriteFrameColor4;
    case 5: return &blockSpriteFrameColor5;
    default: return nullptr;
  }
}

void BlockItem::UpdateUi(Models::BlockData data, Engine::GameObject* bgLightEff, Engine::GameObject* bgTip,
                         Engine::GameObject* lightTip) {
  _data = std::move(data);
  _blockBgLightEff = bgLightEff;
  _blockBgTip = bgTip;
  _blockLightTip = lightTip;
  const int length = GetLength();
  // A colour or length outside the sprite sets keeps the previous sprite rather than
  // reading past them.
  if (const SpriteSet* set = SpritesOfColor(GetColor()); set && length >= 1 && length <= 4) {
    _tmpSprite = (*set)[static_cast<std::size_t>(length - 1)];
  }
  if (Engine::GameObject* img = blockImgNode.Get()) {
    if (auto* image = img->GetComponent<Engine::Image>()) image->SetSprite(_tmpSprite);
    img->SetSize({static_cast<float>(length * Models::Constant::BlockWidth),
                  static_cast<float>(Models::Constant::BlockHeight)});
  }
  GetGameObject()->SetSize({static_cast<float>(length * Models::Constant::BlockWidth),
                            static_cast<float>(Models::Constant::BlockHeight)});
}

}  // namespace UI
