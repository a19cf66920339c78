/*
 * Checks the options, brings a headless game to the wanted moment and saves its frame. The game
 * comes from a lab session or from a plain HeadlessGame, and both paths leave a pointer to it for
 * the shared save at the end. Bad option values are turned away before either game is built.
 * Without a time to run, the game steps until input opens.
 */
#include "app/Shot.h"

#include <ostream>

#include "app/ExitCodes.h"
#include "app/GameBoot.h"
#include "app/HeadlessGame.h"
#include "app/Lab.h"
#include "util/Texts.h"

namespace App {
namespace {

constexpr double StartLimitSeconds = 120.0;

}  // namespace

int RunShot(const ShotOptions& options, std::ostream& err) {
  if (options.out.empty()) {
    err << "slidestack shot: --out FILE.png is needed\n";
    return Exit::Usage;
  }
  // Negating the whole range test also turns away NaN, which fails both comparisons.
  if (options.after && !(*options.after >= 0.0 && *options.after <= 3600.0)) {
    err << "slidestack shot: --after takes 0..3600 game seconds\n";
    return Exit::Usage;
  }
  if (options.variant && !IsLayoutVariant(*options.variant)) {
    err << "slidestack shot: --variant takes 1, 2 or 3\n";
    return Exit::Usage;
  }

  // These two own the game and must outlive the borrowed pointer; only one of them is filled.
  std::unique_ptr<LabSession> lab;
  std::unique_ptr<HeadlessGame> plain;
  HeadlessGame* game = nullptr;
  std::optional<Other::Language> language;
  if (!options.lang.empty()) {
    language = Other::Texts::Parse(options.lang);
    if (!language) {
      err << "slidestack shot: --lang takes zh or en\n";
      return Exit::Usage;
    }
  }
  if (!options.lab.empty()) {
    std::string error;
    const auto text = ReadInputFile(options.lab, error);
    std::optional<LabInput> input;
    if (text) input = ParseLabInput(*text, error);
    if (!input) {
      err << "slidestack shot: " << error << "\n";
      return Exit::BadInput;
    }
    // Has to happen before the session is built from this input.
    if (options.variant) input->variant = *options.variant;
    lab = std::make_unique<LabSession>(*input, true, language);
    game = &lab->Game();
    const bool hasMoves = !input->moves.empty();
    // With no drag to time from, waiting for input in Start would shift the moment of the picture.
    if (!hasMoves && options.after) {
      // Only the start: the picture is taken a fixed time after the scene load.
      lab->Prepare();
      game->RunFor(*options.after);
    } else {
      if (!lab->Start()) {
        err << "slidestack shot: the game never opened input after the start\n";
        return Exit::Failed;
      }
      lab->PlayMoves({}, options.after.has_value());
      if (options.after) game->RunFor(*options.after);
      else game->StepUntilInputOpen(StartLimitSeconds);
    }
  } else {
    HeadlessGameOptions o;
    o.variant = options.variant.value_or("3");
    o.seed = options.seed;
    o.draws = true;
    o.language = language;
    plain = std::make_unique<HeadlessGame>(o);
    game = plain.get();
    game->Load();
    // Unlike a failed lab start, a timeout here only warns: the frame is still written and the
    // exit code stays Ok.
    if (options.after) game->RunFor(*options.after);
    else if (!game->StepUntilInputOpen(StartLimitSeconds)) err << "slidestack shot: input never opened; the frame is taken as it is\n";
  }
  if (!game->SaveScreenshot(options.out)) {
    err << "slidestack shot: could not write " << options.out << "\n";
    return Exit::Failed;
  }
  return Exit::Ok;
}

}  // namespace App
