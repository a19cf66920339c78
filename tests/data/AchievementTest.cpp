/*
 * Checks how achievement tables are loaded from JSON resources and how a count is turned into a
 * percentage. The first test reads the shipped tables, while the lookup test writes small tables
 * to a temporary folder and points JsonResource there before it loads. Log lines are captured
 * before loading, so refused tables can be counted as well as seen through the lookups.
 */
#include "data/Achievement.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "util/JsonParse.h"

using Models::Achievement;
using Models::JsonResource;

namespace {

class AchievementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Achievement::ResetState();
    JsonResource::ResetState();
  }
  void TearDown() override {
    Achievement::ResetState();
    JsonResource::ResetState();
    // The path stays empty in tests that do not call UseAssets, and then there is no folder to
    // remove.
    if (!_dir.empty()) std::filesystem::remove_all(_dir);
  }
  // A temporary asset folder holding the given data resources.
  void UseAssets(std::initializer_list<std::pair<const char*, const char*>> files) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/slidestack-assets-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    std::filesystem::create_directories(_dir / "data");
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before a load reads it.
    for (auto [name, text] : files) std::ofstream(_dir / "data" / (std::string(name) + ".json")) << text;
    JsonResource::SetAssetDir(_dir);
  }
  std::filesystem::path _dir;
};

TEST_F(AchievementTest, ShippedTablesLoadWithIncreasingThresholdsAndPercentages) {
  Engine::Log::Capture capture;
  EXPECT_TRUE(Achievement::LoadData());
  EXPECT_TRUE(capture.Lines().empty());
  const auto& s = Achievement::GetState();
  ASSERT_TRUE(s._removeNumberConfig && s._iceNumberConfig && s._comboNumberConfig && s._stepScoreConfig &&
              s._skillMovesConfig && s._dieToLifeConfig);
  // The member pointer picks the threshold, so one check serves five row types. Thresholds must
  // rise strictly, but neighbouring rows may share a percent.
  auto check = [](const auto& table, auto threshold) {
    ASSERT_GE(table.data.size(), 5u);
    for (std::size_t i = 1; i < table.data.size(); ++i) {
      EXPECT_LT(table.data[i - 1].*threshold, table.data[i].*threshold);
      EXPECT_LE(table.data[i - 1].percent, table.data[i].percent);
    }
  };
  check(*s._removeNumberConfig, &Models::AchievementRemoveNumberItem::remove_num);
  check(*s._iceNumberConfig, &Models::AchievementIceNumberItem::ice_num);
  check(*s._comboNumberConfig, &Models::AchievementComboNumberItem::combo_num);
  check(*s._stepScoreConfig, &Models::AchievementStepScoreItem::step_score_num);
  check(*s._skillMovesConfig, &Models::AchievementSkillMovesItem::skill_num);
  EXPECT_GT(Achievement::GetPercentByRemoveNumber(40), 0);
}

TEST_F(AchievementTest, LookupsTakeTheLastRowAtOrBelowTheCount) {
  UseAssets({{"data_achievement_removeNumber",
              R"({"data":[{"remove_num":0,"percent":10},{"remove_num":5,"percent":40},{"remove_num":20,"percent":90}]})"},
             {"data_achievement_iceNumber", R"({"data":[]})"},
             {"data_achievement_comboNumber", R"({"data":[{"combo_num":3,"percent":101}]})"},
             {"data_achievement_stepScore", R"({"data":[{"step_score_num":"3","percent":1}]})"},
             {"data_achievement_dw", "{}"}});
  Engine::Log::Capture capture;
  Achievement::LoadData();
  // With thresholds 0, 5 and 20, a count of 4 still belongs to the first row, 5 reaches the second
  // and 100 stays on the last. A count below the first threshold gives 0.
  EXPECT_EQ(Achievement::GetPercentByRemoveNumber(4), 10);
  EXPECT_EQ(Achievement::GetPercentByRemoveNumber(5), 40);
  EXPECT_EQ(Achievement::GetPercentByRemoveNumber(100), 90);
  EXPECT_EQ(Achievement::GetPercentByRemoveNumber(-1), 0);
  EXPECT_EQ(Achievement::GetPercentByIceNumber(50), 0);          // no rows
  EXPECT_EQ(Achievement::GetPercentByComboNumber(50), 0);        // percent out of range: refused
  EXPECT_EQ(Achievement::GetPercentByStepScore(50), 0);          // threshold not an int: refused
  EXPECT_EQ(Achievement::GetPercentBySkillMovesNumber(50), 0);   // missing resource
  EXPECT_EQ(capture.Lines().size(), 3u);                         // one line per bad or missing table
}

TEST_F(AchievementTest, ResourceNamesStayInsideTheAssetFolder) {
  Engine::Log::Capture capture;
  EXPECT_FALSE(JsonResource::Load("../etc/passwd"));
  EXPECT_FALSE(JsonResource::Load("/etc/passwd"));
  // The message matters because a file that does not exist could also give an empty result; it
  // shows that the name itself was refused.
  EXPECT_EQ(capture.Count("not a relative resource path"), 2);
}

}  // namespace
