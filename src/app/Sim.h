#pragma once
// `slidestack sim`: bots play whole rounds of the real game screen, headless and
// fast-forwarded, each drag a finger through the same input path as the lab. One line per
// round and a summary; the same arguments print the same bytes. The studio's balancing tool:
// change a table, run a thousand rounds, compare the summaries.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SimBot.h"

namespace App {

enum class SimSecondChance { Take, Decline };

struct SimOptions {
  std::uint32_t seed = 1;
  int rounds = 1;
  SimBotKind bot = SimBotKind::Random;
  SimSecondChance secondChance = SimSecondChance::Decline;
  std::string variant = "3";
  bool json = false;
  // A round still running after this many turns is stopped and reported as such.
  int maxTurns = 3000;
  // Worker processes playing rounds side by side (1: all in this process). The output is the
  // same with any number.
  int jobs = 1;
  // Constants set by name after each round's scene set-up, NAME=VALUE (Models::ConstantSettings),
  // like the lab's "constants": e.g. "B421Switch=true".
  std::vector<std::string> constants;
  // Each round's game makes everything it loads before its scene (HeadlessGameOptions).
  bool prepareAssets = false;
};

struct SimRound {
  int index = 0;           // 1-based
  std::uint32_t seed = 0;  // the game's seed for this round: the run's seed + index - 1
  int score = 0;
  int turns = 0;
  int level = 1;  // the highest reached
  int rows = 0;
  int combo = 0;  // the highest
  int ice = 0;
  int gold = 0;
  int secondChances = 0;
  // "game-over" (the board overflowed and no second chance went on), "turn-cap",
  // "no-move" (no block could move), "refused" (the screen took a legal drag neither time),
  // "stalled" (a turn or the start never gave input back), Interrupted (a stop signal came;
  // never printed).
  std::string end;
};

inline constexpr const char* Interrupted = "interrupted";

class HeadlessGame;
// Called each time input opens, before the bot chooses (benchmarks collect boards, tests
// look at the screen).
using SimTurnObserver = std::function<void(HeadlessGame& game, const SimRound& soFar)>;

// Plays one round (index 1-based) on its own headless game.
SimRound PlaySimRound(const SimOptions& options, int index, const SimTurnObserver& observer = {});

struct SimSummaryFigures {
  double mean = 0.0;
  double median = 0.0;
  int p90 = 0;
};
// Mean, median (the middle two averaged) and 90th percentile (nearest rank) of values.
SimSummaryFigures Summarize(std::vector<int> values);

std::string SimRoundLine(const SimRound& round, bool json);
std::string SimSummaryLine(const std::vector<SimRound>& rounds, bool json);

// Runs the rounds, printing each line in round order. Exit code (ExitCodes.h): Ok; Usage for bad
// options (a constant that is not NAME=VALUE of a constant of the game too); Failed when a
// worker failed. Ctrl-C or SIGTERM stop it within a turn: the rounds finished so far, their
// summary, one line on err, and Stopped(signal) (130, 143).
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
