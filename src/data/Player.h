#pragma once
// What the game knows about the player across rounds and runs: scores, second-chance flags,
// tips shown, login days, guide progress and rate prompts, plus two input flags of the game
// screen. Loaded from the store once at scene start (InitData); every change is written
// through to the store at once.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/GuideData.h"
#include "data/LoginData.h"
#include "data/RateData.h"

namespace Models {

class Player {
 public:
  using GuideStep = std::array<int, 2>;  // [from posIndex, to posIndex]

  struct State {
    bool IsBlockMoving = false;
    bool UserCanMove = false;
    int _curScore = 0;
    int _bestScore = 0;
    std::string _newBestStatus = "no";
    int _totalRound = 0;
    int _totalScore = 0;
    std::string _secondChanceUsed = "no";
    int _secondChanceUsedCount = 0;
    int _gold = 0;
    std::optional<std::map<std::string, int>> _propsData;
    std::optional<Manager::RateData> _rateData;
    std::optional<Manager::LoginData> _loginData;
    std::optional<Manager::GuideData> _guideData;
    int _guideDataNextHangIndex = 0;
    std::optional<std::vector<GuideStep>> _guideStepData;
    int _iceTipData = 0;
    int _stoneTipData = 0;
    float _afAdRevenue = 0.0f;
  };

  static State& GetState();
  static void ResetState();

  static void InitData();

  static bool IsBlockMoving() { return GetState().IsBlockMoving; }
  static void SetIsBlockMoving(bool value) { GetState().IsBlockMoving = value; }
  static bool UserCanMove() { return GetState().UserCanMove; }
  static void SetUserCanMove(bool value) { GetState().UserCanMove = value; }

  static void SetCurScore(int score);
  static int GetCurScore() { return GetState()._curScore; }
  static void SetBestScore(int score);
  static int GetBestScore() { return GetState()._bestScore; }
  static bool IsNewBestStatus() { return GetState()._newBestStatus == "yes"; }
  static void NewBestStatus();
  static void ResetNewBestStatus();
  static int GetTotalRound() { return GetState()._totalRound; }
  // One more round played ("TOTAL_ROUND"). The stored count wins over the loaded one, which a
  // store without "SCORE_CUR" never loaded.
  static void AddTotalRound();

  static bool IsSecondChanceUsed() { return GetState()._secondChanceUsed == "yes"; }
  static void UseSecondChance();
  // Zeroes the round's count; the "used" flag stays set for later rounds and runs.
  static void ResetSecondChanceUsed();

  static void AddLoginDay();
  static int GetLoginDay();
  static bool ShouldShowRate();
  static void SaveGameStatusData();

  static void SetAlreadyShowIceTip();
  static bool ShouldShowIceTip() { return GetState()._iceTipData != 1; }
  static void SetAlreadyStoneTip();
  static bool ShouldShowStoneTip() { return GetState()._stoneTipData != 1; }

  static int ScoreToStar(int score);

  // Guide progress.
  static bool IsInGuide();
  static int GetGuideStep();
  static void CompleteGuide();
  static void GuideEnd();
  static std::optional<GuideStep> GetGuideStepData(int step);
  static int GetGuideStepHangStartIndex(int step);
  static int GetGuideNextHangIndex() { return GetState()._guideDataNextHangIndex; }
  static void AddGuideStepNextHangIndex() { GetState()._guideDataNextHangIndex += 1; }

  // Load the record if it is not loaded yet; a missing or unreadable one becomes a new record.
  static void CheckGuideData();
  static void CheckLoginData();
  static void CheckRateData();

  static int GetGold() { return GetState()._gold; }
  static const std::map<std::string, int>& GetPropsData();
};

}  // namespace Models
