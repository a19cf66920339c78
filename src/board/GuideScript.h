#pragma once
// The scripted guide: the rows that rise instead of random ones and the move each step asks
// for. Two scripts, chosen by Constant::GuideVersion: the classic one ("") and "new".
// Constants only; the progress lives in the player profile.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/BlockData.h"

namespace Models {

class GuideScript {
 public:
  static constexpr int NoGuideRow = 100;  // beyond every script, so rows are random

  // Rows of the script, each block a record lying in row 0 with no special type, ice or prop.
  static std::vector<std::vector<BlockRecord>> Rows(const std::string& guideVersion);
  // Steps [from posIndex, to posIndex].
  static const std::vector<std::array<int, 2>>& Steps(const std::string& guideVersion);
  // The step, or nothing past the list.
  static std::optional<std::array<int, 2>> GetGuideStepData(const std::string& guideVersion, int step);
  // First scripted row of a step (the same in both scripts); NoGuideRow for any other step.
  static int GetGuideStepHangStartIndex(int step);
};

}  // namespace Models
