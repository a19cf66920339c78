#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/res/PictureWorker.h"
#include "engine/res/Resources.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class ResResources : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::ResetState();
    root = fs::temp_directory_path() / ("slidestack-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Images");
    Resources::SetRoot(root.string());
  }
  void TearDown() override {
    Resources::ResetState();
    fs::remove_all(root);
  }
  void WritePng(const std::string& name, int w, int h, Uint32 rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
    ASSERT_EQ(IMG_SavePNG(s, (root / (name + ".png")).c_str()), 0);
    SDL_FreeSurface(s);
  }
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
  fs::path root;
};

TEST_F(ResResources, MissingResourceLogsOncePerPathAndIsAbsent) {
  Log::Capture capture;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Resources::LoadSprite("Images/nothing"), nullptr);
    EXPECT_FALSE(Resources::LoadText("nothing"));
    EXPECT_EQ(Resources::LoadFont("fonts/nothing"), nullptr);
  }
  EXPECT_EQ(capture.Count("Images/nothing"), 1);
  EXPECT_EQ(capture.Count("'nothing'"), 1);
  EXPECT_EQ(capture.Count("fonts/nothing"), 1);
  // Paths that leave the asset folder are refused, also once.
  EXPECT_EQ(Resources::LoadSprite("../etc/passwd"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("/etc/passwd"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("../etc/passwd"), nullptr);
  EXPECT_EQ(capture.Count("../etc/passwd"), 1);
}

TEST_F(ResResources, PngAndSvgLoadAtTheSizeAskedForAndAreShared) {
  WritePng("Images/red", 8, 4, 0xff0000ff);
  WriteFile("Images/disc.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
            "<rect width='20' height='10' fill='#00ff00'/></svg>");

  SpritePtr red = Resources::LoadSprite("Images/red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->Width(), 8);
  EXPECT_EQ(red->Height(), 4);
  EXPECT_EQ(red->PixelRgba(3, 2), 0xff0000ffu);
  EXPECT_EQ(Resources::LoadSprite("Images/red"), red);  // one shared handle

  SpritePtr bigRed = Resources::LoadSprite("Images/red", 16, 0);
  ASSERT_TRUE(bigRed);
  EXPECT_EQ(bigRed->Width(), 16);
  EXPECT_EQ(bigRed->Height(), 8);  // aspect kept

  SpritePtr svg = Resources::LoadSprite("Images/disc");
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg->Width(), 20);
  EXPECT_EQ(svg->Height(), 10);
  SpritePtr svgBig = Resources::LoadSprite("Images/disc", 200, 100);
  ASSERT_TRUE(svgBig);
  EXPECT_EQ(svgBig->Width(), 200);
  EXPECT_EQ(svgBig->Height(), 100);
  EXPECT_EQ(svgBig->PixelRgba(100, 50), 0x00ff00ffu);  // rasterised, not an empty canvas
}

// A picture released while something still shows it stays the same picture; once nobody does,
// the next load decodes it again (a new sprite), and other paths are not touched.
TEST_F(ResResources, ReleaseDropsOnePathOnceNobodyHoldsIt) {
  WritePng("Images/red", 8, 4, 0xff0000ffu);
  WritePng("Images/redder", 8, 4, 0xff0000ffu);
  SpritePtr held = Resources::LoadSprite("Images/red");
  SpritePtr other = Resources::LoadSprite("Images/redder");
  const std::uint64_t otherId = other->Id();
  other.reset();
  Resources::Release("Images/red");
  EXPECT_EQ(Resources::LoadSprite("Images/red"), held);
  const std::uint64_t heldId = held->Id();
  held.reset();
  Resources::Release("Images/red");
  EXPECT_NE(Resources::LoadSprite("Images/red")->Id(), heldId);
  EXPECT_EQ(Resources::LoadSprite("Images/redder")->Id(), otherId);
}

TEST_F(ResResources, BrokenFilesAreLoggedAndAbsent) {
  WriteFile("Images/broken.png", "not a png");
  WriteFile("fonts-broken.ttf", "not a font");
  Log::Capture capture;
  EXPECT_EQ(Resources::LoadSprite("Images/broken"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("Images/broken"), nullptr);
  EXPECT_EQ(capture.Count("Images/broken"), 1);
  EXPECT_EQ(Resources::LoadFont("fonts-broken"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("Images/red", -1, 5), nullptr);
}

TEST_F(ResResources, TextMaterialsAndFindFile) {
  WriteFile("table.json", "[1,2,3]");
  WriteFile("glow.mat", R"({"blend": "additive", "color": "#FF000080"})");
  WriteFile("odd.mat", R"({"blend": 3, "grey": "yes"})");
  WriteFile("notjson.mat", "{");
  EXPECT_EQ(Resources::LoadText("table"), "[1,2,3]");
  auto found = Resources::FindFile("table", {".txt", ".json"});
  ASSERT_TRUE(found);
  EXPECT_EQ(fs::path(*found), root / "table.json");

  MaterialPtr glow = Resources::LoadMaterial("glow");
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->blend, BlendMode::Additive);
  EXPECT_EQ(glow->color, Color::FromBytes(255, 0, 0, 128));
  Log::Capture capture;
  MaterialPtr odd = Resources::LoadMaterial("odd");
  ASSERT_TRUE(odd);  // bad members keep defaults
  EXPECT_EQ(odd->blend, BlendMode::Normal);
  EXPECT_FALSE(odd->grey);
  EXPECT_EQ(capture.Count("material 'odd'"), 2);
  EXPECT_EQ(Resources::LoadMaterial("notjson"), nullptr);
}

TEST(ResShippedAssets, FontsOfTheGameAreThere) {
  Resources::ResetState();
  FontPtr latin = Resources::DefaultFont();
  FontPtr cjk = Resources::FallbackFont();
  ASSERT_TRUE(latin);
  ASSERT_TRUE(cjk);
  EXPECT_TRUE(latin->HasGlyph('A'));
  EXPECT_FALSE(latin->HasGlyph(U'回'));
  for (char32_t c : std::u32string(U"回退步！恭喜获得")) EXPECT_TRUE(cjk->HasGlyph(c)) << static_cast<int>(c);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Pictures made for the screen's density keep their size in units; made ahead on worker
// threads they cost the main thread nothing when first asked for; a new density makes the
// sprites already handed out again, in place.
TEST_F(ResResources, PicturesFollowThePixelDensityAndCanBeMadeAhead) {
  WriteFile("Images/bar.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
            "<rect width='40' height='20' fill='#ff0000'/></svg>");
  WritePng("Images/dot", 8, 8, 0x00ff00ff);
  Resources::SetPixelDensity(0.5f);
  const std::vector<std::string> paths{"Images/bar", "Images/dot", "Images/missing"};
  Log::Capture capture;
  Resources::PrepareSprites(paths);
  Resources::WaitForPreparedWork();
  const std::int64_t loads = Resources::MainThreadLoads();
  SpritePtr bar = Resources::LoadSprite("Images/bar");
  SpritePtr dot = Resources::LoadSprite("Images/dot");
  EXPECT_EQ(Resources::MainThreadLoads(), loads) << "made ahead: nothing read or decoded now";
  ASSERT_TRUE(bar && dot);
  EXPECT_EQ(bar->Width(), 40);
  EXPECT_EQ(bar->Height(), 20);
  EXPECT_EQ(bar->PixelWidth(), 20);
  EXPECT_EQ(bar->PixelHeight(), 10);
  EXPECT_EQ(dot->Width(), 8);
  EXPECT_EQ(dot->PixelWidth(), 4);
  EXPECT_EQ(dot->PixelRgba(2, 2), 0x00ff00ffu);
  EXPECT_EQ(capture.Count("Images/missing"), 1) << "a missing one is said once, as when loaded";

  // A new density: the same handles, the same units, new pixels (and ids) once made.
  const std::uint64_t oldId = bar->Id();
  Resources::SetPixelDensity(2.0f);
  EXPECT_EQ(bar->PixelWidth(), 20) << "the old pixels until the new ones are ready";
  Resources::WaitForPreparedWork();
  EXPECT_EQ(Resources::LoadSprite("Images/bar"), bar);
  EXPECT_EQ(bar->Width(), 40);
  EXPECT_EQ(bar->PixelWidth(), 80);
  EXPECT_EQ(bar->PixelHeight(), 40);
  EXPECT_NE(bar->Id(), oldId);
  EXPECT_EQ(bar->PixelRgba(79, 39), 0xff0000ffu);
  EXPECT_EQ(dot->PixelWidth(), 16);

  // One asked for while it is still being made is waited for, not made twice.
  WriteFile("Images/late.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>");
  const std::vector<std::string> late{"Images/late"};
  Resources::PrepareSprites(late);
  SpritePtr lateSprite = Resources::LoadSprite("Images/late");
  ASSERT_TRUE(lateSprite);
  EXPECT_EQ(lateSprite->PixelWidth(), 20);
  Resources::WaitForPreparedWork();
  EXPECT_EQ(Resources::LoadSprite("Images/late"), lateSprite);

  EXPECT_FALSE(Resources::Preparing());
  Resources::SetPixelDensity(0.0f);  // refused, logged
  EXPECT_EQ(Resources::PixelDensity(), 2.0f);
}

// A worker that gets no time (below normal priority on a busy machine) must not hold the main
// thread: a wait with a limit comes back without the picture, which is still being made, and
// a wait without one takes it once the worker goes on. A named pipe nobody has opened for
// writing stands for the worker that cannot run (its read blocks until a writer comes).
TEST_F(ResResources, AWaitForAPictureAWorkerIsStuckOnEndsAtItsLimit) {
  const fs::path pipe = root / "Images/stuck.svg";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  PictureWorker worker(1);
  worker.Submit(PictureRequest{"stuck", pipe.string(), 0, 0, 1.0f, 0});
  EXPECT_FALSE(worker.Wait("stuck", std::chrono::milliseconds(30)));
  EXPECT_TRUE(worker.Holds("stuck")) << "still being made";
  std::ofstream(pipe).close();  // the worker goes on (and finds nothing to decode)
  const auto result = worker.Wait("stuck");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->picture.pixels, nullptr);
  EXPECT_FALSE(worker.Holds("stuck"));
}

}  // namespace
}  // namespace Engine
