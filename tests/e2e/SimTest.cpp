// The self-play simulator, in process as `slidestack sim` runs it: the same arguments give the
// same bytes, a round replays on its own seed, the turn cap ends a round, the bots' moves.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "app/Lab.h"
#include "app/Sim.h"
#include "app/SimBot.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "e2e/GameFixture.h"
#include "game/GamePlayDialog.h"

namespace {

using Models::Blocks;
using Models::MoveData;

struct SimRun {
  int code = -1;
  std::string out;
  std::string err;
  std::vector<std::string> lines;
};

SimRun RunSim(const App::SimOptions& options) {
  std::ostringstream out, err;
  SimRun run;
  run.code = App::RunSim(options, out, err);
  run.out = out.str();
  run.err = err.str();
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  return run;
}

App::SimOptions Options(std::uint32_t seed, int rounds, App::SimBotKind bot) {
  App::SimOptions o;
  o.seed = seed;
  o.rounds = rounds;
  o.bot = bot;
  return o;
}

TEST(SimTest, TheSameArgumentsPrintTheSameBytesWithEitherBot) {
  for (const App::SimBotKind bot : {App::SimBotKind::Random, App::SimBotKind::Greedy}) {
    const SimRun first = RunSim(Options(7, 2, bot));
    const SimRun second = RunSim(Options(7, 2, bot));
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.lines.size(), 3u) << first.out;
    EXPECT_EQ(first.out, second.out) << App::SimBotKindName(bot);
    EXPECT_EQ(first.lines[0].rfind("round 1 seed 7: score ", 0), 0u) << first.lines[0];
    EXPECT_EQ(first.lines[1].rfind("round 2 seed 8: score ", 0), 0u) << first.lines[1];
    EXPECT_EQ(first.lines[2].rfind("summary: rounds 2 score mean ", 0), 0u) << first.lines[2];
  }
}

TEST(SimTest, JsonLinesCarryEveryFigureAndARoundReplaysOnItsOwnSeed) {
  App::SimOptions two = Options(20, 2, App::SimBotKind::Greedy);
  two.json = true;
  const SimRun run = RunSim(two);
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u);
  const nlohmann::json second = nlohmann::json::parse(run.lines[1]);
  for (const char* member :
       {"round", "seed", "score", "turns", "level", "rows", "combo", "ice", "gold", "secondChances", "end"}) {
    EXPECT_TRUE(second.contains(member)) << member;
  }
  EXPECT_EQ(second["seed"], 21);
  EXPECT_EQ(second["end"], "game-over") << "a greedy round ends long before the cap";
  EXPECT_GT(second["turns"].get<int>(), 0);
  EXPECT_GE(second["level"].get<int>(), 1);
  const nlohmann::json summary = nlohmann::json::parse(run.lines[2])["summary"];
  EXPECT_EQ(summary["rounds"], 2);
  EXPECT_EQ(summary["ends"]["game-over"], 2);

  // Round 2 of seed 20 is round 1 of seed 21: a designer can rerun one round alone.
  App::SimOptions one = Options(21, 1, App::SimBotKind::Greedy);
  one.json = true;
  const SimRun alone = RunSim(one);
  ASSERT_EQ(alone.lines.size(), 2u);
  nlohmann::json first = nlohmann::json::parse(alone.lines[0]);
  first["round"] = 2;
  EXPECT_EQ(first, second);
}

TEST(SimTest, TakingTheSecondChanceWindsBackAndPlaysOnWhereDecliningEndsTheRound) {
  App::SimOptions o = Options(1, 1, App::SimBotKind::Greedy);
  o.maxTurns = 80;
  o.secondChance = App::SimSecondChance::Decline;
  const App::SimRound declined = App::PlaySimRound(o, 1);
  ASSERT_EQ(declined.end, "game-over");
  EXPECT_EQ(declined.secondChances, 0);
  ASSERT_LT(declined.turns, o.maxTurns);

  // The same round up to its overflow; then the free offer and the (demo) video wind it back
  // through the real dialog, tapped with a finger, and the bot plays on.
  o.secondChance = App::SimSecondChance::Take;
  const App::SimRound taken = App::PlaySimRound(o, 1);
  EXPECT_GE(taken.secondChances, 1);
  EXPECT_GT(taken.turns, declined.turns);
  EXPECT_NE(taken.end, "refused");
  EXPECT_NE(taken.end, "stalled");
}

TEST(SimTest, ARoundPastTheTurnCapIsStoppedAndReportedAsSuch) {
  App::SimOptions o = Options(3, 1, App::SimBotKind::Greedy);
  o.maxTurns = 4;
  const App::SimRound round = App::PlaySimRound(o, 1);
  EXPECT_EQ(round.end, "turn-cap");
  EXPECT_EQ(round.turns, 4);
}

TEST(SimTest, BigStepsLeaveEveryViewOnItsBlock) {
  // The simulator skips the waits with big frames; each time input opens, the screen must show
  // exactly the board the rules hold.
  int checked = 0;
  App::PlaySimRound(Options(5, 1, App::SimBotKind::Random), 1, [&](App::HeadlessGame& game, const App::SimRound&) {
    UI::GamePlayDialog* screen = game.Game();
    ASSERT_NE(screen, nullptr);
    E2E::ExpectViewsMatchModel(*screen);
    ++checked;
  });
  EXPECT_GT(checked, 3);
}

TEST(SimTest, BotsMoveOnlyWhereTheRowIsFreeAndGreedyTakesTheClear) {
  // Row 0 misses its first cell; the one-cell block above fills it by sliding left.
  std::string error;
  const auto input = App::ParseLabInput(
      R"({"board": [[3,2,1,0,0,0],[4,3,4,0,0,0],[1,1,9,0,0,0]], "queue": [[[2,5,0,0,0,0],[3,4,3,0,0,0]]]})", error);
  ASSERT_TRUE(input) << error;
  App::LabSession lab(*input, false);
  ASSERT_TRUE(lab.Start());
  const std::vector<MoveData> moves = App::LegalMoves();
  // The 3-block at 1: one left; the 4-block at 4: nothing; the 1-block at 9: one left, six right.
  const std::vector<MoveData> expected{{-1, 0, 1}, {-1, 0, 9}, {1, 0, 9}, {2, 0, 9}, {3, 0, 9},
                                       {4, 0, 9}, {5, 0, 9}, {6, 0, 9}};
  EXPECT_EQ(moves, expected);
  App::SimBot greedy(App::SimBotKind::Greedy, 1);
  EXPECT_EQ(greedy.Choose(), (MoveData{-1, 0, 9}));
  App::SimBot random(App::SimBotKind::Random, 1);
  for (int i = 0; i < 20; ++i) {
    const auto move = random.Choose();
    ASSERT_TRUE(move);
    EXPECT_NE(std::find(expected.begin(), expected.end(), *move), expected.end());
  }
}

TEST(SimTest, SummaryFigures) {
  struct Case {
    std::vector<int> values;
    double mean, median;
    int p90;
  };
  for (const Case& c : std::vector<Case>{{{}, 0.0, 0.0, 0},
                                         {{5}, 5.0, 5.0, 5},
                                         {{4, 1, 3, 2}, 2.5, 2.5, 4},
                                         {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 5.5, 5.5, 9},
                                         {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100}, 10.0, 1.0, 1}}) {
    const App::SimSummaryFigures f = App::Summarize(c.values);
    EXPECT_DOUBLE_EQ(f.mean, c.mean);
    EXPECT_DOUBLE_EQ(f.median, c.median);
    EXPECT_EQ(f.p90, c.p90);
  }
}

TEST(SimTest, BadOptionsExitUsage) {
  App::SimOptions o = Options(1, 0, App::SimBotKind::Random);
  EXPECT_EQ(RunSim(o).code, App::Exit::Usage);
  o.rounds = 1;
  o.jobs = 0;
  EXPECT_EQ(RunSim(o).code, App::Exit::Usage);
  o.jobs = 1;
  o.variant = std::string("9");  // a temporary: GCC 12 -O3 warns (-Wrestrict) on the one-letter literal
  const SimRun bad = RunSim(o);
  EXPECT_EQ(bad.code, App::Exit::Usage);
  EXPECT_TRUE(bad.out.empty());
}

}  // namespace
