// The board lab on a small table of inputs, run in process as `slidestack lab` runs it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "app/Lab.h"

namespace {

using nlohmann::json;

struct LabRun {
  int code = -1;
  std::vector<json> lines;
  std::string out;
  std::string err;
};

LabRun RunLab(const std::string& input) {
  std::ostringstream out, err;
  LabRun run;
  run.code = App::RunLabText(input, out, err);
  run.out = out.str();
  run.err = err.str();
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(json::parse(line));
  return run;
}

// Row 0 misses only its first cell; the one-cell block above it fills the gap when it slides
// left, so the row clears: 3 + 4 + 1 cells at one point each.
constexpr const char* ClearingBoard =
    R"("board": [[3,2,1,0,0,0],[4,3,4,0,0,0],[1,1,9,0,0,0]],
       "queue": [[[2,5,0,0,0,0],[3,4,3,0,0,0],[2,1,6,0,0,0]], [[1,2,0,0,0,0],[4,3,2,0,0,0]],
                 [[2,2,0,0,0,0],[2,3,4,0,0,0]]])";

TEST(LabTest, ClearingMoveScoresAndEveryLineCarriesTheWholeState) {
  const LabRun run = RunLab(std::string("{") + ClearingBoard + R"(, "moves": [[-1, 0, 9]]})");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u);
  const json& start = run.lines[0];
  EXPECT_TRUE(start["move"].is_null());
  EXPECT_TRUE(start["ok"].get<bool>());
  EXPECT_FALSE(start.contains("error"));
  for (const char* member : {"board", "score", "best", "level", "queue", "hangNum", "hint", "overflow", "stats"}) {
    EXPECT_TRUE(start.contains(member)) << member;
  }
  EXPECT_EQ(start["board"].size(), 80u);
  EXPECT_EQ(start["board"][9], json::parse("[1,1,9,0,0,0]"));
  EXPECT_EQ(start["hint"], json::parse("[-1,0,9]")) << "the one clearing move";
  EXPECT_EQ(start["score"], 0);

  const json& moved = run.lines[1];
  EXPECT_EQ(moved["move"], json::parse("[-1,0,9]"));
  EXPECT_TRUE(moved["ok"].get<bool>());
  EXPECT_EQ(moved["score"], 8);
  EXPECT_EQ(moved["stats"]["SlideNumber"], 1);
  EXPECT_EQ(moved["stats"]["RemoveNumber"], 1);
  EXPECT_FALSE(moved["overflow"].get<bool>());
  // The cleared row is gone and the queued rows rose in the order given.
  EXPECT_EQ(moved["board"][0][0], 1) << moved["board"].dump();
  EXPECT_EQ(moved["board"][2], json::parse("[4,3,2,0,0,0]"));
}

struct RefusedCase {
  const char* move;
  const char* error;  // a piece of the error text
};

TEST(LabTest, RefusedMovesChangeNothingAndTheLabGoesOn) {
  const std::vector<RefusedCase> cases = {
      {"[1, 0, 4]", "can move 0..0 columns"},   // the four-block has no room to its right
      {"[-2, 0, 9]", "can move -1..6 columns"},  // past the left edge
      {"[1, 0, 0]", "no block starts at posIndex 0"},
      {"[1, 0, 5]", "no block starts at posIndex 5"},  // inside a block, not its first cell
      {"[0, 0, 9]", "0 columns"},
      {"[1, 1, 9]", "rows moved must be 0"},
      {"[1, 0, 80]", "outside 0..79"},
      {"\"left\"", "three integers"},
  };
  std::string moves;
  for (const RefusedCase& c : cases) moves += std::string(moves.empty() ? "" : ", ") + c.move;
  moves += ", [-1, 0, 9]";  // still playable after all of them
  const LabRun run = RunLab(std::string("{") + ClearingBoard + ", \"moves\": [" + moves + "]}");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), cases.size() + 2);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const json& line = run.lines[i + 1];
    SCOPED_TRACE(cases[i].move);
    EXPECT_FALSE(line["ok"].get<bool>());
    EXPECT_NE(line["error"].get<std::string>().find(cases[i].error), std::string::npos) << line["error"];
    EXPECT_EQ(line["board"], run.lines[0]["board"]);
    EXPECT_EQ(line["stats"], run.lines[0]["stats"]);
    EXPECT_EQ(line["queue"], run.lines[0]["queue"]);
  }
  EXPECT_TRUE(run.lines.back()["ok"].get<bool>());
  EXPECT_EQ(run.lines.back()["score"], 8);
}

// The gold bar's third power holds rows back for a while. A move in that window that drops
// and clears nothing ends in the very frame of the release, input open again at once: the lab
// still reports it as played.
TEST(LabTest, AMoveThatEndsInItsOwnFrameIsPlayed) {
  // Move 1: the single at 9 fills row 0 beside the gold bar (cells 1..3); the row clears and
  // opens the window. Move 2: the two-block (now at 12, on the four at 4) slides one right.
  const LabRun run = RunLab(R"({"board": [[3,2,1,3,0,0],[4,3,4,0,0,0],[1,1,9,0,0,0],[4,4,12,0,0,0],[2,5,20,0,0,0]],
                                "constants": {"SpecialGoldEffWeight": "0:0:1"},
                                "moves": [[-1,0,9],[1,0,12]]})");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[1]["stats"]["SpecialGoldShake"], 1) << "the gold's power was granted";
  const json& played = run.lines[2];
  EXPECT_TRUE(played["ok"].get<bool>()) << played.value("error", "");
  EXPECT_FALSE(played.contains("error"));
  EXPECT_EQ(played["stats"]["SlideNumber"], 2);
  EXPECT_EQ(played["board"][13], json::parse("[2,5,13,0,0,0]"));
  EXPECT_EQ(played["hangNum"], 2) << "no row rose in the window";
}

TEST(LabTest, BadInputIsOneMessageAndExitBadInput) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"not json", "not valid JSON"},
      {"[1, 2]", "one JSON object"},
      {R"({"board": [[2,1,0,0,0,0],[2,1,1,0,0,0]]})", "board"},       // overlapping blocks
      {R"({"board": [[2,9,0,0,0,0]]})", "board"},                     // no such colour
      {R"({"board": [[2,1,90,0,0,0]]})", "outside 0..79"},
      {R"({"board": [[2,1,0,0,0]]})", "6 integers"},
      {R"({"queue": [[[2,1,7,0,0,0]]]})", "queue row 0"},              // reaches past the row
      {R"({"constants": {"NoSuchSwitch": true}})", "NoSuchSwitch"},
      {R"({"constants": {"UpAnimTime": "fast"}})", "UpAnimTime"},
      {R"({"variant": "4"})", "variant"},
      {R"({"moves": {"a": 1}})", "moves"},
  };
  for (const auto& [input, message] : cases) {
    SCOPED_TRACE(input);
    const LabRun run = RunLab(input);
    EXPECT_EQ(run.code, App::Exit::BadInput);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(LabTest, TheSameInputGivesTheSameOutput) {
  // A new round (generated rows, seeded) with a few drags found by the hint each time would
  // depend on the output itself; fixed moves on a restored board with constants are enough.
  const std::string input = std::string("{") + ClearingBoard +
                            R"(, "seed": 7, "constants": {"UpAnimTime": 0.1}, "moves": [[-1,0,9],[1,0,0],[2,0,1]]})";
  const LabRun first = RunLab(input);
  const LabRun second = RunLab(input);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  const LabRun fresh1 = RunLab(R"({"seed": 3})");
  const LabRun fresh2 = RunLab(R"({"seed": 3})");
  EXPECT_EQ(fresh1.out, fresh2.out);
  EXPECT_NE(fresh1.out, RunLab(R"({"seed": 4})").out) << "the seed chooses the rows";
}

TEST(LabTest, StartingValuesHoldForARestoredAndForANewRound) {
  for (const std::string& board : {std::string(ClearingBoard) + ", ", std::string()}) {
    SCOPED_TRACE(board.empty() ? "new round" : "restored board");
    const LabRun run = RunLab("{" + board + R"("score": 120, "best": 900, "slideNumber": 14})");
    ASSERT_EQ(run.code, 0) << run.err;
    const json& start = run.lines.at(0);
    EXPECT_EQ(start["score"], 120);
    EXPECT_EQ(start["best"], 900);
    EXPECT_EQ(start["stats"]["SlideNumber"], 14);
  }
}

}  // namespace
