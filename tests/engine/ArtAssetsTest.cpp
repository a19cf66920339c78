// The shipped art: every sprite the manifest lists decodes through the engine's loader at
// the size the game lays it out at, and draws something; no SVG sits in the art folder
// without an entry (a renamed file or a typo in a path shows here, not as a blank block).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/res/Resources.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string path;
  int width = 0;
  int height = 0;
  std::vector<int> border;  // [left, bottom, right, top] for sliced sprites, else empty
};

class ArtAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::ResetState();
    Resources::SetRoot(SLIDESTACK_ASSET_DIR);
    auto text = Resources::LoadText("Images3/manifest");
    ASSERT_TRUE(text) << "assets/Images3/manifest.json is missing";
    auto json = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(json.is_object() && json.contains("sprites") && json["sprites"].is_array());
    for (const auto& e : json["sprites"]) {
      ASSERT_TRUE(e.is_object() && e.contains("path") && e["path"].is_string() && e.contains("width") &&
                  e["width"].is_number_integer() && e.contains("height") && e["height"].is_number_integer())
          << e.dump();
      Entry entry{e["path"].get<std::string>(), e["width"].get<int>(), e["height"].get<int>(), {}};
      if (e.contains("border")) {
        ASSERT_TRUE(e["border"].is_array() && e["border"].size() == 4) << e.dump();
        for (const auto& b : e["border"]) {
          ASSERT_TRUE(b.is_number_integer()) << e.dump();
          entry.border.push_back(b.get<int>());
        }
      }
      entries.push_back(std::move(entry));
    }
  }
  void TearDown() override { Resources::ResetState(); }

  std::vector<Entry> entries;
};

TEST_F(ArtAssets, EverySpriteDecodesAtItsSizeWithOpaquePixels) {
  ASSERT_GT(entries.size(), 100u);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.path);
    SpritePtr sprite = Resources::LoadSprite(e.path);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), e.width);
    EXPECT_EQ(sprite->Height(), e.height);
    // Sampled on a grid: a file that parses but draws nothing (a gradient with a bad id, a
    // shape outside the view box) has no strong pixel anywhere.
    int strong = 0;
    const int step = std::max(1, std::min(sprite->Width(), sprite->Height()) / 64);
    for (int y = 0; y < sprite->Height(); y += step) {
      for (int x = 0; x < sprite->Width(); x += step) {
        if ((sprite->PixelRgba(x, y) & 0xffu) >= 128) ++strong;
      }
    }
    EXPECT_GT(strong, 0);
    // A slice border must leave a middle to stretch, or the sliced drawing folds over.
    if (!e.border.empty()) {
      for (int b : e.border) EXPECT_GE(b, 0);
      EXPECT_LT(e.border[0] + e.border[2], e.width);
      EXPECT_LT(e.border[1] + e.border[3], e.height);
    }
  }
}

TEST_F(ArtAssets, ManifestAndArtFolderAgree) {
  std::set<std::string> listed;
  for (const Entry& e : entries) {
    EXPECT_TRUE(listed.insert(e.path).second) << "listed twice: " << e.path;
    EXPECT_TRUE(fs::is_regular_file(fs::path(Resources::Root()) / (e.path + ".svg"))) << e.path;
  }
  const fs::path root(Resources::Root());
  for (const auto& file : fs::recursive_directory_iterator(root / "Images3")) {
    if (file.path().extension() != ".svg") continue;
    std::string path = fs::relative(file.path(), root).replace_extension().generic_string();
    EXPECT_TRUE(listed.count(path)) << "not in the manifest: " << path;
  }
}

// Only what SDL2_image's SVG decoder (nanosvg) draws the same on every decode: gradient stops
// in ascending order (it leaves the colours between descending ones unset) and no
// stroke-dasharray (its dashes come out different each time: stripes of garbage at small
// sizes). tools/gen-art.py writes dashes as paths.
TEST_F(ArtAssets, EverySvgKeepsToWhatTheDecoderDrawsReliably) {
  const std::regex gradient(R"re(<(linear|radial)Gradient[^>]*>([\s\S]*?)</(linear|radial)Gradient>)re");
  const std::regex offset(R"re(offset="([0-9.]+)(%?)")re");
  int checked = 0;
  for (const auto& file : fs::recursive_directory_iterator(fs::path(Resources::Root()))) {
    if (file.path().extension() != ".svg") continue;
    ++checked;
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("stroke-dasharray"), std::string::npos) << file.path();
    for (std::sregex_iterator g(text.begin(), text.end(), gradient), end; g != end; ++g) {
      const std::string stops = (*g)[2];
      double last = -1.0;
      for (std::sregex_iterator o(stops.begin(), stops.end(), offset); o != end; ++o) {
        const double v = std::stod((*o)[1]) / ((*o)[2] == "%" ? 100.0 : 1.0);
        EXPECT_GE(v, last) << "a gradient stop below the one before it in " << file.path();
        last = v;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// Pictures made ahead on the worker threads, side by side, are the pictures made one by one on
// the main thread: the decoder keeps no state between calls and every file decodes the same.
TEST_F(ArtAssets, PicturesMadeAheadMatchPicturesMadeOneByOne) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < entries.size(); i += 9) paths.push_back(entries[i].path);
  Resources::SetPixelDensity(0.5f);
  std::vector<std::vector<std::uint32_t>> alone;
  for (const std::string& path : paths) {
    SpritePtr s = Resources::LoadSprite(path);
    ASSERT_TRUE(s) << path;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < s->PixelHeight(); ++y)
      for (int x = 0; x < s->PixelWidth(); ++x) pixels.push_back(s->PixelRgba(x, y));
    alone.push_back(std::move(pixels));
  }
  Resources::ResetState();
  Resources::SetRoot(SLIDESTACK_ASSET_DIR);
  Resources::SetPixelDensity(0.5f);
  Resources::PrepareSprites(paths);
  Resources::WaitForPreparedWork();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SpritePtr s = Resources::LoadSprite(paths[i]);
    ASSERT_TRUE(s) << paths[i];
    std::size_t k = 0, differing = 0;
    for (int y = 0; y < s->PixelHeight(); ++y)
      for (int x = 0; x < s->PixelWidth(); ++x) differing += s->PixelRgba(x, y) != alone[i][k++];
    EXPECT_EQ(differing, 0u) << paths[i];
  }
}

// The names the effects build at run time from a prefix and a number must all exist.
TEST_F(ArtAssets, NumberedSeriesTheEffectsLoadAreComplete) {
  std::set<std::string> listed;
  for (const Entry& e : entries) listed.insert(e.path);
  auto expect = [&](const std::string& path) { EXPECT_TRUE(listed.count(path)) << path; };
  for (int d = 0; d <= 9; ++d) {
    expect("Images3/Eff/ComboScore/combo_number_" + std::to_string(d));
    expect("Images3/Eff/ComboScore/" + std::to_string(d) + "_1");
    expect("Images3/Eff/LevelUp/" + std::to_string(d));
  }
  expect("Images3/Eff/ComboScore/x_1");
  for (int n = 1; n <= 4; ++n) {
    const std::string s = std::to_string(n);
    for (int c = 1; c <= 5; ++c) expect("Images3/Block/block_" + std::to_string(c) + "_" + s);
    expect("Images3/Eff/BlockSpecial/block_bronze_" + s);
    expect("Images3/Eff/BlockSpecial/block_gold_" + s);
    expect("Images3/Eff/BlockSpecial/block_stone_" + s);
    expect("Images3/Eff/BlockSpecial/block_rainbow_" + s);
    expect("Images3/Eff/BlockIce/ice_" + s);
  }
  for (const char* name : {"Ice_K", "Ice_K2", "Ice_K3", "Ice_ster"}) expect(std::string("Images3/Eff/ParticleImg/") + name);
}

}  // namespace
}  // namespace Engine
