// Redrawing only what changed must give the pixels of a whole redraw, frame after frame:
// one world drawn by two renderers, one redrawing only its damage, the other everything.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "UiFixture.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// A picture with soft alpha edges and a gradient, so any misplaced or missing pixel shows.
SpritePtr Blob(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // This format stores the bytes in the order R, G, B, A on any machine, so p[0] to p[3] can be
  // written directly.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      // The offset of the pixel's centre from the middle of the picture, as a fraction of its
      // size. A picture that is not square therefore gets an ellipse.
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      // 1 in the middle, falling to 0 on the ellipse that touches the sides; the corners beyond it
      // are held at 0.
      const double edge = std::clamp(1.0 - std::sqrt(dx * dx + dy * dy) * 2.0, 0.0, 1.0);
      p[0] = static_cast<std::uint8_t>(r * (0.5 + 0.5 * x / w));
      p[1] = static_cast<std::uint8_t>(g * (0.5 + 0.5 * y / h));
      p[2] = b;
      // Opaque while edge is at least 1/3, which is the inner two thirds of the radius, then
      // fading out: an edge of 0.2 gives 255 * 0.6 = 153.
      p[3] = static_cast<std::uint8_t>(std::lround(255 * std::min(1.0, edge * 3)));
    }
  }
  return std::make_shared<Sprite>(s, "blob");
}

// An object and the function that poses it for a given frame. A plain function pointer allows no
// captures, so a pose depends on the object and the frame number alone. The object is not owned,
// so an entry must be removed once its object is destroyed.
struct Moving {
  GameObject* go;
  void (*step)(GameObject*, int frame);
};

TEST(RenderDamage, PartialRedrawsMatchWholeRedrawsOverAnAnimatedScene) {
  Screen::ResetState();
  Resources::ResetState();
  World world;
  Screen::SetSize(300, 500);
  // Two surfaces of equal size. The tracked one keeps its old pixels between frames, so anything
  // the damage misses stays visible as a difference.
  SoftwareBackend tracked(300, 500), whole(300, 500);
  // Each renderer compares with what it drew before, so the two targets cannot share one.
  SceneRenderer partialRenderer, wholeRenderer;

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  // The width would allow 300 / 1080 = 0.278 and the height 500 / 1920 = 0.260. The smaller one
  // wins, so the canvas is about 281 pixels wide, with bars at the sides.
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetLetterbox(true);  // a letterboxed canvas at a fractional scale (0.26)
  GameObject* sky = GameObject::Create("sky", canvas);
  sky->SetSize({1080, 1920});
  sky->AddComponent<Image>()->SetSprite(Resources::LoadSprite("engine/sky"));
  const SpritePtr blob = Blob(60, 40, 250, 180, 90);

  auto image = [&](const char* name, GameObject* parent, Vec2 at, Vec2 size, SpritePtr sprite) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition({at.x, at.y, 0});
    go->SetSize(size);
    go->AddComponent<Image>()->SetSprite(std::move(sprite));
    return go;
  };
  std::vector<Moving> moving;
  // A sprite sliding by fractions of a pixel, one turning, one pulsing in size, one fading.
  moving.push_back({image("slide", canvas, {-400, 600}, {231, 154}, blob),
                    [](GameObject* go, int f) { go->SetLocalPosition({-400.0f + f * 13.7f, 600, 0}); }});
  moving.push_back({image("turn", canvas, {200, 200}, {200, 200}, Resources::LoadSprite("engine/star")),
                    [](GameObject* go, int f) { go->SetLocalRotation(f * 9.5f); }});
  moving.push_back({image("pulse", canvas, {-250, -200}, {160, 160}, Resources::LoadSprite("engine/badge")),
                    [](GameObject* go, int f) {
                      // Swings between 0.7 and 1.3, so the picture also shrinks and has to uncover
                      // what was behind it.
                      const float s = 1.0f + 0.3f * std::sin(f * 0.7f);
                      go->SetLocalScale({s, s, 1});
                    }});
  moving.push_back({image("fade", canvas, {250, -300}, {300, 200}, blob), [](GameObject* go, int f) {
                      // Alpha runs between 0 and 1, so the picture nearly vanishes in some frames
                      // without being switched off.
                      go->GetComponent<Image>()->SetColor(Color{1, 0.6f, 1, 0.5f + 0.5f * std::cos(f * 0.9f)});
                    }});
  // A sliced plate growing, under a mask that a child crosses.
  GameObject* plate = image("plate", canvas, {0, -700}, {300, 120}, Resources::LoadSprite("engine/badge"));
  plate->GetComponent<Image>()->SetType(ImageType::Sliced);
  // The corners keep their size while the width grows by 11 units a frame, so the stretched middle
  // changes and the right border moves.
  plate->GetComponent<Image>()->SetSliceBorder({30, 30, 30, 30});
  moving.push_back({plate, [](GameObject* go, int f) { go->SetSize({300.0f + f * 11.0f, 120}); }});
  GameObject* mask = GameObject::Create("mask", canvas);
  mask->SetLocalPosition({0, -100, 0});
  mask->SetSize({300, 300});
  mask->AddComponent<RectMask>();
  // The child starts wholly outside the 300 wide mask, is near its middle at frame 8 (-300 + 8 *
  // 37 = -4) and has left it by frame 15. Its damage has to follow the part that shows through.
  moving.push_back({image("masked", mask, {-300, 0}, {180, 180}, blob),
                    [](GameObject* go, int f) { go->SetLocalPosition({-300.0f + f * 37.0f, f * 5.0f, 0}); }});
  // Light that blinks, a label that counts, a group that fades, siblings that swap places.
  GameObject* light = image("light", canvas, {100, 700}, {250, 250}, Resources::LoadSprite("engine/star"));
  // Additive light adds to what is already there. Redrawing it without first restoring the pixels
  // below would make it brighter with every frame.
  light->GetComponent<Image>()->SetMaterial(Material::Additive());
  moving.push_back({light, [](GameObject* go, int f) { go->SetActive(f % 3 != 0); }});
  GameObject* label = GameObject::Create("label", canvas);
  label->SetLocalPosition({0, 850, 0});
  label->SetSize({800, 120});
  label->AddComponent<Text>()->SetFontSize(80);
  moving.push_back({label, [](GameObject* go, int f) { go->GetComponent<Text>()->SetText("Score " + std::to_string(f * 37)); }});
  GameObject* group = GameObject::Create("group", canvas);
  group->AddComponent<CanvasGroup>();
  GameObject* under = image("under", group, {-200, 300}, {300, 300}, blob);
  image("over", group, {-120, 350}, {300, 300}, Resources::LoadSprite("engine/badge"));
  // The alpha belongs to the group, so its pictures must be redrawn although nothing about them
  // changed themselves.
  moving.push_back({group, [](GameObject* go, int f) {
                      go->GetComponent<CanvasGroup>()->SetAlpha(f % 4 == 0 ? 0.4f : 1.0f);
                    }});
  // The two pictures overlap, so a new sibling order changes pixels although neither of them
  // moves.
  moving.push_back({under, [](GameObject* go, int f) {
                      if (f % 5 == 0) go->SetAsLastSibling();
                      if (f % 5 == 2) go->SetAsFirstSibling();
                    }});

  std::int64_t partialPixels = 0;
  int partialFrames = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // The poses are applied even in frames that the next check leaves undrawn, such as 6 and 13.
    // The render after such a frame has to cover two steps of movement at once.
    for (const Moving& m : moving) m.step(m.go, frame);
    // Some frames change nothing at all, and one a thing appears and another goes.
    if (frame % 7 == 6) continue;
    if (frame == 20) image("late", canvas, {300, -50}, {120, 120}, blob);
    if (frame == 30) {
      GameObject* gone = world.Find("Canvas/slide");
      Engine::Destroy(gone);
      // Its object is freed by the next step: nothing may move it after that.
      std::erase_if(moving, [gone](const Moving& m) { return m.go == gone; });
    }
    world.Step();
    // The last argument is false to redraw only the damage and true to redraw everything.
    partialRenderer.Render(world, tracked, false);
    wholeRenderer.Render(world, whole, true);
    const std::int64_t damaged = partialRenderer.LastDamagedPixels();
    // Frames that damaged the whole screen, as the first one does, are left out of the average.
    if (damaged < 300 * 500) {
      partialPixels += damaged;
      ++partialFrames;
    }
    SDL_Surface* a = tracked.Frame();
    SDL_Surface* b = whole.Frame();
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a->h; ++y) {
      // The pitch is in bytes, so it is divided by 4 to step over whole pixels.
      const auto* ra = static_cast<const std::uint32_t*>(a->pixels) + y * a->pitch / 4;
      const auto* rb = static_cast<const std::uint32_t*>(b->pixels) + y * b->pitch / 4;
      for (int x = 0; x < a->w; ++x) {
        if (ra[x] == rb[x]) continue;
        // Counts each difference but keeps only the first position, for the message.
        if (differing++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    }
    // Stops at the first bad frame, since a stale pixel would carry over into later ones and hide
    // where it began.
    ASSERT_EQ(differing, 0) << "frame " << frame << ": first stale pixel at " << firstX << "," << firstY;
  }
  // The point of it all: most frames redrew a small part of the screen.
  EXPECT_GT(partialFrames, 20);
  // The mean must stay below 75000 of the 150000 pixels. The lower bound of 1 prevents a division
  // by zero, as the expectation above does not end the test when it fails.
  EXPECT_LT(partialPixels / std::max(1, partialFrames), 300 * 500 / 2);
  Screen::ResetState();
}

TEST(RenderDamage, AFrameThatDrawsTheSameIsNotDrawnAndSmallChangesDamageOnlyTheirBounds) {
  Screen::ResetState();
  World world;
  Screen::SetSize(200, 200);
  SoftwareBackend backend(200, 200);
  SceneRenderer renderer;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* box = GameObject::Create("box", canvas);
  box->SetSize({20, 20});
  box->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  EXPECT_TRUE(renderer.Render(world, backend, false));
  EXPECT_EQ(renderer.LastDamagedPixels(), 200 * 200);  // the first frame is whole
  // Nothing changed since the last call, so Render returns false.
  EXPECT_FALSE(renderer.Render(world, backend, false));
  box->SetLocalPosition({60, 0, 0});
  EXPECT_TRUE(renderer.Render(world, backend, false));
  // The old place and the new one, each a pixel wider.
  ASSERT_EQ(renderer.LastDamage().size(), 2u);
  // A 20 by 20 box with one more pixel on each side is 22 by 22, so the two places make at most
  // 968 pixels. They lie 60 apart, too far to be joined into one.
  EXPECT_LE(renderer.LastDamagedPixels(), 2 * 22 * 22);
  EXPECT_EQ(backend.PixelRgba(100 + 60, 100), 0xff0000ffu);
  // The old place has to be cleared back to black, not just left alone.
  EXPECT_EQ(backend.PixelRgba(100, 100), 0x000000ffu);
  Screen::ResetState();
}

// A frame drawn sliced around what it surrounds (the danger frame round the board): when
// nothing shows in its middle, a pulse redraws its rim only; with anything there, all of it.
TEST(RenderDamage, AFrameWithAnEmptyMiddleRedrawsOnlyItsRimWhenItPulses) {
  const auto frameSprite = [](bool dotInTheMiddle) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        // The distance to the nearest side is below 6 in the outer six pixels, and only those are
        // opaque.
        const bool rim = std::min({x, y, 39 - x, 39 - y}) < 6;
        p[0] = 255, p[1] = 40, p[2] = 40, p[3] = rim ? 255 : 0;
      }
    }
    // Sets just the alpha byte of pixel (20, 20), to 3 of 255. It can hardly be seen, but the
    // middle is no longer empty and may not be skipped.
    if (dotInTheMiddle) static_cast<std::uint8_t*>(s->pixels)[20 * s->pitch + 20 * 4 + 3] = 3;
    auto sprite = std::make_shared<Sprite>(s, "frame");
    // A border of 10 holds the whole rim of 6, so the stretched middle is clear unless the dot is
    // in it.
    sprite->SetBorder({10, 10, 10, 10});
    return sprite;
  };
  for (const bool dot : {false, true}) {
    SCOPED_TRACE(dot ? "a faint dot in the middle" : "an empty middle");
    Screen::ResetState();
    World world;
    Screen::SetSize(300, 300);
    SoftwareBackend tracked(300, 300), whole(300, 300);
    SceneRenderer partialRenderer, wholeRenderer;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* under = GameObject::Create("under", canvas);
    under->SetSize({300, 300});
    // A picture below the frame makes wrong blending or a missed redraw show up in the comparison.
    under->AddComponent<Image>()->SetSprite(Blob(60, 60, 90, 200, 250));
    GameObject* frame = GameObject::Create("frame", canvas);
    frame->SetSize({240, 240});
    auto* image = frame->AddComponent<Image>();
    image->SetSprite(frameSprite(dot));
    image->SetType(ImageType::Sliced);
    // The first render draws the whole screen and sets the state that the pulses are compared
    // with.
    partialRenderer.Render(world, tracked, false);
    for (int step = 1; step <= 3; ++step) {
      // Only the alpha changes, to 0.8, 0.6 and 0.4; shape and place stay the same.
      image->SetColor({1, 1, 1, 1.0f - 0.2f * step});
      ASSERT_TRUE(partialRenderer.Render(world, tracked, false));
      wholeRenderer.Render(world, whole, true);
      // Every third pixel in both directions gives 10000 comparisons instead of 90000.
      for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 300; x += 3) ASSERT_EQ(tracked.PixelRgba(x, y), whole.PixelRgba(x, y)) << x << "," << y;
      // Asks whether some damaged rectangle holds the screen's centre (150, 150). The right and
      // bottom edges of a rectangle lie outside it.
      const bool middleRedrawn = std::any_of(partialRenderer.LastDamage().begin(), partialRenderer.LastDamage().end(),
                                             [](const PixelRect& r) { return r.x <= 150 && 150 < r.x + r.w && r.y <= 150 && 150 < r.y + r.h; });
      if (dot) {
        EXPECT_TRUE(middleRedrawn);
        // With the dot, the full 240 by 240 area has to be redrawn.
        EXPECT_GE(partialRenderer.LastDamagedPixels(), 240 * 240);
      } else {
        EXPECT_FALSE(middleRedrawn);
        // Four strips of 240 by 12 come to 11520 pixels, well below the limit of 19200.
        EXPECT_LT(partialRenderer.LastDamagedPixels(), 240 * 240 / 3);  // four strips ~12 wide
      }
    }
  }
  Screen::ResetState();
}

TEST(RenderDamage, MergedRectanglesAreDisjointFewAndCoverEverything) {
  const PixelRect screen{0, 0, 1000, 1000};
  std::vector<PixelRect> rects;
  // The multipliers scatter the rectangles the same way in each run. Positions stay below 900 and
  // sizes reach at most 54 by 34, so none extends past the screen.
  for (int i = 0; i < 60; ++i) rects.push_back({(i * 137) % 900, (i * 71) % 900, 15 + i % 40, 10 + i % 25});
  // Merge changes the list in place, so the original is kept to check the coverage.
  const std::vector<PixelRect> input = rects;
  DamageTracker::Merge(rects, screen);
  EXPECT_LE(rects.size(), DamageTracker::MaxRects);
  for (std::size_t a = 0; a < rects.size(); ++a) {
    // Overlapping rectangles would draw some pixels twice, which shows with translucent pictures.
    for (std::size_t b = a + 1; b < rects.size(); ++b) EXPECT_TRUE(Intersection(rects[a], rects[b]).Empty());
  }
  for (const PixelRect& r : input) {
    std::int64_t covered = 0;
    // The merged rectangles do not overlap, so their shares of r can be added up. The sum equals
    // the area of r only when every pixel of it is covered.
    for (const PixelRect& m : rects) covered += Intersection(r, m).Area();
    EXPECT_EQ(covered, r.Area());
  }
  // Nearly everything damaged: the whole screen.
  std::vector<PixelRect> most{{0, 0, 1000, 400}, {0, 500, 1000, 400}};
  // The two bands cover 800000 of 1000000 pixels. At that share Merge gives back the whole screen,
  // including the gaps between them.
  DamageTracker::Merge(most, screen);
  EXPECT_EQ(most, std::vector<PixelRect>{screen});
}

}  // namespace
}  // namespace Engine
