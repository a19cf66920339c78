#pragma once
// The colour-marks switch: with it on, every plain block carries a small symbol of its colour
// (one shape per colour), so the colours can be told apart without telling the hues apart.
// Off by default. A player's setting: stored apart from a turn in flight, so a switch tapped
// while a turn resolves survives even if the app dies before the turn's save point.
#include <string>

namespace Manager {

class ColourMarks {
 public:
  static constexpr const char* Key = "COLOUR_MARKS";  // "on" / "off"

  static bool Enabled();
  static void SetEnabled(bool on);

  // The mark of a block colour (1..5), "" for anything else.
  static std::string SpritePath(int colour);
};

}  // namespace Manager
