#pragma once
// `slidestack --demo-engine`: the engine's showcase scene (pictures, tinted SVGs, tagged
// text, a mask, particles, tweens) without the game, to look at what the renderer does.
#include <iosfwd>
#include <string>

namespace App {

struct DemoOptions {
  std::string out;  // a PNG to write headless (1080 x 1920); empty: show it in a window
  int width = 540;  // the window's size
  int height = 960;
};

// Exit code (ExitCodes.h): Ok; Failed when the PNG or the window failed; NoDisplay as play.
int RunDemoEngine(const DemoOptions& options, std::ostream& err);

}  // namespace App
