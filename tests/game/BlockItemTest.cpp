/*
 * Binds board records to a block view and checks the sprite, the size and the touch target that
 * come out. For each test the fixture builds a fresh world with a root object carrying the view
 * and a child carrying its picture, then fills the sprite sets. The tests push records in through
 * Bind and read the results back from the view and its picture. Constants and touch state are
 * static, so they are reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/Constant.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/BlockItem.h"
#include "input/Touchable.h"

using namespace Engine;
using Models::Constant;

namespace {

class BlockItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Constant::ResetState();
    Trel::Touchable::ResetState();
    world = std::make_unique<World>();
    // The size checks rest on this 116-unit cell: a block of length 3 must measure 348 by 116.
    Constant::UpdateBlockSize(116, 0);
    GameObject* root = GameObject::Create("BlockItem");
    GameObject* img = GameObject::Create("img", root);
    image = img->AddComponent<Image>();
    item = root->AddComponent<UI::BlockItem>();
    item->blockImgNode = img;
    UI::BlockItem::SpriteSet* sets[] = {&item->blockSpriteFrameColor1, &item->blockSpriteFrameColor2,
                                        &item->blockSpriteFrameColor3, &item->blockSpriteFrameColor4,
                                        &item->blockSpriteFrameColor5};
    for (int c = 0; c < 5; ++c) {
      // Each slot gets its own Sprite object under the same name, so a pointer comparison tells
      // exactly which colour and length was picked.
      for (int n = 0; n < 4; ++n) (*sets[c])[static_cast<std::size_t>(n)] = std::make_shared<Sprite>(nullptr, "block");
    }
  }
  void TearDown() override {
    // The world goes first, so its objects are torn down before the static state they used is
    // reset.
    world.reset();
    Trel::Touchable::ResetState();
    Constant::ResetState();
  }
  void Bind(const Models::BlockRecord& r) { item->UpdateUi(Models::NewBlock(r), nullptr, nullptr, nullptr); }

  std::unique_ptr<World> world;
  UI::BlockItem* item = nullptr;
  Image* image = nullptr;
};

TEST_F(BlockItemTest, PicksTheSpriteOfColourAndLengthAndSizesTheView) {
  // The record starts with length, colour and position: length 3 and colour 4 must select index 2
  // of the fourth set.
  Bind({3, 4, 10, 0, 0, 0});
  EXPECT_EQ(item->GetSprite(), item->blockSpriteFrameColor4[2]);
  EXPECT_EQ(image->GetSprite(), item->GetSprite());
  EXPECT_EQ(item->GetGameObject()->Size(), (Vec2{3 * 116.0f, 116.0f}));
  EXPECT_EQ(image->GetGameObject()->Size(), (Vec2{3 * 116.0f, 116.0f}));
  // The picture carries the touch target, which leads back to the shared record.
  auto* touchable = image->GetGameObject()->GetComponent<Trel::Touchable>();
  ASSERT_NE(touchable, nullptr);
  // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the
  // assertion below can report it.
  const auto* record = std::any_cast<Models::BlockData>(&touchable->objectID);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->get(), item->GetData().get());
  // Reused from the pool: the same touchable, bound to the new record.
  Bind({1, 1, 0, 0, 0, 0});
  EXPECT_EQ(image->GetGameObject()->GetComponents<Trel::Touchable>().size(), 1u);
  EXPECT_EQ(std::any_cast<Models::BlockData>(touchable->objectID).get(), item->GetData().get());
  EXPECT_EQ(item->GetSprite(), item->blockSpriteFrameColor1[0]);
}

TEST_F(BlockItemTest, AColourOrLengthOutsideTheSpriteSetsKeepsThePictureWithALogLine) {
  Bind({2, 2, 0, 0, 0, 0});
  const SpritePtr before = item->GetSprite();
  // Colours 0, 6 and -1 with a valid length, then lengths 0 and 5 with a valid colour: values on
  // both sides of the 5 sets of 4 sprites.
  const Models::BlockRecord bad[] = {
      {2, 0, 0, 0, 0, 0}, {2, 6, 0, 0, 0, 0}, {2, -1, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0}, {5, 2, 0, 0, 0, 0}};
  for (const auto& r : bad) {
    Log::Capture capture;
    Bind(r);
    EXPECT_EQ(capture.Count("BlockItem.UpdateUi"), 1);
    EXPECT_EQ(item->GetSprite(), before);
  }
}

TEST_F(BlockItemTest, AMissingPictureShowsAPlainBlockInItsHue) {
  item->blockSpriteFrameColor3[1] = nullptr;
  Bind({2, 3, 0, 0, 0, 0});
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetColor(), Color::FromBytes(255, 52, 239));
  // A block that has its picture must reset the tint to white, or the hue of the previous binding
  // would colour the sprite.
  Bind({2, 2, 0, 0, 0, 0});
  EXPECT_EQ(image->GetColor(), Color::White());
}

}  // namespace
