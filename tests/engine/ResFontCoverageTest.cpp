// Every wide (Chinese, full-width) character written in the game's sources and data must be
// in the shipped CJK subset; a missing one would show as an empty box on the phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/res/Resources.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Gathers every gap before failing, so one run lists all the characters to add and not just the
// first.
TEST(ResFontCoverage, EveryWideCharacterOfTheSourcesIsInTheShippedFont) {
  Resources::ResetState();
  FontPtr cjk = Resources::FallbackFont();
  ASSERT_TRUE(cjk);
  const fs::path assets = SLIDESTACK_ASSET_DIR;
  const fs::path sources = assets.parent_path() / "src";
  ASSERT_TRUE(fs::is_directory(sources));

  // The file name is part of each entry, so a character repeated in one file is listed once, while
  // one missing from two files is listed under both. The set also keeps the list sorted.
  std::set<std::string> missing;
  auto scan = [&](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < text.size();) {
      // NextCodepoint moves i past the character it reads, so the first byte's position is kept
      // here to cut the character out for the message.
      std::size_t start = i;
      std::uint32_t cp = NextCodepoint(text, i);
      // U+2E80 is where Unicode's CJK radicals begin, so Latin text and lower symbols are left
      // out. U+FFFD is what NextCodepoint gives for malformed bytes, which no font subset could
      // mend.
      if (cp >= 0x2E80 && cp != 0xFFFD && !cjk->HasGlyph(cp))
        missing.insert(text.substr(start, i - start) + " in " + fs::relative(file, assets.parent_path()).string());
    }
  };
  for (const fs::path& root : {sources, assets}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      // Files are read whole, so wide characters in source comments count as well as those in
      // strings.
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".json")) scan(entry.path());
    }
  }
  std::string list;
  for (const std::string& m : missing) list += "  " + m + "\n";
  EXPECT_TRUE(missing.empty()) << "characters missing from assets/fonts/WenQuanYiMicroHei-Subset.ttf; add them to "
                                  "tools/fonts/cjk-chars.txt and run tools/subset-fonts.sh:\n"
                               << list;
}

}  // namespace
}  // namespace Engine
