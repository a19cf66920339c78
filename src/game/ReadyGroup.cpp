/*
 * Turns a row of block records into bars that are borrowed from an object pool and handed back on
 * the next update. UpdateReadyGroup drives it: it returns the bars on show, remembers the row,
 * then takes, places and tints one bar for each record that passes its checks. TakeBar sets the
 * pool up through InitRes if nobody has yet, so an update may come first. RefreshColourMarks
 * replays the remembered row through the same path. The bars on show stay listed in _itemList,
 * which is how the next update finds what to give back.
 */
#include "game/ReadyGroup.h"

#include "board/Constant.h"
#include "effects/ColourMark.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "services/ObjectPool.h"

namespace UI {

using Models::Blocks;
using Models::Constant;
using Models::LayoutVariant;

namespace {

constexpr float BarHeight = 26.0f;
// Larger than the bar (like the bronze and gold icons) so the symbol reads on a small window.
constexpr float MarkSize = 46.0f;
// The bar pictures stretch sideways; their rounded ends keep their shape.
constexpr Engine::SpriteBorder BarBorder{16.0f, 0.0f, 16.0f, 0.0f};
const Engine::Color Variant3Plain = Engine::Color::FromBytes(19, 130, 255, 255);

// A sprite already set by the scene wins; the path is loaded only for an empty one.
Engine::SpritePtr LoadIfMissing(const Engine::SpritePtr& sprite, const char* path) {
  return sprite ? sprite : Engine::Resources::LoadSprite(path);
}

}  // namespace

// Defined here because the header only forward-declares ObjectPool, and destroying the unique_ptr
// to it needs the complete type.
ReadyGroup::ReadyGroup() = default;
ReadyGroup::~ReadyGroup() = default;

void ReadyGroup::BuildReadyItem(Engine::GameObject& root) {
  // With the pivot at the left middle, x is the bar's left edge and a new width grows it to the
  // right. UpdateReadyGroup relies on this when it places a bar by its first column.
  root.SetPivot({0.0f, 0.5f});
  root.SetSize({static_cast<float>(Constant::BlockWidth), BarHeight});
  auto* bar = root.AddComponent<Engine::Image>();
  bar->SetType(Engine::ImageType::Sliced);
  bar->SetSliceBorder(BarBorder);
  // Neither the bar nor its icon is a raycast target, so they take no touches.
  bar->SetRaycastTarget(false);
  Engine::GameObject* icon = Engine::GameObject::Create("icon", &root);
  icon->AddComponent<Engine::Image>()->SetRaycastTarget(false);
  icon->SetActive(false);
  ColourMark::Build(&root, MarkSize, {0.0f, 0.0f});
}

void ReadyGroup::InitRes() {
  // The pool doubles as the "already set up" mark, so a second call changes nothing.
  if (_readyItemsPool) return;
  _readyItemsPool = std::make_unique<Other::ObjectPool>();
  // Variants 1 and 2 change only the height and variant 3 only two tints; whatever is not set here
  // keeps the header's default, such as -18 for the offset in variant 3.
  if (Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2)) {
    _itemOffsetY = -12;
  } else if (Constant::IsVariant(LayoutVariant::V3)) {
    _goldColor = Engine::Color::FromBytes(211, 154, 53, 255);
    _bronzeColor = Engine::Color::FromBytes(98, 215, 241, 255);
  }
  normalSpriteFrame = LoadIfMissing(normalSpriteFrame, "Images3/Ready/ready_bar");
  specialSpriteFrame = LoadIfMissing(specialSpriteFrame, "Images3/Ready/ready_bar_rainbow");
  specialBronzeSpriteFrame = LoadIfMissing(specialBronzeSpriteFrame, "Images3/Ready/ready_icon_bronze");
  specialGoldSpriteFrame = LoadIfMissing(specialGoldSpriteFrame, "Images3/Ready/ready_icon_gold");
  // Only the default template name is registered here, and only once, since another ReadyGroup may
  // have done it. A scene that sets its own name has to register that template itself, before the
  // pool makes bars from it below.
  if (readyItemTemplate == ReadyItemTemplate && !Engine::Templates::Has(ReadyItemTemplate)) {
    Engine::Templates::Register(ReadyItemTemplate, BuildReadyItem);
  }
  _readyItemsPool->CreateObject(readyItemTemplate, 4);
}

void ReadyGroup::OnDestroy() {
  // Bars on the strip go with this object; the idle ones are roots of their own.
  _itemList.clear();
}

Engine::GameObject* ReadyGroup::TakeBar() {
  if (!_readyItemsPool) InitRes();
  Engine::GameObject* bar = _readyItemsPool->Get();
  if (bar == nullptr) return nullptr;
  bar->SetParent(GetGameObject(), false);
  bar->SetActive(true);
  bar->SetLocalScale({1.0f, 1.0f, 1.0f});
  // A reused bar may have been a bronze or a marked one last time, so both children are hidden and
  // the caller shows just what the new block needs.
  if (Engine::GameObject* icon = bar->FindChild("icon")) icon->SetActive(false);
  if (Engine::GameObject* mark = bar->FindChild(ColourMark::ChildName)) mark->SetActive(false);
  return bar;
}

void ReadyGroup::UpdateReadyGroup(const Models::BlockRow& blocksData) {
  const bool variant3 = Constant::IsVariant(LayoutVariant::V3);
  if (!_readyItemColors) {
    _readyItemColors = std::array<Engine::Color, ColorCount>{
        Engine::Color::White(),
        Engine::Color::FromBytes(2, 91, 255, 255),
        Engine::Color::FromBytes(126, 255, 0, 255),
        Engine::Color::FromBytes(255, 52, 239, 255),
        Engine::Color::FromBytes(255, 71, 16, 255),
        Engine::Color::FromBytes(255, 236, 19, 255),
    };
  }
  if (variant3) (*_readyItemColors)[0] = Variant3Plain;

  // Bars go back before new ones are taken, so the same objects can serve the new row. The pool
  // exists whenever the list holds a bar, because TakeBar made it.
  for (const auto& ref : _itemList) {
    if (Engine::GameObject* bar = ref.Get()) _readyItemsPool->Put(bar);
  }
  _itemList.clear();
  // The whole row is kept, including records skipped below, so a refresh judges them again.
  _shownRow = blocksData;

  for (const Models::BlockData& record : blocksData) {
    if (!record) continue;
    const int length = (*record)[+Blocks::Key::Length];
    const int color = (*record)[+Blocks::Key::Color];
    const int pos = (*record)[+Blocks::Key::Pos];
    const int special = (*record)[+Blocks::Key::Special];
    // A block may end exactly at the right edge: pos + length equal to BoardLie passes, one more
    // is refused.
    if (length < 1 || length > 4 || pos < 0 || pos + length > Models::BoardLie) {
      Engine::Log::Warn("ReadyGroup: a queued block of length {} at column {} does not fit the row; not shown", length,
                        pos);
      continue;
    }
    // The colour is checked only where it picks a tint: specials have their own and variant 3 uses
    // element 0 for plain bars. Colour 6 would read past the six elements.
    if (special == Blocks::SpecialNone && !variant3 && (color < 0 || color >= ColorCount)) {
      Engine::Log::Warn("ReadyGroup: a queued block has colour {}, which has no tint; not shown", color);
      continue;
    }
    Engine::GameObject* bar = TakeBar();
    if (bar == nullptr) {
      Engine::Log::Error("ReadyGroup: no ready bar could be made; the preview stops here");
      // Bars placed so far stay shown and listed, so the next update still returns them.
      return;
    }
    bar->SetLocalPosition({static_cast<float>(Constant::BlockGroupEdgeLeft + pos * Constant::BlockWidth),
                           static_cast<float>(_itemOffsetY), 0.0f});
    bar->SetWidth(static_cast<float>(length * Constant::BlockWidth));
    auto* image = bar->GetComponent<Engine::Image>();
    Engine::GameObject* icon = bar->FindChild("icon");
    auto* iconImage = icon != nullptr ? icon->GetComponent<Engine::Image>() : nullptr;
    const auto& colors = *_readyItemColors;
    auto showIcon = [&](const Engine::SpritePtr& sprite) {
      if (iconImage == nullptr) return;
      iconImage->SetSprite(sprite);
      if (sprite) iconImage->SetNativeSize();
      // Half the bar's width from its left edge is its middle: a block of length 3 has its icon
      // 1.5 block widths in.
      icon->SetLocalPosition({static_cast<float>(length * Constant::BlockWidth) / 2.0f, 0.0f, 0.0f});
      icon->SetActive(true);
    };
    if (image != nullptr) {
      switch (special) {
        case Blocks::SpecialNone:
          image->SetSprite(normalSpriteFrame);
          image->SetColor(variant3 ? colors[0] : colors[static_cast<std::size_t>(color)]);
          // TakeBar has hidden the mark, so leaving it alone here and in the special cases keeps
          // those bars unmarked.
          if (!variant3) {
            if (Engine::GameObject* mark = bar->FindChild(ColourMark::ChildName)) {
              mark->SetLocalPosition({static_cast<float>(length * Constant::BlockWidth) / 2.0f, 0.0f, 0.0f});
              ColourMark::Show(mark, color, special);
            }
          }
          break;
        case Blocks::SpecialRainbow:
          image->SetSprite(specialSpriteFrame);
          image->SetColor(colors[0]);
          break;
        case Blocks::SpecialBronze:
          image->SetSprite(normalSpriteFrame);
          image->SetColor(_bronzeColor);
          showIcon(specialBronzeSpriteFrame);
          break;
        case Blocks::SpecialGold:
          image->SetSprite(normalSpriteFrame);
          image->SetColor(_goldColor);
          showIcon(specialGoldSpriteFrame);
          break;
        case Blocks::SpecialStone:
          image->SetSprite(normalSpriteFrame);
          image->SetColor(_stoneColor);
          break;
        default:
          break;  // an unknown type keeps the look the bar had
      }
    }
    _itemList.push_back(bar);
  }
}

void ReadyGroup::RefreshColourMarks() {
  // A copy, because UpdateReadyGroup assigns to _shownRow while still reading its argument.
  const Models::BlockRow row = _shownRow;
  UpdateReadyGroup(row);
}

}  // namespace UI
