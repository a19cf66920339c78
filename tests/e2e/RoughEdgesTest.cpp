// What a play-test found rough around the board, checked on drawn frames: the danger frame
// lies around the cells, not over the outer blocks; the guide dims every used cell but the
// block the hand asks for, corners included.
#include <algorithm>
#include <cmath>
#include <optional>

#include "data/GuideData.h"
#include "data/ManagerLocalData.h"
#include "e2e/GameFixture.h"
#include "e2e/Taps.h"
#include "effects/EffectController.h"
#include "effects/GuideEff.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/ui/EventSystem.h"

namespace E2E {
namespace {

using Models::Blocks;
using Models::Constant;

class RoughEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    draws = true;
  }
  UI::EffectController& Effects() { return *Screen().GetGameObject()->GetComponent<UI::EffectController>(); }

  // The drawn pixel (0xRRGGBBAA) at a point of the board's cells (block group coordinates).
  std::uint32_t PixelAt(float x, float y) {
    Engine::Vec2 screen;
    EXPECT_TRUE(Engine::EventSystem::LocalPointToScreenPoint(Screen().blockGroup.Get(), {x, y}, screen));
    auto& backend = static_cast<Engine::SoftwareBackend&>(Game().Runner().Backend());
    const int px = static_cast<int>(std::floor(screen.x));
    const int py = backend.Height() - 1 - static_cast<int>(std::floor(screen.y));
    return backend.PixelRgba(px, py);
  }

  // The pixels at the points, drawn with the object shown and with it hidden.
  std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> WithAndWithout(
      Engine::GameObject* object, const std::vector<Engine::Vec2>& points) {
    std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> out;
    for (bool shown : {true, false}) {
      object->SetActive(shown);
      Game().Runner().RenderWhole();
      for (const Engine::Vec2& p : points) (shown ? out.first : out.second).push_back(PixelAt(p.x, p.y));
    }
    object->SetActive(true);
    return out;
  }

  static float Left() { return static_cast<float>(Constant::BlockGroupEdgeLeft); }
  static float Bottom() { return static_cast<float>(Constant::BlockGroupEdgeBottom); }
  static float Cell() { return static_cast<float>(Constant::BlockWidth); }
};

TEST_F(RoughEdgesTest, TheDangerFrameLightsTheBoardsEdgeAndNoBlock) {
  for (const char* variant : {"3", "1"}) {
    SCOPED_TRACE(std::string("variant ") + variant);
    StartWith(NineRows(), {}, 0, variant);
    Engine::GameObject* frame = nullptr;
    for (int i = 0; i < 120 && !frame; ++i) {
      Frames(1);
      if (Effects().IsShowingDeadWarning()) frame = FindNamed(Effects().effGroup.Get(), "DeadWarning(Clone)");
    }
    ASSERT_NE(frame, nullptr) << "no danger frame on nine rows";
    RunFor(1.1);  // faded in to the full
    // Inside the cells next to the board's four edges (the outer blocks and the free cells of
    // the right column), and on the rim 12 outside them.
    std::vector<Engine::Vec2> cells, rim;
    const float right = Left() + 8 * Cell(), top = Bottom() + 10 * Cell();
    for (int r = 0; r < 10; ++r) {
      const float y = Bottom() + (static_cast<float>(r) + 0.5f) * Cell();
      cells.push_back({Left() + 2, y});
      cells.push_back({right - 2, y});
      rim.push_back({Left() - 12, y});
      rim.push_back({right + 12, y});
    }
    for (int c = 0; c < 8; ++c) {
      const float x = Left() + (static_cast<float>(c) + 0.5f) * Cell();
      cells.push_back({x, Bottom() + 2});
      cells.push_back({x, top - 2});
    }
    const auto [cellsShown, cellsHidden] = WithAndWithout(frame, cells);
    EXPECT_EQ(cellsShown, cellsHidden) << "the frame draws over the cells";
    const auto [rimShown, rimHidden] = WithAndWithout(frame, rim);
    for (std::size_t i = 0; i < rim.size(); ++i) EXPECT_NE(rimShown[i], rimHidden[i]) << "no rim at point " << i;
  }
}

// The frame pulses for as long as the board is in danger: it redraws its rim, not the
// board inside it (its middle is empty, so it is drawn as four strips).
TEST_F(RoughEdgesTest, ThePulsingDangerFrameRedrawsItsRimNotTheBoard) {
  screenWidth = 360;
  screenHeight = 640;
  StartWith(NineRows(), {}, 0, "3");
  for (int i = 0; i < 120 && !Effects().IsShowingDeadWarning(); ++i) Frames(1);
  ASSERT_TRUE(Effects().IsShowingDeadWarning());
  RunFor(1.1);  // faded in; pulsing from now on
  Game().Runner().RenderWhole();
  const std::int64_t screen = std::int64_t{360} * 640;
  std::vector<std::int64_t> damaged;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    Game().Runner().Render();
    damaged.push_back(Game().Runner().Renderer().LastDamagedPixels());
  }
  // Most frames: the rim (about a fifth of this screen); a frame that moves the board itself
  // is whole, and may be.
  std::nth_element(damaged.begin(), damaged.begin() + 30, damaged.end());
  EXPECT_LT(damaged[30], screen / 3) << "the median frame redrew most of the screen";
}

TEST_F(RoughEdgesTest, TheGuideDimsEveryUsedCellButTheStepsBlockCornersIncluded) {
  Open();
  Manager::ManagerLocalData::SetTableData("GUIDE", Manager::GuideData{});
  Start();
  ASSERT_TRUE(Models::Player::IsInGuide());
  const auto step = Models::Player::GetGuideStepData(Models::Player::GetGuideStep());
  ASSERT_TRUE(step);
  Engine::GameObject* guide = FindNamed(Effects().effGroup.Get(), "GuideEff(Clone)");
  ASSERT_NE(guide, nullptr);
  // The step's block: a point near its top-left end, clear of the hand below its middle.
  const int from = (*step)[0];
  const float fromX = Left() + static_cast<float>(Blocks::GetLieByPos(from)) * Cell();
  const float fromY = Bottom() + static_cast<float>(Blocks::GetHangByPos(from)) * Cell();
  const auto [blockShown, blockHidden] = WithAndWithout(guide, {{fromX + 20, fromY + Cell() - 20}});
  EXPECT_EQ(blockShown, blockHidden) << "the block to drag is dimmed";
  // Every other block of the rows in use, 6 inside each of its corners.
  std::vector<Engine::Vec2> corners;
  for (int pos = 0; pos < Models::BoardCells; ++pos) {
    const auto record = Blocks::GetBlockDataByIndex(pos);
    if (pos == from || !record || (*record)[+Blocks::Key::Length] == 0) continue;
    const float x0 = Left() + static_cast<float>(Blocks::GetLieByPos(pos)) * Cell();
    const float x1 = x0 + static_cast<float>((*record)[+Blocks::Key::Length]) * Cell();
    const float y0 = Bottom() + static_cast<float>(Blocks::GetHangByPos(pos)) * Cell(), y1 = y0 + Cell();
    for (const Engine::Vec2 p : {Engine::Vec2{x0 + 6, y0 + 6}, Engine::Vec2{x1 - 6, y0 + 6}, Engine::Vec2{x0 + 6, y1 - 6},
                                 Engine::Vec2{x1 - 6, y1 - 6}}) {
      corners.push_back(p);
    }
  }
  ASSERT_FALSE(corners.empty());
  const auto [cornersShown, cornersHidden] = WithAndWithout(guide, corners);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_NE(cornersShown[i], cornersHidden[i]) << "a corner left bright at (" << corners[i].x << ", " << corners[i].y << ")";
  }
}

}  // namespace
}  // namespace E2E
