// How special blocks look on the real screen, read from drawn frames: what a skin or a
// cover adds must stay on its block.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "e2e/GameFixture.h"
#include "engine/render/HeadlessRunner.h"

namespace E2E {
namespace {

using Models::Constant;

class BlockLooksTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    draws = true;
  }

  // Brightness (r + g + b) of the pixels of one frame drawn now, row-major, for a screen
  // rectangle given in frame pixels (origin top-left).
  std::vector<int> Brightness(int x0, int y0, int x1, int y1) {
    Engine::HeadlessRunner& runner = Game().Runner();
    runner.Render();
    Engine::SurfacePtr frame = runner.Backend().ReadPixels();
    std::vector<int> out;
    if (!frame) return out;
    SDL_Surface* s = frame.get();
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) {
          out.push_back(0);
          continue;
        }
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        out.push_back(p[0] + p[1] + p[2]);
      }
    }
    return out;
  }
};

// The gold skin's shine sweeps the bar every few seconds. The board beside the bar (the
// bar's own transparent margin and the next free cell) stays as it is through whole
// passes, while the bar itself does light up.
TEST_F(BlockLooksTest, TheGoldShineNeverLightsTheBoardBesideTheBar) {
  // Free cells on both sides of the bar.
  SaveBoard({{1, 1, 0, 0, 0, 0}, {3, 5, 2, 3, 0, 0}, {2, 4, 6, 0, 0, 0}, {2, 1, 8, 0, 0, 0}, {3, 3, 11, 0, 0, 0},
             {2, 2, 16, 0, 0, 0}, {2, 1, 20, 0, 0, 0}});
  Start("3");
  ASSERT_NE(ViewAt(2), nullptr) << Picture();
  const auto first = App::HeadlessGame::CellScreenPoint(2);
  const auto next = App::HeadlessGame::CellScreenPoint(3);
  ASSERT_TRUE(first && next);
  const float pitch = next->x - first->x;
  const int height = Game().Runner().Backend().Height();
  const int left = static_cast<int>(first->x - pitch / 2.0f);  // the bar's cells start here
  const int right = static_cast<int>(first->x + pitch * 2.5f);
  const int top = height - static_cast<int>(first->y + pitch * 0.35f);
  const int bottom = height - static_cast<int>(first->y - pitch * 0.35f);
  const int margin = std::max(2, static_cast<int>(pitch * 3.0f / 116.0f));  // inside the transparent edge

  struct Span {
    int x0, x1;
    std::vector<int> low, high;
  };
  std::vector<Span> spans = {{left - 12, left + margin, {}, {}},
                             {right - margin, right + 12, {}, {}},
                             {left + static_cast<int>(pitch * 0.5f), left + static_cast<int>(pitch * 0.9f), {}, {}}};
  for (int frame = 0; frame < 2 * 60 * 3; frame += 2) {
    for (Span& span : spans) {
      const std::vector<int> now = Brightness(span.x0, top, span.x1, bottom);
      if (span.low.empty()) span.low = span.high = now;
      for (std::size_t i = 0; i < now.size(); ++i) {
        span.low[i] = std::min(span.low[i], now[i]);
        span.high[i] = std::max(span.high[i], now[i]);
      }
    }
    Frames(2);
  }
  const auto change = [](const Span& span) {
    int most = 0;
    for (std::size_t i = 0; i < span.low.size(); ++i) most = std::max(most, span.high[i] - span.low[i]);
    return most;
  };
  EXPECT_LE(change(spans[0]), 12) << "light left of the bar";
  EXPECT_LE(change(spans[1]), 12) << "light right of the bar";
  EXPECT_GE(change(spans[2]), 60) << "the shine never crossed the bar";
}

}  // namespace
}  // namespace E2E
