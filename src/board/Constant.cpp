/*
 * Resets, loads and adjusts the settings shared by the rules and the presentation. They are
 * static, so a change is seen everywhere and lasts until it is overwritten or ResetState runs.
 * ResetState also undoes the variant settings and the cell size and drops both loaded records, so
 * it belongs before InitData, ApplyVariantSettings and UpdateBlockSize.
 */
#include "board/Constant.h"

#include "data/AFData.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "engine/log/Log.h"

namespace Models {

LayoutVariant ParseLayoutVariant(std::string_view text) {
  if (text.empty()) return LayoutVariant::None;
  if (text == "1") return LayoutVariant::V1;
  if (text == "2") return LayoutVariant::V2;
  if (text == "3") return LayoutVariant::V3;
  return LayoutVariant::Unknown;
}

// None and Unknown share the empty text, so a round trip through ParseLayoutVariant turns Unknown
// into None.
std::string_view LayoutVariantText(LayoutVariant variant) {
  switch (variant) {
    case LayoutVariant::V1: return "1";
    case LayoutVariant::V2: return "2";
    case LayoutVariant::V3: return "3";
    case LayoutVariant::None:
    case LayoutVariant::Unknown: break;
  }
  return "";
}

void Constant::ResetState() {
  // type(value), a temporary: GCC 12 at -O3 warns falsely (-Wrestrict) on assigning a one-letter
  // literal to a string.
#define SLIDESTACK_CONSTANT_RESET(type, name, value) name = type(value);
  // Expands to one assignment per listed field, so a field added to the list is reset without a
  // change here.
  SLIDESTACK_CONSTANT_FIELDS(SLIDESTACK_CONSTANT_RESET)
#undef SLIDESTACK_CONSTANT_RESET
  GameStatusData.reset();
  AFData.reset();
}

void Constant::InitData() {
  using Manager::ManagerLocalData;
  AFData = std::make_shared<Manager::AFData>(
      ManagerLocalData::GetTableData<Manager::AFData>("AF").value_or(Manager::AFData{}));
  GameStatusData = std::make_shared<Manager::GameStatus>(
      ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS").value_or(Manager::GameStatus{}));
}

void Constant::ApplyVariantSettings() {
  if (IsVariant(LayoutVariant::V3)) {
    AchievementSwitch = false;
    SpecialRainbowSwitch = false;
    StoneSwitch = false;
    SpecialGoldClearTime = 0.0f;
    LevelUpEffVersion = std::string("3");
  } else if (IsVariant(LayoutVariant::V2)) {
    AchievementSwitch = true;
    LevelUpEffVersion = std::string("1");
  }
}

void Constant::UpdateBlockSize(int sizeWidth, int sizeHeight) {
  if (sizeWidth <= 0 || sizeHeight < 0) {
    Engine::Log::Warn("Constant.UpdateBlockSize: bad cell size {}x{}, kept {}x{}", sizeWidth, sizeHeight, BlockWidth,
                      BlockHeight);
    return;
  }
  const int oldWidth = BlockWidth;
  const int oldHeight = BlockHeight;
  BlockWidth = sizeWidth;
  BlockHeight = sizeHeight == 0 ? sizeWidth : sizeHeight;
  // The ratios compare with the size just before this call, not with the default: going from 120
  // to 90 gives 0.75, and setting 90 again gives 1.
  WRatio = static_cast<float>(BlockWidth) / static_cast<float>(oldWidth);
  HRatio = static_cast<float>(BlockHeight) / static_cast<float>(oldHeight);
  // Half the board's size to the left and below puts its centre at 0: with cells of 90 the edges
  // are -360 and -450.
  BlockGroupEdgeLeft = -(8 * BlockWidth) / 2;
  BlockGroupEdgeBottom = -(10 * BlockHeight) / 2;
}

}  // namespace Models
