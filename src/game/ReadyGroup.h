#pragma once
// The ready row: a strip of flat bars under the board previewing the next row to rise, one
// bar per block, tinted by its colour or special type (bronze and gold carry an icon). With the
// colour marks on, a bar tinted by its block's colour also carries that colour's mark; variant
// "3" tints every plain bar alike, so its bars show no colour and no mark.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Blocks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace Other {
class ObjectPool;
}

namespace UI {

class ReadyGroup : public Engine::Component {
 public:
  static constexpr const char* ReadyItemTemplate = "ReadyItem";
  // One tint per Blocks::Color value, plus element 0 for rainbow (and every plain bar in
  // variant "3").
  static constexpr int ColorCount = 6;

  // Set by the scene; InitRes fills the missing ones from the shipped art.
  std::string readyItemTemplate = ReadyItemTemplate;
  Engine::SpritePtr normalSpriteFrame;
  Engine::SpritePtr specialSpriteFrame;
  Engine::SpritePtr specialBronzeSpriteFrame;
  Engine::SpritePtr specialGoldSpriteFrame;

  // Once: the bar pool, the variant's look and 4 bars made in advance.
  void InitRes();
  // Shows one row (records lying in row 0; posIndex is the column).
  void UpdateReadyGroup(const Models::BlockRow& blocksData);
  // Shows the row again, for the colour marks switched on or off.
  void RefreshColourMarks();

  // The bars shown now, left to right as the row lists them.
  const std::vector<Engine::Ref<Engine::GameObject>>& Items() const { return _itemList; }
  Engine::Color BronzeColor() const { return _bronzeColor; }
  Engine::Color GoldColor() const { return _goldColor; }
  Engine::Color StoneColor() const { return _stoneColor; }
  int ItemOffsetY() const { return _itemOffsetY; }
  // Empty until the first UpdateReadyGroup.
  const std::optional<std::array<Engine::Color, ColorCount>>& ReadyItemColors() const { return _readyItemColors; }

  // The bar template: a bar picture (left-middle pivot) with a hidden child "icon" and a hidden
  // colour mark (ColourMark).
  static void BuildReadyItem(Engine::GameObject& root);

  ReadyGroup();
  ~ReadyGroup() override;

 protected:
  void OnDestroy() override;

 private:
  Engine::GameObject* TakeBar();

  std::vector<Engine::Ref<Engine::GameObject>> _itemList;
  Models::BlockRow _shownRow;
  std::unique_ptr<Other::ObjectPool> _readyItemsPool;
  std::optional<std::array<Engine::Color, ColorCount>> _readyItemColors;
  Engine::Color _bronzeColor = Engine::Color::FromBytes(198, 43, 166, 255);
  Engine::Color _goldColor = Engine::Color::FromBytes(181, 37, 25, 255);
  Engine::Color _stoneColor = Engine::Color::FromBytes(208, 205, 246, 255);
  int _itemOffsetY = -18;
};

}  // namespace UI
