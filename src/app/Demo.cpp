/*
 * Draws the engine's showcase scene into a PNG or a window and returns the outcome as an exit
 * code; the PNG branch comes before the display check, so it also works where no display exists.
 */
#include "app/Demo.h"

#include <ostream>

#include "app/ExitCodes.h"
#include "app/Play.h"
#include "engine/render/Showcase.h"

namespace App {

int RunDemoEngine(const DemoOptions& options, std::ostream& err) {
  if (!options.out.empty()) {
    if (Engine::Showcase::RenderToPng(options.out)) return Exit::Ok;
    err << "slidestack --demo-engine: could not write " << options.out << "\n";
    return Exit::Failed;
  }
  if (!HasDisplay()) {
    err << NoDisplayMessage << "\n";
    return Exit::NoDisplay;
  }
  Engine::ApplicationOptions appOptions;
  appOptions.title = "Slidestack engine demo";
  appOptions.width = options.width;
  appOptions.height = options.height;
  return Engine::Showcase::RunWindowed(appOptions);
}

}  // namespace App
