#pragma once
// The statistics of one round, stored under "GAME_STATUS" at every save point so an
// interrupted round resumes with them. Counters never go below 0 when read back.
#include <cfloat>
#include <string>
#include <string_view>

#include "data/RecordJson.h"

namespace Manager {

// The clear types the round counts (GamePlayDialog::AddClearType), as the first settle pass
// after a drag sees the dragged block. The texts are the analytics codes; the counters below
// keep their stored names.
namespace ClearType {
// The dragged block fell one row into a row that cleared (clearTypeA).
inline constexpr std::string_view A1 = "A1";
// It fell two or more rows into a row that cleared (clearTypeA2).
inline constexpr std::string_view A2 = "A2";
// It stayed in its row, the row cleared, and another block of that row had fallen one row
// (clearTypeB) ...
inline constexpr std::string_view B1 = "B1";
// ... or two or more rows (clearTypeB2).
inline constexpr std::string_view B2 = "B2";
// Combo credit for the drag's first clear, counted by the combo (clearTypeC).
inline constexpr std::string_view C = "C";
}  // namespace ClearType

class GameStatus {
 public:
  int SlideNumber = 0;
  int RemoveNumber = 0;
  int ComboNumber = 0;
  int HighComboNumber = 0;
  int GuideTime = 0;
  int ContinueSlide = 0;
  int ContinueRemove = 0;
  bool IsRestart = false;
  bool videoReady = false;
  bool videoShow = false;
  std::string videoReward = "null";
  bool continueShow = false;
  bool continueClk = false;
  bool continueShould = false;
  int CurrentLevel = 0;
  int RemoveFrozen = 0;
  float InningTime = 0.0f;
  int clearTypeA = 0;
  int clearTypeA2 = 0;
  int clearTypeB = 0;
  int clearTypeB2 = 0;
  int clearTypeC = 0;
  bool DWAD_CLICK = false;
  bool DWAD_USE = false;
  int DWAD_CLICK_SLIDENUMBER = 0;
  int DWAD_USE_SLIDENUMBER = 0;
  int DWAD_REMAINING_STEP = 0;
  bool b421_Clk = false;
  bool b421_Use = false;
  int b421_Count = 0;
  int b421_SlideNumber = 0;
  int DieToLifeCount = 0;
  bool Combo2Tip = false;
  bool Combo4Tip = false;
  bool Combo7Tip = false;
  int StepScore = 0;
  int AllClearCount = 0;
  int TotalBlockCount = 0;
  int LastBronze = 0;
  int LastGold = 0;
  int SpecialBronze = 0;
  int SpecialGold = 0;
  int SpecialGoldDialog = 0;
  int SpecialGoldVideo = 0;
  int SpecialGoldVideoShow = 0;
  int SpecialGoldInsShow = 0;
  int ScoreWhenSpecialGoldClear = 0;
  int StoneCountGenerate = 0;
  int StoneCountClear = 0;
  int RemoveShake = 0;
  int ComboShake = 0;
  int SpecialGoldShake = 0;
  int SpecialBlueSelectShake = 0;
  int SpecialBlueSplitShake = 0;
  bool IsFirstGetBestScorePreGame = true;

  template <typename Self, typename Visit>
  static void Fields(Self& s, Visit& v) {
    v("SlideNumber", s.SlideNumber);
    v("RemoveNumber", s.RemoveNumber);
    v("ComboNumber", s.ComboNumber);
    v("HighComboNumber", s.HighComboNumber);
    v("GuideTime", s.GuideTime);
    v("ContinueSlide", s.ContinueSlide);
    v("ContinueRemove", s.ContinueRemove);
    v("IsRestart", s.IsRestart);
    v("videoReady", s.videoReady);
    v("videoShow", s.videoShow);
    v("videoReward", s.videoReward);
    v("continueShow", s.continueShow);
    v("continueClk", s.continueClk);
    v("continueShould", s.continueShould);
    v("CurrentLevel", s.CurrentLevel);
    v("RemoveFrozen", s.RemoveFrozen);
    v("InningTime", s.InningTime, 0.0f, FLT_MAX);
    v("clearTypeA", s.clearTypeA);
    v("clearTypeA2", s.clearTypeA2);
    v("clearTypeB", s.clearTypeB);
    v("clearTypeB2", s.clearTypeB2);
    v("clearTypeC", s.clearTypeC);
    v("DWAD_CLICK", s.DWAD_CLICK);
    v("DWAD_USE", s.DWAD_USE);
    v("DWAD_CLICK_SLIDENUMBER", s.DWAD_CLICK_SLIDENUMBER);
    v("DWAD_USE_SLIDENUMBER", s.DWAD_USE_SLIDENUMBER);
    v("DWAD_REMAINING_STEP", s.DWAD_REMAINING_STEP);
    v("b421_Clk", s.b421_Clk);
    v("b421_Use", s.b421_Use);
    v("b421_Count", s.b421_Count);
    v("b421_SlideNumber", s.b421_SlideNumber);
    v("DieToLifeCount", s.DieToLifeCount);
    v("Combo2Tip", s.Combo2Tip);
    v("Combo4Tip", s.Combo4Tip);
    v("Combo7Tip", s.Combo7Tip);
    v("StepScore", s.StepScore);
    v("AllClearCount", s.AllClearCount);
    v("TotalBlockCount", s.TotalBlockCount);
    v("LastBronze", s.LastBronze);
    v("LastGold", s.LastGold);
    v("SpecialBronze", s.SpecialBronze);
    v("SpecialGold", s.SpecialGold);
    v("SpecialGoldDialog", s.SpecialGoldDialog);
    v("SpecialGoldVideo", s.SpecialGoldVideo);
    v("SpecialGoldVideoShow", s.SpecialGoldVideoShow);
    v("SpecialGoldInsShow", s.SpecialGoldInsShow);
    v("ScoreWhenSpecialGoldClear", s.ScoreWhenSpecialGoldClear);
    v("StoneCountGenerate", s.StoneCountGenerate);
    v("StoneCountClear", s.StoneCountClear);
    v("RemoveShake", s.RemoveShake);
    v("ComboShake", s.ComboShake);
    v("SpecialGoldShake", s.SpecialGoldShake);
    v("SpecialBlueSelectShake", s.SpecialBlueSelectShake);
    v("SpecialBlueSplitShake", s.SpecialBlueSplitShake);
    v("IsFirstGetBestScorePreGame", s.IsFirstGetBestScorePreGame);
  }
};

}  // namespace Manager
