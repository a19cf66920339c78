/*
 * Exercises the player's profile rules from two sides: what Player answers from memory, and what
 * ends up under the string keys of ManagerLocalData. Each test runs on StoreFixture's fresh store
 * with the static state of Player and Constant reset too, so nothing carries over between tests.
 * To imitate a new start of the app, a test seeds the stored keys, calls ResetState to drop what
 * is in memory, then InitData to load again. The login test also replaces the wall clock, so its
 * days do not depend on when it runs.
 */
#include "data/Player.h"

#include <ctime>

#include "StoreFixture.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "engine/log/Log.h"

using Manager::ManagerLocalData;
using Models::Player;

namespace {

// Milliseconds of a local wall-clock time.
std::int64_t LocalMs(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  // tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // A negative value lets mktime work out whether daylight saving applies on that date; the 0 left
  // by t{} would claim it does not.
  t.tm_isdst = -1;
  // Widened before the multiplication, so the milliseconds are computed in 64 bits.
  return static_cast<std::int64_t>(std::mktime(&t)) * 1000;
}

class PlayerTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Player::ResetState();
    Models::Constant::ResetState();
  }
  void TearDown() override {
    // The installed source captures this fixture, so it has to go before the fixture is destroyed.
    Engine::Sys::SetWallClockSource(nullptr);
    Player::ResetState();
    Models::Constant::ResetState();
    StoreFixture::TearDown();
  }
  void SetNow(std::int64_t ms) {
    _now = ms;
    Engine::Sys::SetWallClockSource([this] { return _now; });
  }
  std::int64_t _now = 0;
};

TEST_F(PlayerTest, ScoresWriteThroughAndKeepTheLastScoreOneStepBehind) {
  Player::SetCurScore(30);
  Player::SetCurScore(50);
  EXPECT_EQ(ManagerLocalData::GetIntData("LAST_SCORE_CUR"), 30);
  EXPECT_EQ(ManagerLocalData::GetIntData("SCORE_CUR"), 50);

  Player::SetBestScore(99);
  Player::SetBestScore(100);
  EXPECT_EQ(ManagerLocalData::GetIntData("SCORE_BEST"), 100);
  // Changes the stored value behind Player's back: a write by the next call would turn the 7 back
  // into 100.
  ManagerLocalData::SetIntData("SCORE_BEST", 7);
  Player::SetBestScore(100);  // not higher: nothing written
  EXPECT_EQ(ManagerLocalData::GetIntData("SCORE_BEST"), 7);

  Player::UseSecondChance();
  Player::UseSecondChance();
  EXPECT_EQ(ManagerLocalData::GetIntData("SECONDCHANCE_USED_COUNT"), 2);
  // Clears the count only; the used flag stays true.
  Player::ResetSecondChanceUsed();
  EXPECT_EQ(ManagerLocalData::GetIntData("SECONDCHANCE_USED_COUNT"), 0);
  EXPECT_TRUE(Player::IsSecondChanceUsed());
}

TEST_F(PlayerTest, InitDataLoadsTheProfileOnlyWithAStoredScore) {
  // Without SCORE_CUR the stored 500 is not picked up, yet the guide record is.
  ManagerLocalData::SetIntData("SCORE_BEST", 500);
  ManagerLocalData::SetTableData("GUIDE", Manager::GuideData{2, false});
  Player::InitData();
  EXPECT_EQ(Player::GetBestScore(), 0);
  EXPECT_EQ(Player::GetGuideNextHangIndex(), 3);  // a resumed guide starts its step again

  ManagerLocalData::SetIntData("SCORE_CUR", 40);
  ManagerLocalData::SetStringData("SECONDCHANCE_USED", "yes");
  // Only the ice tip is marked as seen, so the stone tip is still due.
  ManagerLocalData::SetIntData("ICE_TIP_GUIDE", 1);
  Player::ResetState();
  Player::InitData();
  EXPECT_EQ(Player::GetCurScore(), 40);
  EXPECT_EQ(Player::GetBestScore(), 500);
  EXPECT_TRUE(Player::IsSecondChanceUsed());
  EXPECT_FALSE(Player::ShouldShowIceTip());
  EXPECT_TRUE(Player::ShouldShowStoneTip());
}

TEST_F(PlayerTest, UnreadableStoredRecordsBecomeNewOnes) {
  // Four kinds of damage: cut-off JSON, an array, a bare number and malformed text. Each costs one
  // log line, and the capture starts after the seeding so that it holds only the lines from
  // InitData.
  ManagerLocalData::SetStringData("GUIDE", "{\"step\":");
  ManagerLocalData::SetStringData("LOGIN", "[]");
  ManagerLocalData::SetStringData("RATE", "7");
  Models::Constant::PropSwitch = true;
  ManagerLocalData::SetStringData("PROP_DATA", "{oops");
  Engine::Log::Capture capture;
  Player::InitData();
  EXPECT_EQ(capture.Lines().size(), 4u);
  EXPECT_TRUE(Player::IsInGuide());
  EXPECT_EQ(Player::GetGuideStep(), 0);
  // A new record stands at -1, which differs from the 0 stored by a first login.
  EXPECT_EQ(Player::GetLoginDay(), -1);
  EXPECT_FALSE(Player::ShouldShowRate());
  EXPECT_TRUE(Player::GetPropsData().empty());
}

TEST_F(PlayerTest, LoginDaysCountWholeDaysAtTheFirstLoginOfEachCalendarDay) {
  const std::int64_t first = LocalMs(2026, 3, 10, 10, 0);
  SetNow(first);
  Player::AddLoginDay();
  auto stored = *ManagerLocalData::GetTableData<Manager::LoginData>("LOGIN");
  EXPECT_EQ(stored.dayNum, 0);
  EXPECT_EQ(stored._firstDateTime, first);
  EXPECT_EQ(stored.dayTimeStamp, first);

  // A marker in memory: it must survive a second login on the same day and drop to 0 on the next
  // day.
  Player::GetState()._loginData->dayRound = 4;
  SetNow(first + 5 * 3600 * 1000);  // same calendar day: nothing changes
  Player::AddLoginDay();
  EXPECT_EQ(Player::GetState()._loginData->dayTimeStamp, first);
  EXPECT_EQ(Player::GetState()._loginData->dayRound, 4);

  // 36 hours hold one whole day, hence day 1.
  SetNow(first + 36 * 3600 * 1000);  // the next day, 22:00
  Player::AddLoginDay();
  EXPECT_EQ(Player::GetLoginDay(), 1);
  EXPECT_EQ(Player::GetState()._loginData->dayRound, 0);
  EXPECT_EQ(ManagerLocalData::GetTableData<Manager::LoginData>("LOGIN")->dayNum, 1);

  // Late at night and just after midnight: a new calendar day, but not a whole day later.
  Player::ResetState();
  // ResetState empties memory only; the stored record must go too for the next login to count as
  // the first.
  ManagerLocalData::ClearData("LOGIN");
  SetNow(LocalMs(2026, 3, 20, 23, 30));
  Player::AddLoginDay();
  SetNow(LocalMs(2026, 3, 21, 0, 30));
  Player::AddLoginDay();
  // One hour has passed, which is 0 whole days, but the time stamp still moves to the new date.
  EXPECT_EQ(Player::GetLoginDay(), 0);
  EXPECT_EQ(Player::GetState()._loginData->dayTimeStamp, LocalMs(2026, 3, 21, 0, 30));
}

TEST_F(PlayerTest, RatePromptIsDueAtRounds5_15_25AtMostThreeTimes) {
  struct Case {
    int totalRound;
    Manager::RateData rate;
    bool expected;
  };
  const Case cases[] = {
      {15, {false, 1, {5}}, true},
      {15, {false, 1, {15}}, false},
      {15, {false, 3, {5, 15, 25}}, false},
      {15, {true, 0, {}}, false},
      {5, {false, 0, {}}, true},
      {4, {false, 0, {}}, false},
      {10, {false, 0, {}}, false},
      {0, {false, 0, {}}, false},
      {25, {false, 2, {}}, true},  // a count without rounds has no last round to compare
  };
  for (const auto& c : cases) {
    // Sets the state directly, so each row is judged without loading or saving.
    Player::GetState()._totalRound = c.totalRound;
    Player::GetState()._rateData = c.rate;
    EXPECT_EQ(Player::ShouldShowRate(), c.expected) << c.totalRound << " count " << c.rate.count;
  }
}

TEST_F(PlayerTest, GuideStepsAndProgress) {
  EXPECT_TRUE(Player::IsInGuide());
  EXPECT_EQ(Player::GetGuideStepData(0), (Player::GuideStep{11, 5}));
  EXPECT_EQ(Player::GetGuideStepData(2), (Player::GuideStep{36, 27}));
  // Steps run from 0 to 3 here; an index outside them yields no step, and a start index of 100
  // below.
  EXPECT_FALSE(Player::GetGuideStepData(4));
  EXPECT_FALSE(Player::GetGuideStepData(-1));
  EXPECT_EQ(Player::GetGuideStepHangStartIndex(3), 7);
  EXPECT_EQ(Player::GetGuideStepHangStartIndex(4), 100);
  for (int i = 0; i < 4; ++i) {
    // Called before each of the four steps is completed, it must leave the guide running; only at
    // step 4 does it end and store it.
    Player::GuideEnd();
    EXPECT_TRUE(Player::IsInGuide());
    Player::CompleteGuide();
  }
  Player::GuideEnd();
  EXPECT_FALSE(Player::IsInGuide());
  auto stored = *ManagerLocalData::GetTableData<Manager::GuideData>("GUIDE");
  EXPECT_EQ(stored.step, 4);
  EXPECT_TRUE(stored.end);

  Player::ResetState();
  Models::Constant::GuideVersion = "new";
  // This version has three steps, so index 3 is already past the end.
  EXPECT_EQ(Player::GetGuideStepData(2), (Player::GuideStep{27, 30}));
  EXPECT_FALSE(Player::GetGuideStepData(3));
}

TEST_F(PlayerTest, ScoreToStarAndGameStatusSave) {
  // The boundary belongs to the higher star: 3999 gives 1, 4000 gives 2.
  EXPECT_EQ(Player::ScoreToStar(3999), 1);
  EXPECT_EQ(Player::ScoreToStar(4000), 2);
  EXPECT_EQ(Player::ScoreToStar(12000), 3);
  EXPECT_EQ(Player::ScoreToStar(-1), 0);

  Player::SaveGameStatusData();  // no record yet: logged, nothing stored
  EXPECT_FALSE(ManagerLocalData::HaveData("GAME_STATUS"));
  Models::Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  Models::Constant::GameStatusData->SlideNumber = 9;
  Player::SaveGameStatusData();
  EXPECT_EQ(ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS")->SlideNumber, 9);
}

}  // namespace
