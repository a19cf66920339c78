/*
 * Supplies the scripted rows and moves of the guide from fixed tables. Only the exact version
 * "new" selects the new script; any other string gets the classic one. Steps and rows are tied by
 * index through GetGuideStepHangStartIndex, so adding or removing a row means checking those start
 * rows in both scripts.
 */
#include "board/GuideScript.h"

namespace Models {

namespace {

// {2, 5, 4} is a block of length 2 and colour 5 on columns 4 and 5. The sum of column and length
// must not exceed the 8 columns of a row.
struct Piece {
  int length, color, column;
};
using Script = std::vector<std::vector<Piece>>;

const Script& ClassicRows() {
  static const Script rows = {
      {{2, 1, 0}, {3, 1, 3}},
      {{2, 2, 0}, {3, 2, 2}},
      {{2, 3, 0}, {4, 3, 4}},
      {{2, 4, 0}, {2, 5, 4}, {2, 1, 6}},
      {{3, 2, 0}, {3, 3, 5}},
      {{2, 4, 2}, {4, 5, 4}},
      {{4, 1, 0}, {2, 2, 4}},
      {{2, 3, 0}, {3, 4, 4}},
      {{2, 5, 0}, {3, 1, 2}},
      {{1, 3, 0}, {3, 4, 3}, {2, 1, 6}},
  };
  return rows;
}

const Script& NewRows() {
  static const Script rows = {
      {{2, 1, 0}, {3, 1, 3}},
      {{2, 2, 0}, {3, 2, 2}},
      {{2, 3, 0}, {4, 3, 4}},
      {{1, 4, 3}},
      {{2, 4, 0}, {2, 1, 3}},
      {{3, 2, 0}, {4, 3, 4}},
      {{3, 4, 0}, {3, 5, 3}},
      {{4, 1, 2}, {2, 2, 6}},
      {{2, 3, 0}, {3, 4, 4}},
      {{2, 5, 0}, {3, 1, 2}},
      {{1, 3, 0}, {3, 4, 3}, {2, 1, 6}},
  };
  return rows;
}

bool IsNewGuide(const std::string& guideVersion) { return guideVersion == "new"; }

}  // namespace

std::vector<std::vector<BlockRecord>> GuideScript::Rows(const std::string& guideVersion) {
  const Script& script = IsNewGuide(guideVersion) ? NewRows() : ClassicRows();
  std::vector<std::vector<BlockRecord>> rows;
  rows.reserve(script.size());
  for (const auto& pieces : script) {
    std::vector<BlockRecord> row;
    for (const Piece& p : pieces) row.push_back(BlockRecord{p.length, p.color, p.column, 0, 0, 0});
    rows.push_back(std::move(row));
  }
  return rows;
}

const std::vector<std::array<int, 2>>& GuideScript::Steps(const std::string& guideVersion) {
  // Positions count eight cells a row, so {11, 5} leads from row 1, column 3 to row 0, column 5.
  static const std::vector<std::array<int, 2>> classic = {{11, 5}, {8, 2}, {36, 27}, {12, 5}};
  static const std::vector<std::array<int, 2>> fresh = {{11, 5}, {0, 2}, {27, 30}};
  return IsNewGuide(guideVersion) ? fresh : classic;
}

std::optional<std::array<int, 2>> GuideScript::GetGuideStepData(const std::string& guideVersion, int step) {
  const auto& steps = Steps(guideVersion);
  if (step < 0 || step >= static_cast<int>(steps.size())) return std::nullopt;
  return steps[step];
}

// Step 3 has a start row although the new script ends after step 2, so the end of a guide has to
// be read from GetGuideStepData.
int GuideScript::GetGuideStepHangStartIndex(int step) {
  switch (step) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    case 3: return 7;
    default: return NoGuideRow;
  }
}

}  // namespace Models
