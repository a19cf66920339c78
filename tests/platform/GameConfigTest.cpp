// The remote configuration: members present, absent, null, not numeric, out of range, and
// texts that are not an object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "board/Constant.h"
#include "board/ConstantSettings.h"
#include "engine/log/Log.h"
#include "platform/utils/GameConfig.h"

namespace {

using MyApp::Utils::GameConfig;

// One snapshot of the five settings, so a case can state its full expected state as a single brace
// list. The order here has to match the list that Read returns and the expected lists in the
// table.
struct Values {
  bool bonus;
  int pack;
  bool banner;
  bool noAds;
  bool showAd;
};

class RemoteConfig : public PlatformTest::ControllerFixture {
 protected:
  // Returns the component without stepping a frame, so a test can call OnGetConfig directly before
  // any scheduled work has run. The world owns the component.
  GameConfig& Make() {
    auto* config = world->CreateObject("GameConfig")->AddComponent<GameConfig>();
    return *config;
  }
  static Values Read(const GameConfig& c) { return {c.BONUS, c.PACK, c.BANNER, c.No_Ads, c.Show_Ad}; }
};

TEST_F(RemoteConfig, MembersAreAppliedOneByOne) {
  struct Case {
    const char* text;
    Values expected;
    int logLines;
  };
  // Each case starts from bonus on, pack 70, banner on, no ads and show ad off.
  const std::string deep = "{\"pack\":1,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Numbers truncate toward zero (1.9 gives 1, -3.7 gives -3), numeric text is read as its number,
  // and null counts as absent. A value with no number in it gives 0 and a log line, while one
  // beyond the int range is clamped to the nearer limit and logged too. The count is per text:
  // pack and bonus both being bad still gives one line. The deep entry points into the string
  // above, which must outlive the loop.
  const std::vector<Case> cases = {
      {R"({"pack":50})", {true, 50, true, false, false}, 0},
      {R"({"banner":0})", {true, 70, false, false, false}, 0},
      {R"({"bonus":0,"no_ads":2,"show_ad":1.9})", {false, 70, true, true, true}, 0},
      {R"({"pack":-3.7})", {true, -3, true, false, false}, 0},
      {R"({"pack":"45"})", {true, 45, true, false, false}, 0},
      {R"({"pack":null,"banner":null})", {true, 70, true, false, false}, 0},
      {R"({"other":1})", {true, 70, true, false, false}, 0},
      {R"({"pack":"many","banner":true})", {true, 0, false, false, false}, 1},
      {R"({"pack":[1],"bonus":{}})", {false, 0, true, false, false}, 1},
      {R"({"pack":1e300})", {true, 2147483647, true, false, false}, 1},
      {R"({"pack":-99999999999})", {true, -2147483648, true, false, false}, 1},
      {R"({"pack":18446744073709551615})", {true, 2147483647, true, false, false}, 1},
      {"", {true, 70, true, false, false}, 0},
      {"not json", {true, 70, true, false, false}, 1},
      {"[1,2]", {true, 70, true, false, false}, 1},
      {"42", {true, 70, true, false, false}, 1},
      {deep.c_str(), {true, 70, true, false, false}, 1},
  };
  GameConfig& c = Make();
  for (const Case& k : cases) {
    // One component serves all the cases and an absent member keeps its current value, so without
    // this reset a case would inherit the results of the one before.
    c.BONUS = true;
    c.PACK = 70;
    c.BANNER = true;
    c.No_Ads = false;
    c.Show_Ad = false;
    Engine::Log::Capture log;
    c.OnGetConfig(k.text);
    const Values v = Read(c);
    EXPECT_EQ(v.bonus, k.expected.bonus) << k.text;
    EXPECT_EQ(v.pack, k.expected.pack) << k.text;
    EXPECT_EQ(v.banner, k.expected.banner) << k.text;
    EXPECT_EQ(v.noAds, k.expected.noAds) << k.text;
    EXPECT_EQ(v.showAd, k.expected.showAd) << k.text;
    EXPECT_EQ(log.Count("GameConfig"), k.logLines) << k.text;
  }
}

TEST_F(RemoteConfig, DefaultsThenTheSdkConfigurationAfterATenthOfAGameSecond) {
  // The client's configuration has to be in place before the controller and the component start
  // running.
  client->config = R"({"pack":12,"bonus":1})";
  MakeController();
  GameConfig& c = Make();
  EXPECT_EQ(GameConfig::Instance.Get(), &c);
  EXPECT_EQ(c.PACK, 70);
  EXPECT_FALSE(c.BONUS);
  // At 0.05 s the defaults still hold; the next run brings the total to 0.15 s, past the tenth of
  // a second.
  world->RunFor(0.05);
  EXPECT_EQ(c.PACK, 70);
  world->RunFor(0.1);
  EXPECT_EQ(c.PACK, 12);
  EXPECT_TRUE(c.BONUS);
}

// The game's switches by their constant names, applied at the next scene start; other
// constants are not the remote configuration's to set.
TEST_F(RemoteConfig, GameSwitchesByTheirConstantNames) {
  using Models::Constant;
  using Models::ConstantSettings;
  // The switches are static, so they are reset before the test and again after it to keep values
  // from leaking between tests.
  Constant::ResetState();
  ConstantSettings::ResetState();
  GameConfig& c = Make();
  c.OnGetConfig(R"({"B421Switch":1,"AchievementSwitch":true,"SpecialGoldCountDownSwitch":"0",)"
                R"("B43221Switch":null,"SpecialGoldAdClear":0.5,"IceBlockSwitch":0})");
  EXPECT_FALSE(Constant::B421Switch) << "not before the scene starts";
  // OnGetConfig merely stores the switches; this call moves them into Constant.
  ConstantSettings::ApplyRemote();
  EXPECT_TRUE(Constant::B421Switch);
  EXPECT_TRUE(Constant::AchievementSwitch);
  EXPECT_FALSE(Constant::SpecialGoldCountDownSwitch);
  EXPECT_FALSE(Constant::B43221Switch);
  EXPECT_FALSE(Constant::SpecialGoldAdClear) << "0.5 truncates to 0";
  // Sent as 0 yet still true, because this constant is not among those the remote text may set.
  EXPECT_TRUE(Constant::IceBlockSwitch);
  Constant::ResetState();
  ConstantSettings::ResetState();
}

}  // namespace
