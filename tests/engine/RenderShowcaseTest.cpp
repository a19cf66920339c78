#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "UiFixture.h"
#include "engine/render/Showcase.h"
#include "engine/res/Resources.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba At(SDL_Surface* s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Canvas units (centre origin, y up) to the pixel of a 1080 x 1920 frame.
Rgba AtCanvas(SDL_Surface* s, float x, float y) {
  return At(s, static_cast<int>(540 + x), static_cast<int>(960 - y));
}

TEST(RenderShowcase, PngShowsTheTintTheYellowOfTheTaggedDigitsAndTheBurst) {
  Resources::ResetState();
  TweenManager::ResetState();
  // SLIDESTACK_SHOWCASE_PNG keeps the picture there to be looked at.
  const char* keep = std::getenv("SLIDESTACK_SHOWCASE_PNG");
  const std::string path = keep != nullptr ? std::string(keep) : TestUi::TempPath("showcase.png");
  ASSERT_TRUE(Showcase::RenderToPng(path, 1.0));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (keep == nullptr) std::remove(path.c_str());
  ASSERT_EQ(png->w, 1080);
  ASSERT_EQ(png->h, 1920);

  // The blue badge: its grey-to-white body times the tint #3B82F6.
  Rgba tinted = AtCanvas(png, Showcase::TintedX, Showcase::TintedY);
  EXPECT_NEAR(tinted.r, 0x3b * 235 / 255, 12);
  EXPECT_NEAR(tinted.g, 0x82 * 235 / 255, 12);
  EXPECT_NEAR(tinted.b, 0xf6 * 235 / 255, 12);

  // The half-opaque group: red badge mixed half with the dark sky.
  Rgba grouped = AtCanvas(png, -150, 160);
  EXPECT_GT(grouped.r, 90);
  EXPECT_LT(grouped.r, 150);

  // The tagged line: yellow ink only in the middle (" 3 "), white ink at both ends.
  const int left = static_cast<int>(540 - Showcase::LabelWidth / 2), right = static_cast<int>(540 + Showcase::LabelWidth / 2);
  const int top = static_cast<int>(960 - Showcase::LabelY - Showcase::LabelHeight / 2);
  const int bottom = static_cast<int>(960 - Showcase::LabelY + Showcase::LabelHeight / 2);
  int yellow = 0, white = 0, yellowMinX = 1080, yellowMaxX = 0, whiteMinX = 1080, whiteMaxX = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      Rgba p = At(png, x, y);
      if (p.r > 220 && p.g > 220 && p.b < 90) {
        ++yellow;
        yellowMinX = std::min(yellowMinX, x);
        yellowMaxX = std::max(yellowMaxX, x);
      } else if (p.r > 220 && p.g > 220 && p.b > 220) {
        ++white;
        whiteMinX = std::min(whiteMinX, x);
        whiteMaxX = std::max(whiteMaxX, x);
      }
    }
  }
  EXPECT_GT(yellow, 300);
  EXPECT_GT(white, 1500);
  EXPECT_LT(whiteMinX, yellowMinX);  // "回退" before the digit
  EXPECT_GT(whiteMaxX, yellowMaxX);  // "步！" after it
  EXPECT_LT(yellowMaxX - yellowMinX, 120);  // one digit wide

  // The burst: star-coloured sparks well outside the big star, all around it.
  int sparks = 0;
  for (int y = -320; y <= 320; y += 2) {
    for (int x = -320; x <= 320; x += 2) {
      float r2 = static_cast<float>(x * x + y * y);
      if (r2 < 120.0f * 120.0f || r2 > 320.0f * 320.0f) continue;
      Rgba p = AtCanvas(png, 250.0f + x, -680.0f + y);
      if (p.r > 90 && p.g > 80 && p.b < 110 && p.r > p.b + 30) ++sparks;
    }
  }
  EXPECT_GT(sparks, 100) << sparks;
  SDL_FreeSurface(png);
}

}  // namespace
}  // namespace Engine
