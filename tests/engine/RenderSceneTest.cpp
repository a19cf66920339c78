/*
 * Builds small UI scenes, renders them off screen and checks the result by reading pixels back,
 * counting draw commands or rasterisations, or comparing saved pictures. In most tests boxes and
 * labels are placed on the fixture's canvas, runner->Render() turns the scene into a frame, and
 * Pixel() samples it in canvas units with the origin at the centre and y pointing up. Pixels show
 * the last rendered frame, so a change to the scene must be followed by another render before it
 * is probed. Two tests at the end of their groups build their own world and runner instead.
 */
#include "UiFixture.h"

#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

using TestUi::UiFixture;

// Pixels are packed with red in the top byte: shift 24 gives red, 16 green, 8 blue and 0 alpha.
// For 0x00ff00ff, a shift of 16 gives 255.
int Channel(std::uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xff); }

TEST_F(UiFixture, TintOpacityGroupsAndMaterialsShowInThePixels) {
  Box("red", canvas, {-300, 600}, {200, 200}, {1, 0, 0, 1});
  Box("halfRed", canvas, {0, 600}, {200, 200}, {1, 0, 0, 0.5f});
  GameObject* group = GameObject::Create("group", canvas);
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // The group's alpha multiplies into its child's own: 0.5 x 0.5 of white leaves 0.25 x 255, about
  // 64, over the black background.
  Box("groupedHalfWhite", group, {300, 600}, {200, 200}, {1, 1, 1, 0.5f});
  GameObject* additive = Box("additive", canvas, {-300, 200}, {200, 200}, {0, 0, 1, 1});
  // The child covers x from -350 to -250 and its parent from -400 to -200, so a probe at -300
  // reads the sum of both colours and one at -380 the blue alone.
  Box("addedRed", additive, {0, 0}, {100, 100}, {1, 0, 0, 1})->GetComponent<Image>()->SetMaterial(Material::Additive());
  GameObject* grey = Box("grey", canvas, {0, 200}, {200, 200}, {1, 1, 1, 1});
  grey->GetComponent<Image>()->SetSprite(Resources::LoadSprite("fonts/none"));  // absent: plain rectangle
  GameObject* hidden = Box("hidden", canvas, {300, 200}, {200, 200}, {0, 1, 0, 1});
  hidden->SetActive(false);
  // Shares its place with the inactive box, so a single probe there catches either of them being
  // drawn.
  GameObject* disabled = Box("disabled", canvas, {300, 200}, {200, 200}, {0, 1, 0, 1});
  disabled->GetComponent<Image>()->SetEnabled(false);
  // Fatal on failure, since the pixel checks below mean nothing without a drawn frame.
  ASSERT_TRUE(runner->Render());

  EXPECT_EQ(Pixel({-300, 600}), 0xff0000ffu);
  EXPECT_NEAR(Channel(Pixel({0, 600}), 24), 128, 2);
  EXPECT_NEAR(Channel(Pixel({300, 600}), 24), 64, 2);  // 0.5 x 0.5
  EXPECT_EQ(Pixel({-300, 200}), 0xff00ffffu);           // red added onto blue
  EXPECT_EQ(Pixel({-380, 200}), 0x0000ffffu);
  EXPECT_EQ(Pixel({0, 200}), 0xffffffffu);
  EXPECT_EQ(Pixel({300, 200}), 0x000000ffu);  // inactive and disabled draw nothing
  EXPECT_EQ(Pixel({0, -600}), 0x000000ffu);
}

TEST_F(UiFixture, GreyMaterialKeepsLuminanceOnly) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  // White tint leaves the sprite's red as it is, so the result depends on the material alone.
  GameObject* box = Box("grey", canvas, {0, 0}, {200, 200}, Color::White());
  box->GetComponent<Image>()->SetSprite(std::make_shared<Sprite>(s, "red"));
  box->GetComponent<Image>()->SetMaterial(Material::Grey());
  runner->Render();
  std::uint32_t p = Pixel({0, 0});
  EXPECT_EQ(Channel(p, 24), Channel(p, 16));
  EXPECT_EQ(Channel(p, 16), Channel(p, 8));
  // Red weighs about 0.299 in the usual luminance formula, and 0.299 x 255 is about 76.
  EXPECT_NEAR(Channel(p, 24), 76, 2);
}

TEST_F(UiFixture, MasksClipTheirSubtreeEvenWhenRotated) {
  GameObject* mask = GameObject::Create("mask", canvas);
  mask->SetSize({400, 400});
  mask->AddComponent<RectMask>();
  // The mask reaches 200 units from the centre and this bar 500, so x = 150 must show green and x
  // = 300 must be cut off. Both probes also miss the spinner, which once turned spans only x from
  // -20 to 20.
  Box("wide", mask, {0, 0}, {1000, 100}, {0, 1, 0, 1});
  GameObject* spinner = Box("spinner", mask, {0, 0}, {800, 40}, {1, 0, 0, 1});
  spinner->SetLocalRotation(90.0f);  // a vertical bar crossing the mask's top and bottom
  Box("outside", canvas, {0, -700}, {100, 100}, {0, 0, 1, 1});
  runner->Render();
  EXPECT_EQ(Pixel({150, 0}), 0x00ff00ffu);
  EXPECT_EQ(Pixel({300, 0}), 0x000000ffu);   // past the mask's right edge
  EXPECT_EQ(Pixel({0, 150}), 0xff0000ffu);   // rotated bar inside
  EXPECT_EQ(Pixel({0, 300}), 0x000000ffu);   // and clipped above
  EXPECT_EQ(Pixel({0, -700}), 0x0000ffffu);  // a sibling of the mask is not clipped
}

TEST_F(UiFixture, SiblingOrderIsDrawOrderAndRotationTurnsAboutThePivot) {
  GameObject* back = Box("back", canvas, {0, 0}, {300, 300}, {1, 0, 0, 1});
  Box("front", canvas, {0, 0}, {100, 100}, {0, 1, 0, 1});
  runner->Render();
  EXPECT_EQ(Pixel({0, 0}), 0x00ff00ffu);
  // Moves the larger red box to the end of the draw order, so it now covers the green one.
  back->SetAsLastSibling();
  runner->Render();
  EXPECT_EQ(Pixel({0, 0}), 0xff0000ffu);

  // A 400 x 40 bar with its pivot at the left end, turned 90 degrees, points up.
  GameObject* arm = Box("arm", canvas, {-400, -400}, {400, 40}, {0, 0, 1, 1});
  // With the pivot at its left end the turned bar spans y from -400 to 0, which includes the probe
  // at -100. Turned about its centre it would stop at -200 and miss it. The second probe lies
  // where the unturned bar would be.
  arm->SetPivot({0.0f, 0.5f});
  arm->SetLocalRotation(90.0f);
  runner->Render();
  EXPECT_EQ(Pixel({-400, -100}), 0x0000ffffu);
  EXPECT_EQ(Pixel({-200, -400}), 0x000000ffu);
}

TEST_F(UiFixture, AnUnchangedFrameIsNotDrawnTwiceUnlessForced) {
  GameObject* box = Box("box", canvas, {0, 0}, {100, 100}, {1, 0, 0, 1});
  // Calls the renderer directly to control the force flag, the last argument. The return value
  // tells whether a frame was drawn.
  RenderBackend& backend = runner->Backend();
  SceneRenderer& renderer = runner->Renderer();
  EXPECT_TRUE(renderer.Render(*world, backend, false));
  EXPECT_FALSE(renderer.Render(*world, backend, false));
  box->GetComponent<Image>()->SetAlpha(0.9f);
  EXPECT_TRUE(renderer.Render(*world, backend, false));
  EXPECT_FALSE(renderer.Render(*world, backend, false));
  EXPECT_TRUE(renderer.Render(*world, backend, true));
}

TEST_F(UiFixture, SlicedImagesKeepTheirCorners) {
  // 120 x 120 picture: a red ring 40 pixels wide around a green middle.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect middle{40, 40, 40, 40};
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  auto sprite = std::make_shared<Sprite>(s, "ring");
  GameObject* box = Box("sliced", canvas, {0, 0}, {400, 400}, Color::White());
  Image* image = box->GetComponent<Image>();
  image->SetSprite(sprite);
  image->SetType(ImageType::Sliced);
  // The 40-pixel borders keep their size and the 40-pixel middle grows to 320. Plain stretching by
  // 400/120 would widen the left edge to about 133 units, from -200 to -67, and the probe at -140
  // would read red instead of green.
  image->SetSliceBorder(SpriteBorder{40, 40, 40, 40});
  runner->Render();
  EXPECT_EQ(Channel(Pixel({0, 0}), 16), 255);     // the middle stretched
  EXPECT_EQ(Channel(Pixel({-180, 0}), 24), 255);  // the left edge stays 40 units wide
  EXPECT_EQ(Channel(Pixel({-140, 0}), 16), 255);

  image->SetNativeSize();
  EXPECT_EQ(box->Size(), (Vec2{120, 120}));
}

TEST_F(UiFixture, ScreenshotsAreByteIdenticalAndNotEmpty) {
  Box("a", canvas, {-100, 0}, {300, 300}, {0.2f, 0.6f, 1, 1})->SetLocalRotation(30.0f);
  GameObject* label = GameObject::Create("label", canvas);
  label->SetSize({800, 200});
  Text* text = label->AddComponent<Text>();
  text->SetText("回退<color=yellow> 3 </color>步！ Hello");
  text->SetFontSize(80);
  const std::string first = TestUi::TempPath("ui-a.png"), second = TestUi::TempPath("ui-b.png");
  ASSERT_TRUE(runner->SaveScreenshot(first));
  ASSERT_TRUE(runner->SaveScreenshot(second));
  auto read = [](const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    std::vector<char> bytes(static_cast<std::size_t>(SDL_RWsize(rw)));
    SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    return bytes;
  };
  auto a = read(first), b = read(second);
  std::remove(first.c_str());
  std::remove(second.c_str());
  // Two blank or truncated files could also be equal, so size and a non-empty command list are
  // checked as well.
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(runner->Renderer().List().Commands().empty());
}

TEST_F(UiFixture, BrokenTransformsAndHugeTextsDrawNothingAndSayItOnce) {
  GameObject* nan = Box("nan", canvas, {0, 0}, {100, 100}, {1, 0, 0, 1});
  nan->SetLocalScale({std::nanf(""), 1, 1});
  // 3e9 is beyond the range of a 32-bit int, so converting this position to whole pixels would
  // overflow.
  Box("far", canvas, {3e9f, 0}, {100, 100}, {1, 0, 0, 1});
  GameObject* label = GameObject::Create("huge", canvas);
  label->SetSize({100, 100});
  Text* text = label->AddComponent<Text>();
  // Without wrapping, 60 wide letters at size 1000 form one line tens of thousands of units long.
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  text->SetFontSize(1000);
  text->SetText(std::string(60, 'W'));
  // Must start before the first render to catch the message; two renders then show that it is not
  // repeated per frame.
  Log::Capture capture;
  runner->Render();
  runner->Render();
  EXPECT_EQ(capture.Count("text 'huge'"), 1);
  EXPECT_EQ(Pixel({0, 0}), 0x000000ffu);
  // The far box is outside the picture, so no pixel could reveal it; the empty command list shows
  // it was dropped too.
  EXPECT_TRUE(runner->Renderer().List().Commands().empty());
}

TEST_F(UiFixture, AScalingLabelIsRasterisedSeldomAndExactlyOnceAtRest) {
  GameObject* label = GameObject::Create("pop", canvas);
  label->SetSize({600, 200});
  Text* text = label->AddComponent<Text>();
  text->SetText("+120");
  text->SetFontSize(120);
  runner->Render();
  EXPECT_EQ(text->RasterCount(), 1);
  runner->Render();
  EXPECT_EQ(text->RasterCount(), 1);  // nothing changed
  // A pop-in over 30 frames from scale 0.5 to 1.
  for (int i = 0; i <= 30; ++i) {
    float s = 0.5f + 0.5f * static_cast<float>(i) / 30.0f;
    label->SetLocalScale({s, s, 1});
    runner->Render();
  }
  // Leaves out the raster made before the pop. The 31 scaled frames must cost more than 2, so the
  // text sharpens as it grows, but fewer than 12, so it is not redone per frame.
  const int duringPop = text->RasterCount() - 1;
  EXPECT_GT(duringPop, 2);
  EXPECT_LT(duringPop, 12);
  runner->Render();  // at rest: the exact size once more at most, then never again
  const int atRest = text->RasterCount();
  runner->Render();
  runner->Render();
  EXPECT_EQ(text->RasterCount(), atRest);
  text->SetText("+130");
  runner->Render();
  EXPECT_EQ(text->RasterCount(), atRest + 1);
}

TEST(RenderHeadlessRunner, DrivesTheRealTimeClockItIsGiven) {
  Sys::ManualRealtime clock(50.0);
  {
    World world;
    HeadlessRunner runner(world, clock, 64, 64, false);
    // 60 steps move the clock by one second, from 50 to 51, so a step is 1/60 s.
    runner.Step(60);
    EXPECT_NEAR(clock.Now(), 51.0, 1e-6);
    EXPECT_NEAR(Sys::RealtimeSinceStartup(), 51.0, 1e-6);
  }
  // The runner and world are gone by now; the global real time must still follow this clock.
  clock.Advance(1.0);
  EXPECT_NEAR(Sys::RealtimeSinceStartup(), 52.0, 1e-6);  // still the caller's clock
}

TEST_F(UiFixture, TextSitsWhereItsAlignmentSaysAndWrapsInItsWidth) {
  GameObject* label = GameObject::Create("label", canvas);
  label->SetSize({800, 800});
  Text* text = label->AddComponent<Text>();
  text->SetText("WWW");
  text->SetFontSize(100);
  // Ink per quadrant of the label's rectangle (canvas units around the centre).
  auto inkIn = [&](float x0, float y0) {
    // Samples a 400 x 400 quadrant from its lower left corner every 8 units, 2500 points in all.
    // Ink is judged by the red channel, so the text colour must contain strong red.
    int ink = 0;
    for (float y = y0; y < y0 + 400; y += 8)
      for (float x = x0; x < x0 + 400; x += 8) ink += (Pixel({x, y}) >> 24) > 128;
    return ink;
  };
  struct Case {
    TextAnchor anchor;
    int quadrant;  // 0 upper left, 1 upper right, 2 lower left, 3 lower right
  };
  for (Case c : {Case{TextAnchor::UpperLeft, 0}, Case{TextAnchor::UpperRight, 1}, Case{TextAnchor::LowerLeft, 2},
                 Case{TextAnchor::LowerRight, 3}}) {
    text->SetAlignment(c.anchor);
    runner->Render();
    // The order must match the numbering in Case::quadrant; y0 = 0 is the upper half because y
    // points up.
    int ink[4] = {inkIn(-400, 0), inkIn(0, 0), inkIn(-400, -400), inkIn(0, -400)};
    for (int q = 0; q < 4; ++q) {
      if (q == c.quadrant) EXPECT_GT(ink[q], 5) << static_cast<int>(c.anchor);
      else EXPECT_EQ(ink[q], 0) << static_cast<int>(c.anchor) << " quadrant " << q;
    }
  }
  // Wrapped in a narrow rectangle the words stack; overflowing, they stay on one line.
  label->SetSize({300, 800});
  text->SetAlignment(TextAnchor::UpperLeft);
  text->SetText("WW WW WW");
  runner->Render();
  // The label is the sole thing drawn, so the last command holds its rasterised text, whose height
  // grows with the number of rows.
  const int wrappedRows = static_cast<int>(runner->Renderer().List().Commands().back().sprite->Height());
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  runner->Render();
  const int oneRow = static_cast<int>(runner->Renderer().List().Commands().back().sprite->Height());
  EXPECT_GT(wrappedRows, 2 * oneRow);
}

TEST(RenderNull, DrawsNothingAndCostsNothing) {
  World world;
  // With false as the last argument the runner draws nothing, so both Render and SaveScreenshot
  // report false even though a canvas exists.
  HeadlessRunner runner(world, 100, 100, false);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  EXPECT_FALSE(runner.Render());
  EXPECT_FALSE(runner.SaveScreenshot(TestUi::TempPath("none.png")));
}

}  // namespace
}  // namespace Engine
