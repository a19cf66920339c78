/*
 * Stores the switch as text, so anything but exactly "on", even a missing key, reads as off.
 */
#include "data/ColourMarks.h"

#include "board/Blocks.h"
#include "data/ManagerLocalData.h"

namespace Manager {

bool ColourMarks::Enabled() { return ManagerLocalData::GetStringData(Key) == "on"; }

void ColourMarks::SetEnabled(bool on) { ManagerLocalData::SetSettingStringData(Key, on ? "on" : "off"); }

std::string ColourMarks::SpritePath(int colour) {
  if (colour < Models::Blocks::ColorFirst || colour > Models::Blocks::ColorLast) return {};
  // Colour 3 gives "Images3/Block/mark_3".
  return "Images3/Block/mark_" + std::to_string(colour);
}

}  // namespace Manager
