/*
 * Checks the Chinese and English text tables and the calls that look up, fill in and switch
 * between them. Two tests walk the tables by the names Texts::Names returns, so a newly added text
 * is covered without a change here; the others pin single texts, language names and the change
 * listeners. The current language is static state in Texts, so tests set it before reading and the
 * fixture resets it around each one.
 */
#include "util/Texts.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/log/Log.h"

using Other::Language;
using Other::Texts;

namespace {

class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override { Texts::ResetState(); }
  void TearDown() override { Texts::ResetState(); }
};

// What a translation must keep: its placeholders and its colour tags, in number.
std::multiset<std::string> Markup(const std::string& text) {
  // A multiset ignores order but keeps repeats: a translation may move {0} behind {1}, yet using
  // {0} twice against once is a mismatch.
  std::multiset<std::string> found;
  static const std::regex markup(R"(\{[0-9]\}|</?color[^>]*>)");
  // Opening tags are cut down to "<color>", so the two languages may differ in colour but not in
  // the number of tags. Placeholders keep their digit.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), markup); it != std::sregex_iterator(); ++it)
    found.insert(it->str().starts_with("<color") ? std::string("<color>") : it->str());
  return found;
}

TEST_F(TextsTest, BothTablesNameTheSameTextsWithTheSamePlaceholdersAndTags) {
  const std::vector<std::string> zh = Texts::Names(Language::Chinese);
  const std::vector<std::string> en = Texts::Names(Language::English);
  // Two empty tables would compare equal and leave the loop nothing to check.
  ASSERT_FALSE(zh.empty());
  EXPECT_EQ(zh, en) << "every text needs a Chinese and an English version";
  for (const std::string& name : zh) {
    Texts::SetLanguage(Language::Chinese);
    const std::string chinese = Texts::Get(name);
    Texts::SetLanguage(Language::English);
    const std::string english = Texts::Get(name);
    EXPECT_FALSE(english.empty()) << name;
    EXPECT_EQ(Markup(chinese), Markup(english)) << name;
  }
}

// The wrapper breaks at spaces, so a bracket padded on its inner side (often by the spaces
// around a coloured number) can be left alone at the end or the start of a line: "(" / "10 in all)!".
TEST_F(TextsTest, NoBracketIsPaddedOnItsInnerSide) {
  static const std::regex tags(R"(</?color[^>]*>)");
  static const std::regex padded(R"(\(\s|\s\)|（\s|\s）)");
  for (Language language : {Language::Chinese, Language::English}) {
    Texts::SetLanguage(language);
    for (const std::string& name : Texts::Names(language)) {
      // Tags go first because one can stand between bracket and space: "(<color=yellow> 10"
      // matches only once it has become "( 10".
      const std::string plain = std::regex_replace(Texts::Get(name), tags, "");
      EXPECT_FALSE(std::regex_search(plain, padded)) << Texts::Code(language) << " " << name << ": " << plain;
    }
  }
}

TEST_F(TextsTest, TheGamesOwnTextsStandAsTheyAreAndFillTheirPlaceholders) {
  EXPECT_EQ(Texts::Current(), Language::Chinese);
  EXPECT_EQ(Texts::Format("secondChance.tips", {"3"}), "回退<color=yellow> 3 </color>步！");
  EXPECT_EQ(Texts::Format("secondChance.tipsVideo", {"7", "10"}),
            "看视频可额外回退<color=yellow> 7 </color>步（总共回退<color=yellow> 10 </color>步）！");
  Texts::SetLanguage(Language::English);
  EXPECT_EQ(Texts::Get("secondChance.undo"), "Go back");
}

TEST_F(TextsTest, AMissingNameShowsItselfAndIsReportedOnce) {
  Engine::Log::Capture log;
  EXPECT_EQ(Texts::Get("no.such.text"), "no.such.text");
  EXPECT_EQ(Texts::Get("no.such.text"), "no.such.text");
  EXPECT_EQ(log.Count("no.such.text"), 1);
}

TEST_F(TextsTest, LanguageNamesAndChangeListeners) {
  EXPECT_EQ(Texts::Parse("zh"), Language::Chinese);
  EXPECT_EQ(Texts::Parse("en"), Language::English);
  EXPECT_EQ(Texts::Parse("fr"), std::nullopt);
  for (const char* chinese : {"ChineseSimplified", "ChineseTraditional", "Chinese"})
    EXPECT_EQ(Texts::FromSystemLanguage(chinese), Language::Chinese) << chinese;
  for (const char* other : {"English", "German", "Unknown", ""})
    EXPECT_EQ(Texts::FromSystemLanguage(other), Language::English) << other;

  std::vector<Language> heard;
  const int token = Texts::AddChanged([&](Language l) { heard.push_back(l); });
  // Counting from Chinese after the reset, only this call is heard: the next one changes nothing,
  // and the last comes after the listener is removed.
  Texts::SetLanguage(Language::English);
  Texts::SetLanguage(Language::English);
  Texts::RemoveChanged(token);
  Texts::SetLanguage(Language::Chinese);
  EXPECT_EQ(heard, std::vector<Language>{Language::English});
}

}  // namespace
