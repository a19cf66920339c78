/*
 * Holds one process-wide player state and mirrors its changes to the local store under string
 * keys. InitData fills the plain fields, drops the cached rate, login and guide records, and lets
 * the Check functions read them again. Methods that work on a record call its Check function
 * first, because they dereference the optional without testing it. Guide steps, login days and the
 * rate prompt are then decided from memory, while scores and tip flags go to the store as they
 * change.
 */
#include "data/Player.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "engine/log/Log.h"
#include "engine/sys/Clock.h"
#include "util/Tools.h"

namespace Models {
namespace {

using Manager::ManagerLocalData;

constexpr std::int64_t MsPerDay = 86400000;

// The state is built on first use, so it does not depend on the initialization order of other
// globals. There is no lock around later access.
Player::State& S() {
  static Player::State state;
  return state;
}

// Both helpers dereference their record, so the matching Check function must have run before them.
void StoreGuide() { ManagerLocalData::SetTableData("GUIDE", *S()._guideData); }
void StoreLogin() { ManagerLocalData::SetTableData("LOGIN", *S()._loginData); }

// Keeps one entry per comma-separated piece, so positions still match star numbers when a piece is
// unreadable: "100,x,300" gives 100, INT_MAX, 300. Empty text still yields one entry, INT_MAX,
// because the loop runs once with start equal to the size.
std::vector<int> ParseStars(const std::string& text) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    int v = INT_MAX;  // an unreadable threshold is never reached
    auto piece = std::string_view(text).substr(start, end - start);
    if (std::from_chars(piece.data(), piece.data() + piece.size(), v).ec != std::errc{}) {
      Engine::Log::Warn("ScoreToStar threshold \"{}\" is not a number", piece);
      v = INT_MAX;
    }
    out.push_back(v);
    // Steps past the comma. After the last piece end is the text size, so start becomes size + 1
    // and the loop stops.
    start = end + 1;
  }
  return out;
}

}  // namespace

Player::State& Player::GetState() { return S(); }
// Replaces the contents in place, so references to the state stay valid, but those into its
// records or maps do not.
void Player::ResetState() { S() = State{}; }

void Player::InitData() {
  auto& s = S();
  // "SCORE_CUR" stands for the whole group of score, round and tip keys: without it none of them
  // is read and the fields keep what they hold.
  if (ManagerLocalData::HaveData("SCORE_CUR")) {
    s._curScore = ManagerLocalData::GetIntData("SCORE_CUR");
    s._bestScore = ManagerLocalData::GetIntData("SCORE_BEST");
    s._newBestStatus = ManagerLocalData::GetStringData("NEW_BEST_STATUS");
    s._totalRound = ManagerLocalData::GetIntData("TOTAL_ROUND");
    s._totalScore = ManagerLocalData::GetIntData("TOTAL_SCORE");
    s._secondChanceUsed = ManagerLocalData::GetStringData("SECONDCHANCE_USED");
    s._iceTipData = ManagerLocalData::GetIntData("ICE_TIP_GUIDE");
    s._stoneTipData = ManagerLocalData::GetIntData("STONE_TIP_GUIDE");
  }
  s._afAdRevenue = ManagerLocalData::GetFloatData("ADREVENUE");
  // The Check functions load only into an empty optional, so without these resets a second
  // InitData would keep the old records.
  s._rateData.reset();
  s._loginData.reset();
  s._guideData.reset();
  CheckRateData();
  CheckLoginData();
  CheckGuideData();
  // Needs the guide record just reloaded: a stored step of 2 resumes at hang index 3.
  s._guideDataNextHangIndex = GetGuideStepHangStartIndex(GetGuideStep());
  if (Constant::PropSwitch) {
    s._gold = ManagerLocalData::GetIntData("GOLD");
    s._propsData = ManagerLocalData::GetTableData<std::map<std::string, int>>("PROP_DATA")
                       .value_or(std::map<std::string, int>{});
  }
}

void Player::SetCurScore(int score) {
  auto& s = S();
  // The old score must be saved before the assignment below replaces it. Going from 120 to 150
  // stores 120 as the last score and 150 as the current one.
  ManagerLocalData::SetIntData("LAST_SCORE_CUR", s._curScore);
  s._curScore = score;
  ManagerLocalData::SetIntData("SCORE_CUR", score);
}

void Player::SetBestScore(int score) {
  auto& s = S();
  // The best score only rises; an equal or lower score causes no write.
  if (score <= s._bestScore) return;
  s._bestScore = score;
  ManagerLocalData::SetIntData("SCORE_BEST", score);
}

void Player::AddTotalRound() {
  auto& s = S();
  s._totalRound = std::max(s._totalRound, ManagerLocalData::GetIntData("TOTAL_ROUND"));
  // Stops at INT_MAX, since signed overflow is undefined. With 0 in memory and 12 in the store,
  // the line above picks 12 and this makes it 13.
  if (s._totalRound < INT_MAX) s._totalRound += 1;
  ManagerLocalData::SetIntData("TOTAL_ROUND", s._totalRound);
}

void Player::NewBestStatus() {
  S()._newBestStatus = "yes";
  ManagerLocalData::SetStringData("NEW_BEST_STATUS", "yes");
}

void Player::ResetNewBestStatus() {
  S()._newBestStatus = "no";
  ManagerLocalData::SetStringData("NEW_BEST_STATUS", "no");
}

void Player::UseSecondChance() {
  auto& s = S();
  s._secondChanceUsedCount += 1;
  ManagerLocalData::SetIntData("SECONDCHANCE_USED_COUNT", s._secondChanceUsedCount);
  s._secondChanceUsed = "yes";
  ManagerLocalData::SetStringData("SECONDCHANCE_USED", "yes");
}

void Player::ResetSecondChanceUsed() {
  S()._secondChanceUsedCount = 0;
  ManagerLocalData::SetIntData("SECONDCHANCE_USED_COUNT", 0);
}

void Player::AddLoginDay() {
  CheckLoginData();
  auto& login = *S()._loginData;
  const std::int64_t now = Engine::Sys::UnixTimeMs();
  // A dayNum of -1 marks a record without a first login; the present moment becomes the origin for
  // later day counts.
  if (login.dayNum == -1) {
    login._firstDateTime = now;
    login.dayNum = 0;
  }
  // A further login on the same day leaves the day's round, steps and best score alone.
  if (Other::Tools::IsToday(login.dayTimeStamp)) return;
  login.dayTimeStamp = now;
  // A clock set back before the first login would give a negative count.
  std::int64_t days = (login.dayTimeStamp - login._firstDateTime) / MsPerDay;
  // Counts full 24-hour spans since the first login: 36 hours is 129600000 ms, which divides to 1.
  // Clamping comes before the cast so that the value fits an int.
  login.dayNum = static_cast<int>(std::clamp<std::int64_t>(days, 0, INT_MAX));
  login.dayRound = 0;
  login.dayStepArr.clear();
  login.dayBestScore = 0;
  StoreLogin();
}

int Player::GetLoginDay() {
  CheckLoginData();
  return S()._loginData->dayNum;
}

bool Player::ShouldShowRate() {
  CheckRateData();
  auto& s = S();
  const auto& rate = *s._rateData;
  // Having rated, or reaching the prompt limit, ends the prompts whatever the round.
  if (rate.rate || rate.count >= Constant::RateMaxCount) return false;
  // A record with a count but no rounds (hand-edited or older) has no last round to compare.
  if (rate.count > 0 && !rate.showRound.empty() && s._totalRound == rate.showRound.back()) return false;
  if (s._totalRound <= 0) return false;
  const int d = s._totalRound - Constant::RateRound;
  if (d < 0) return false;
  // A step of zero or less means a single prompt at RateRound, and also keeps the modulo below
  // from dividing by zero. With RateRound 5 and a step of 10, the prompt would fall on rounds 5,
  // 15, 25 and so on.
  if (Constant::RateDeltaRound <= 0) return d == 0;
  return d % Constant::RateDeltaRound == 0;
}

void Player::SaveGameStatusData() {
  if (!Constant::GameStatusData) {
    Engine::Log::Warn("SaveGameStatusData: no round statistics to store");
    return;
  }
  ManagerLocalData::SetTableData("GAME_STATUS", *Constant::GameStatusData);
}

void Player::SetAlreadyShowIceTip() {
  S()._iceTipData = 1;
  ManagerLocalData::SetIntData("ICE_TIP_GUIDE", 1);
}

void Player::SetAlreadyStoneTip() {
  S()._stoneTipData = 1;
  ManagerLocalData::SetIntData("STONE_TIP_GUIDE", 1);
}

int Player::ScoreToStar(int score) {
  auto thresholds = ParseStars(Constant::ScoreToStar);
  // Searches from the highest star down, so the first threshold met wins. With "100,200,300" a
  // score of 250 fails 300, meets 200 at index 1 and gives 2 stars; 99 gives 0. This relies on
  // thresholds in ascending order.
  for (int i = static_cast<int>(thresholds.size()) - 1; i >= 0; --i) {
    if (thresholds[static_cast<std::size_t>(i)] <= score) return i + 1;
  }
  return 0;
}

bool Player::IsInGuide() {
  CheckGuideData();
  return !S()._guideData->end;
}

int Player::GetGuideStep() {
  CheckGuideData();
  return S()._guideData->step;
}

// Advances the step only. IsInGuide stays true until GuideEnd sets the end flag, even when no
// steps are left.
void Player::CompleteGuide() {
  CheckGuideData();
  auto& guide = *S()._guideData;
  if (guide.step < INT_MAX) guide.step += 1;
  StoreGuide();
}

void Player::GuideEnd() {
  CheckGuideData();
  auto& s = S();
  // The step count comes from the table GetGuideStepData builds, so until that has been called
  // this does nothing. With the three-step "new" table the guide ends once step reaches 3.
  if (s._guideStepData && s._guideData->step >= static_cast<int>(s._guideStepData->size())) {
    s._guideData->end = true;
    StoreGuide();
  }
}

std::optional<Player::GuideStep> Player::GetGuideStepData(int step) {
  auto& s = S();
  // The table is chosen once and kept, so a later change of GuideVersion has no effect until the
  // state is reset.
  if (!s._guideStepData) {
    if (Constant::GuideVersion == "new") {
      s._guideStepData = std::vector<GuideStep>{{11, 5}, {0, 2}, {27, 30}};
    } else {
      s._guideStepData = std::vector<GuideStep>{{11, 5}, {8, 2}, {36, 27}, {12, 5}};
    }
  }
  if (step < 0 || step >= static_cast<int>(s._guideStepData->size())) return std::nullopt;
  return (*s._guideStepData)[static_cast<std::size_t>(step)];
}

int Player::GetGuideStepHangStartIndex(int step) {
  switch (step) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    case 3: return 7;
    default: return 100;
  }
}

void Player::CheckGuideData() {
  auto& s = S();
  // A new default record lives only in memory here; it reaches the store when a caller saves it.
  if (!s._guideData) s._guideData = ManagerLocalData::GetTableData<Manager::GuideData>("GUIDE").value_or(Manager::GuideData{});
}

void Player::CheckLoginData() {
  auto& s = S();
  if (!s._loginData) s._loginData = ManagerLocalData::GetTableData<Manager::LoginData>("LOGIN").value_or(Manager::LoginData{});
}

void Player::CheckRateData() {
  auto& s = S();
  if (!s._rateData) s._rateData = ManagerLocalData::GetTableData<Manager::RateData>("RATE").value_or(Manager::RateData{});
}

const std::map<std::string, int>& Player::GetPropsData() {
  // Gives callers a reference that outlives the call even when no props were loaded.
  static const std::map<std::string, int> none;
  return S()._propsData ? *S()._propsData : none;
}

}  // namespace Models
