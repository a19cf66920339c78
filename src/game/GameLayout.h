#pragma once
// Where the parts of the game screen sit, per layout variant, in reference units of the
// 1080 x 1920 portrait canvas (origin at its centre, y up). Cells are 116 units, so the board
// is 928 x 1160 around the board group's origin.
#include <string_view>

namespace UI {

struct GameLayout {
  float boardY = 0.0f;            // centre of the board
  float readyY = 0.0f;            // the ready strip's origin (bars sit at ReadyGroup's offset below it)
  float scoreY = 0.0f;            // centre of the score panel
  float bestY = 0.0f;             // centre of the best-score line
  float menuY = 0.0f;             // centre of the menu bar
  const char* background = "";    // full-screen sky
  const char* boardPanel = "";    // panel behind the cells
  const char* boardFrame = "";    // glow frame around the panel ("" for none)
  const char* readyStrip = "";    // strip behind the ready bars

  static constexpr float ReferenceWidth = 1080.0f;
  static constexpr float ReferenceHeight = 1920.0f;
  static constexpr int Cell = 116;

  static GameLayout For(std::string_view variant) {
    GameLayout l;
    l.background = "Images3/Bg/bg_0";
    l.boardPanel = "Images3/Board/board_bg";
    l.readyStrip = "Images3/Ready/ready_bg";
    if (variant == "3") {
      l.boardY = -40.0f;
      l.readyY = -40.0f - 580.0f - 22.0f;
      l.scoreY = 740.0f;
      l.bestY = 640.0f;
      l.menuY = 870.0f;
      l.boardFrame = "Images3/Board/board_frame";
    } else {
      // Variants "1" and "2": no frame, the board a little higher, the ready strip closer.
      l.boardY = -10.0f;
      l.readyY = -10.0f - 580.0f - 16.0f;
      l.scoreY = 760.0f;
      l.bestY = 665.0f;
      l.menuY = 880.0f;
    }
    return l;
  }
};

}  // namespace UI
