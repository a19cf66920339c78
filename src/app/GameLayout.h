#pragma once
// Where the parts of the game screen sit, per layout variant, in reference units of the
// 1080 x 1920 portrait canvas (origin at its centre, y up). Cells are 116 units, so the board
// is 928 x 1160 around the board group's origin.
#include "board/Constant.h"
#include "engine/core/Math.h"

namespace App {

struct GameLayout {
  float boardY = 0.0f;            // centre of the board
  float readyY = 0.0f;            // the ready strip's origin (bars sit at ReadyGroup's offset below it)
  float scoreY = 0.0f;            // centre of the score panel
  float bestY = 0.0f;             // centre of the best-score line
  float menuY = 0.0f;             // centre of the menu row (level with the score plate)
  const char* boardPanel = "";    // panel behind the cells
  const char* boardFrame = "";    // glow frame around the panel ("" for none)
  const char* readyStrip = "";    // strip behind the ready bars

  static constexpr float ReferenceWidth = 1080.0f;
  static constexpr float ReferenceHeight = 1920.0f;
  static constexpr int Cell = 116;

  // The score plate's place inside the score panel and the part of it the light sweep
  // crosses (short of its rounded corners).
  static constexpr Engine::Vec2 PlateAt{0.0f, 40.0f};
  static constexpr Engine::Vec2 PlateInner{500.0f, 150.0f};
  // The mascot (variant "3") left of the score plate, sitting above the level badge.
  static constexpr Engine::Vec2 ManAt{-400.0f, 782.0f};
  static constexpr Engine::Vec2 ManSize{230.0f, 270.0f};

  // The panel behind the cells reaches this far below the board's centre; the ready strip
  // (52 high, its centre 18 below the ready origin) hangs a small gap under it, so the strip
  // never covers the panel's rounded bottom edge.
  static constexpr float PanelHalfHeight = 604.0f;
  static constexpr float ReadyStripTop = 26.0f - 18.0f;  // the strip's top edge above the ready origin
  static constexpr float ReadyGap = 6.0f;
  static constexpr float ReadyUnder(float boardY) { return boardY - PanelHalfHeight - ReadyGap - ReadyStripTop; }

  // Screen pixels per unit on a screen of that size: the letterboxed canvas's scale, the
  // density pictures are made for.
  static float PixelDensity(int screenWidth, int screenHeight) {
    const float wr = static_cast<float>(screenWidth) / ReferenceWidth;
    const float hr = static_cast<float>(screenHeight) / ReferenceHeight;
    const float s = wr < hr ? wr : hr;
    return s > 0.0f ? s : 1.0f;
  }

  static GameLayout For(Models::LayoutVariant variant) {
    GameLayout l;
    l.boardPanel = "Images3/Board/board_bg";
    l.readyStrip = "Images3/Ready/ready_bg";
    if (variant == Models::LayoutVariant::V3) {
      l.boardY = -40.0f;
      l.readyY = ReadyUnder(l.boardY);
      l.scoreY = 740.0f;
      l.bestY = 640.0f;
      l.menuY = l.scoreY + 40.0f;
      l.boardFrame = "Images3/Board/board_frame";
    } else {
      // Variants "1" and "2": no frame, the board a little higher, the ready strip closer.
      l.boardY = -10.0f;
      l.readyY = ReadyUnder(l.boardY);
      l.scoreY = 760.0f;
      l.bestY = 665.0f;
      l.menuY = l.scoreY + 40.0f;
    }
    return l;
  }
};

}  // namespace App
