// slidestack: plays the game in a window by default; `lab`, `sim` and `shot` run the same game
// headless for QA, designers and screenshots. One parser for every command.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <thread>

#include "app/Demo.h"
#include "app/ExitCodes.h"
#include "app/Lab.h"
#include "app/Play.h"
#include "app/Shot.h"
#include "app/Sim.h"
#include "engine/log/Log.h"

// The options are bound to local variables that cli.parse fills in, so nothing may read them
// before the parse, and defaults must be set before it. After the parse come the refusal of
// misplaced options, the demo, the three commands and last the window, and the first that applies
// returns the exit code.
int main(int argc, char** argv) {
  CLI::App cli{"Slidestack, a slide-block puzzle. Without a command it opens the game in a window."};
  // No command or one: with none given, control falls through to RunPlay at the end.
  cli.require_subcommand(0, 1);
  cli.set_version_flag("--version", std::string("slidestack ") + SLIDESTACK_VERSION);
  // Set before the commands are added: each command's help inherits it.
  cli.footer(App::Exit::HelpText);
  const std::string variantHelp = "layout: 3 the complete game (default), 2 and 1 the earlier layouts, with and "
                                  "without achievement boards at game over";

  App::PlayOptions play;
  cli.add_option("--store", play.store, "settings store file (default: the user's data directory)");
  cli.add_flag("--fresh", play.fresh, "play on a temporary store, forgotten at exit");
  // Validators such as IsMember and Range see only values typed on the command line, so a default
  // in an options struct must be valid by itself.
  cli.add_option("--variant", play.variant, variantHelp)->check(CLI::IsMember({"1", "2", "3"}));
  cli.add_option("--seed", play.seed, "seed of the row generator (testing)");
  cli.add_option("--width", play.width, "window width in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--height", play.height, "window height in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--constant", play.constants,
                 "NAME=VALUE: a designer override of a game constant, e.g. B421Switch=true (repeatable)");
  cli.add_flag("--quit-when-ready", play.quitWhenReady,
               "open the window, print the seconds from the process's start to the first frame shown and to the "
               "first frame that takes a drag, then quit (a smoke test, start-up timing)");
  // needs() turns this option without --quit-when-ready into a parse error, so it cannot be given
  // and then have no effect.
  cli.add_option("--ready-screenshot", play.readyScreenshot, "with --quit-when-ready: also save that frame as a PNG")
      ->needs(cli.get_option("--quit-when-ready"));
  cli.add_flag("--debug-menu", play.debugMenu,
               "variants 1 and 2: the menu also shows buttons that delete all data and set the score (testing)");
  // CLI11 leaves an option with an empty group name out of the help, yet still parses it.
  cli.add_flag("--still", play.still,
               "measurements: once the game takes drags, take away the sky's motion, the mascot and the light sweep")
      ->group("");
  cli.add_option("--frame-stats", play.frameStats,
                 "write one line per frame to FILE: its start (s), main-thread time and CPU time (ms), logic steps, pixels shown");
  cli.add_option("--lang", play.lang, "the game's language, zh or en (remembered; default: the system's)")
      ->check(CLI::IsMember({"zh", "en"}));
  // One names a store to use and the other asks for a temporary one, so giving both is a parse
  // error.
  cli.get_option("--store")->excludes(cli.get_option("--fresh"));

  App::DemoOptions demo;
  bool demoEngine = false;
  // The option's pointer is kept because --out below needs it for its needs() rule.
  CLI::Option* demoFlag = cli.add_flag("--demo-engine", demoEngine, "show the engine's showcase scene instead of the game");
  cli.add_option("--out", demo.out, "with --demo-engine: write it headless as a 1080 x 1920 PNG instead")
      ->needs(demoFlag);

  std::string labFile;
  CLI::App* lab = cli.add_subcommand("lab", "reproduce a board and moves headless; prints JSON lines");
  // A name without leading dashes makes this a positional argument: `lab board.json`.
  lab->add_option("FILE", labFile, "the lab's JSON input (- for standard input)")->required();

  App::ShotOptions shot;
  CLI::App* shotCmd = cli.add_subcommand("shot", "write a headless frame of the game as a 1080 x 1920 PNG");
  shotCmd->add_option("--out", shot.out, "the PNG to write")->required();
  shotCmd->add_option("--after", shot.after, "game seconds to run (default: until the first settle ends)");
  shotCmd->add_option("--variant", shot.variant, variantHelp)->check(CLI::IsMember({"1", "2", "3"}));
  shotCmd->add_option("--lab", shot.lab, "start from a lab file: its board and moves");
  shotCmd->add_option("--seed", shot.seed, "seed of the row generator (without --lab)");
  shotCmd->add_option("--lang", shot.lang, "the language of the texts, zh or en (default: the system's)")
      ->check(CLI::IsMember({"zh", "en"}));

  App::SimOptions sim;
  // These two stay text while parsing, so IsMember can check the names. They are turned into enum
  // values just before RunSim, and the strings here are the defaults when the options are absent.
  std::string simBot = "random", simSecondChance = "decline";
  CLI::App* simCmd = cli.add_subcommand("sim", "bots play whole rounds headless; one line per round and a summary");
  simCmd->add_option("--seed", sim.seed, "seed of the first round (round k plays seed + k - 1)")->required();
  simCmd->add_option("--rounds", sim.rounds, "rounds to play")->required()->check(CLI::Range(1, 10000000));
  simCmd->add_option("--bot", simBot, "random: any legal move; greedy: the most rows cleared, else the hint")
      ->check(CLI::IsMember({"random", "greedy"}));
  simCmd->add_option("--second-chance", simSecondChance, "what the bot answers to the second-chance offers")
      ->check(CLI::IsMember({"take", "decline"}));
  simCmd->add_option("--variant", sim.variant, variantHelp)->check(CLI::IsMember({"1", "2", "3"}));
  simCmd->add_flag("--json", sim.json, "one JSON object per line");
  simCmd->add_option("--max-turns", sim.maxTurns, "turns after which a round is stopped and reported")
      ->check(CLI::Range(1, 100000000));
  simCmd->add_option("--constant", sim.constants,
                    "NAME=VALUE: set a game constant in every round, e.g. B421Switch=true (repeatable)");
  // hardware_concurrency may return 0 when the count is unknown, and the clamp makes that 1; 64
  // CPUs give 16. This is only the default and must come before the parse, which overwrites it
  // when --jobs is given, then with up to 256.
  sim.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
  simCmd->add_option("--jobs", sim.jobs, "worker processes (default: one per CPU, at most 16); the output is the same")
      ->check(CLI::Range(1, 256));

  // CLI11 reports help and version by throwing as well, and cli.exit prints the text or the error
  // message, so the handler only has to choose the exit code.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with CLI11's code 0; every real parse error is Usage.
    return cli.exit(e) == 0 ? App::Exit::Ok : App::Exit::Usage;
  }
  // The window's options before a command would be silently ignored (`slidestack --seed 3 shot`):
  // refuse them instead.
  for (const CLI::App* command : {lab, shotCmd, simCmd}) {
    // A command converts to true when it was given, and require_subcommand allows one at most, so
    // the inner loop runs for no more than one command.
    if (!*command) continue;
    for (const CLI::Option* option : cli.get_options()) {
      // count() tells how often an option was typed, so defaults do not trip this. In `--seed 3
      // shot --out a.png` the window's own --seed has count 1 and is refused, while the --out
      // after `shot` belongs to the command and leaves the window's --out at 0.
      if (option->count() == 0) continue;
      std::cerr << "slidestack: " << option->get_name() << " before `" << command->get_name()
                << "` is an option of the window; give the command's own options after its name\n"
                << "Run with --help for more information.\n";
      return App::Exit::Usage;
    }
  }

  // No command can be active here, since --demo-engine before one was refused above.
  if (demoEngine) {
    // The demo has no size options of its own; it shares --width and --height, which were parsed
    // into play.
    demo.width = play.width;
    demo.height = play.height;
    return App::RunDemoEngine(demo, std::cerr);
  }
  if (*lab) return App::RunLab(labFile, std::cout, std::cerr);
  if (*shotCmd) return App::RunShot(shot, std::cerr);
  if (*simCmd) {
    // A thousand rounds of start-up notes would bury the one warning that matters.
    Engine::Log::SetLevel(Engine::Log::Level::Warn);
    // The result is dereferenced unchecked, which relies on IsMember having let through only names
    // that SimBotKindFromName knows. A new bot must be added in both places.
    sim.bot = *App::SimBotKindFromName(simBot);
    // IsMember leaves "decline" as the only other answer.
    sim.secondChance = simSecondChance == "take" ? App::SimSecondChance::Take : App::SimSecondChance::Decline;
    return App::RunSim(sim, std::cout, std::cerr);
  }
  // A size asked for on the command line wins over the window's remembered place.
  play.sizeGiven = cli.get_option("--width")->count() > 0 || cli.get_option("--height")->count() > 0;
  return App::RunPlay(play, std::cout, std::cerr);
}
