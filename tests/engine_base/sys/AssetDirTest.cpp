/*
 * Checks where the asset folder is looked for: given a program directory and a relative installed
 * path, the lookup must prefer the installed folder to an assets folder beside the program. One
 * test grows a temporary tree step by step, so each expectation depends on the folders made before
 * it. The other runs the real lookup from the test program itself.
 */
#include "engine/sys/AssetDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class AssetDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/slidestack-assetdir-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _root = tmpl;
    fs::create_directories(_root / "bin");
  }
  void TearDown() override { fs::remove_all(_root); }

  fs::path _root;
};

TEST_F(AssetDirTest, InstalledLayoutFirstThenBesideTheProgramElseNothing) {
  const fs::path bin = _root / "bin";
  EXPECT_FALSE(Engine::Sys::FindAssetDir(bin, "../share/slidestack")) << "an empty prefix has none";

  fs::create_directories(bin / "assets");
  EXPECT_EQ(Engine::Sys::FindAssetDir(bin, "../share/slidestack"), bin / "assets");

  fs::create_directories(_root / "share" / "slidestack");
  // Paths compare element by element, so bin/../share/slidestack would not equal this.
  EXPECT_EQ(Engine::Sys::FindAssetDir(bin, "../share/slidestack"), _root / "share" / "slidestack")
      << "the installed folder wins, as a normalised path";

  // A link beside the program (what a build tree makes) counts as the folder it points to.
  const fs::path build = _root / "tree" / "build";
  fs::create_directories(build);
  fs::create_directory_symlink(_root / "share" / "slidestack", build / "assets");
  EXPECT_EQ(Engine::Sys::FindAssetDir(build, "../share/slidestack"), build / "assets");
  // A file of that name is not a folder.
  const fs::path odd = _root / "odd";
  fs::create_directories(odd);
  std::ofstream(odd / "assets") << "x";
  EXPECT_FALSE(Engine::Sys::FindAssetDir(odd, "../nowhere"));
}

TEST(AssetDir, TheTestProgramFindsTheBuildTreesLinkToTheSources) {
  ASSERT_TRUE(Engine::Sys::ProgramDir());
  EXPECT_TRUE(fs::exists(Engine::Sys::AssetDir() / "Images3" / "manifest.json")) << Engine::Sys::AssetDir();
}

}  // namespace
