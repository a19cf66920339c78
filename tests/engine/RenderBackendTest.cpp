/*
 * Draws quads and triangles with HeadlessBackend, which needs no display, and compares single
 * pixels with colours worked out by hand. The tests go from BeginFrame through draws under
 * changing clips to EndFrame, and only then read the frame. Colours are compared as 0xRRGGBBAA,
 * with y counted down from the top.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/SoftwareBackend.h"

namespace Engine {
namespace {

// Puts the four bytes together one by one, so the result does not depend on the machine's byte
// order. Rows are pitch bytes apart, which can be more than width * 4.
std::uint32_t Pixel(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The corners go round from the top left, with texture coordinates spanning the whole picture.
std::array<RenderVertex, 4> Rect(float x, float y, float w, float h) {
  return {RenderVertex{x, y, 0, 0}, RenderVertex{x + w, y, 1, 0}, RenderVertex{x + w, y + h, 1, 1},
          RenderVertex{x, y + h, 0, 1}};
}

TEST(RenderHeadless, DrawsTintedBlendedAndClippedQuadsWithoutADisplay) {
  HeadlessBackend backend(64, 32);
  ASSERT_NE(backend.Frame(), nullptr);
  backend.BeginFrame(Color::Black());
  backend.DrawQuad(nullptr, Rect(0, 0, 16, 16), Color{1, 0, 0, 1}, BlendMode::Normal);
  // White at half alpha over black gives 255 * 0.5, about 128; the check allows 2 for rounding.
  backend.DrawQuad(nullptr, Rect(16, 0, 16, 16), Color{1, 1, 1, 0.5f}, BlendMode::Normal);
  backend.DrawQuad(nullptr, Rect(32, 0, 16, 16), Color{0, 0, 1, 1}, BlendMode::Normal);
  backend.DrawQuad(nullptr, Rect(32, 0, 16, 16), Color{1, 0, 0, 1}, BlendMode::Additive);
  // The clip spans x 0 to 7 and y 20 to 23, so the 64 wide green quad may show only there.
  backend.SetClip(PixelRect{0, 20, 8, 4});
  backend.DrawQuad(nullptr, Rect(0, 16, 64, 16), Color{0, 1, 0, 1}, BlendMode::Normal);
  backend.SetClip(std::nullopt);
  backend.EndFrame();
  SurfacePtr frame = backend.ReadPixels();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Pixel(frame.get(), 8, 8), 0xff0000ffu);
  std::uint32_t grey = Pixel(frame.get(), 24, 8);
  EXPECT_NEAR(static_cast<int>(grey >> 24), 128, 2);
  EXPECT_EQ(Pixel(frame.get(), 40, 8), 0xff00ffffu);  // blue + red added
  EXPECT_EQ(Pixel(frame.get(), 4, 22), 0x00ff00ffu);  // inside the clip
  EXPECT_EQ(Pixel(frame.get(), 4, 18), 0x000000ffu);  // above it
  EXPECT_EQ(Pixel(frame.get(), 20, 22), 0x000000ffu); // right of it
}

TEST(RenderHeadless, EmptyClipHidesEverythingAndBadIndicesAreDropped) {
  HeadlessBackend backend(8, 8);
  backend.BeginFrame(Color::Black());
  // A clip without area hides all drawing, unlike nullopt, which lifts the clip.
  backend.SetClip(PixelRect{2, 2, 0, 0});
  backend.DrawQuad(nullptr, Rect(0, 0, 8, 8), Color::White(), BlendMode::Normal);
  backend.SetClip(std::nullopt);
  std::array<RenderVertex, 3> tri{RenderVertex{0, 0}, RenderVertex{8, 0}, RenderVertex{0, 8}};
  // There are three vertices, so 7 spoils the first triangle and -1 the second. Neither these nor
  // the hidden quad may count as a draw call.
  std::array<int, 6> indices{0, 1, 7, -1, 1, 2};
  backend.DrawTriangles(nullptr, tri, indices, Color::White(), BlendMode::Normal);
  backend.EndFrame();
  EXPECT_EQ(backend.PixelRgba(1, 1), 0x000000ffu);
  EXPECT_EQ(backend.DrawCallsThisFrame(), 0);
}

TEST(RenderHeadless, ScaledPicturesShowTheirTexelsAndARefusedSizeFallsBack) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  auto* p = static_cast<std::uint8_t*>(s->pixels);
  // One red and one blue texel; drawn 4 pixels wide, each covers two columns.
  const std::uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::copy(px, px + 8, p);
  auto sprite = std::make_shared<Sprite>(s, "two");
  HeadlessBackend backend(4, 2);
  backend.BeginFrame(Color::Black());
  backend.DrawQuad(sprite, Rect(0, 0, 4, 2), Color::White(), BlendMode::Normal);
  backend.EndFrame();
  EXPECT_EQ(backend.PixelRgba(0, 0), 0xff0000ffu);
  EXPECT_EQ(backend.PixelRgba(3, 1), 0x0000ffffu);

  // Clipped to its right half, the quad keeps showing the right half of the picture.
  backend.BeginFrame(Color::Black());
  backend.SetClip(PixelRect{2, 0, 2, 2});
  backend.DrawQuad(sprite, Rect(0, 0, 4, 2), Color::White(), BlendMode::Normal);
  backend.EndFrame();
  EXPECT_EQ(backend.PixelRgba(1, 0), 0x000000ffu);
  EXPECT_EQ(backend.PixelRgba(3, 0), 0x0000ffffu);

  // The negative width is refused and the default width is used instead.
  HeadlessBackend refused(-1, 5);
  EXPECT_EQ(refused.Width(), 1080);
}

}  // namespace
}  // namespace Engine
