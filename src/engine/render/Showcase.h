#pragma once
// A scene that shows what the engine draws: a sky picture, tinted SVG images, an opacity
// group, rich text in Chinese and Latin with colour tags, a button, a mask with a turning
// bar, a particle burst and a few running tweens. Tests check its pixels; `slidestack --demo-engine` shows it.
#include <string>

#include "engine/core/World.h"
#include "engine/render/Application.h"

namespace Engine {

class Showcase {
 public:
  // Canvas positions (units from the canvas centre, y up, 1080 x 1920 reference) that do
  // not move while the tweens run, for pixel checks.
  static constexpr float TintedX = -300.0f, TintedY = 420.0f;  // centre of the blue badge
  static constexpr float LabelY = 0.0f;                         // the tagged Chinese line
  static constexpr float LabelWidth = 1000.0f, LabelHeight = 160.0f;

  struct Objects {
    GameObject* canvas = nullptr;
    GameObject* tinted = nullptr;    // blue-tinted badge
    GameObject* group = nullptr;     // opacity group at 0.5
    GameObject* label = nullptr;     // "回退<color=yellow> 3 </color>步！"
    GameObject* button = nullptr;
    GameObject* spinner = nullptr;   // turning star
    GameObject* burst = nullptr;     // particle burst behind it
    int clicks = 0;
  };

  // Builds the scene in the current world; the returned objects live as long as it does.
  static Objects& Build();
  // Builds it in a fresh headless world, runs `seconds` of game time and saves the frame.
  static bool RenderToPng(const std::string& path, double seconds = 1.0, int width = 1080, int height = 1920);
  // Builds it in a fresh world and shows it in a window until closed; the exit code (1
  // without a display).
  static int RunWindowed(const ApplicationOptions& options = {});
};

}  // namespace Engine
