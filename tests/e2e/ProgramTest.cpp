// The program itself, as a player or a script runs it: the exit codes of app/ExitCodes.h, the
// PNG of `shot`, the message without a display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/ExitCodes.h"

namespace {

struct Ran {
  int code = -1;
  std::string out;
  std::string err;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/slidestack-program-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  // Runs the program with arguments under a shell; env is put in front (e.g. "env -u DISPLAY").
  Ran Run(const std::string& args, const std::string& env = "", const std::string& stdinText = "") {
    const auto in = _dir / "stdin", out = _dir / "stdout", err = _dir / "stderr";
    std::ofstream(in) << stdinText;
    const std::string command = env + " '" + SLIDESTACK_PROGRAM + "' " + args + " <'" + in.string() + "' >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Ran ran;
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.out = Read(out);
    ran.err = Read(err);
    return ran;
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // Width and height from a PNG's header; zeros when the bytes are no PNG.
  static std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    if (bytes.size() <= 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
    const auto be32 = [&bytes](std::size_t at) {
      std::uint32_t v = 0;
      for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
      return v;
    };
    return {be32(16), be32(20)};
  }

  std::filesystem::path _dir;
};

TEST_F(ProgramTest, SimPrintsTheSameLinesTwiceAndRefusesUnknownBots) {
  const std::string args = "sim --seed 1 --rounds 2 --bot greedy --second-chance decline --variant 2";
  const Ran first = Run(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out.rfind("round 1 seed 1: score ", 0), 0u) << first.out;
  EXPECT_NE(first.out.find("\nsummary: rounds 2 "), std::string::npos) << first.out;
  EXPECT_EQ(Run(args).out, first.out);
  // Rounds played by worker processes come back in order, byte for byte the same.
  const Ran oneProcess = Run("sim --seed 1 --rounds 5 --jobs 1");
  const Ran threeWorkers = Run("sim --seed 1 --rounds 5 --jobs 3");
  ASSERT_EQ(threeWorkers.code, 0) << threeWorkers.err;
  EXPECT_EQ(threeWorkers.out, oneProcess.out);

  const Ran json = Run("sim --seed 4 --rounds 1 --json");
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\"round\":1,\"seed\":4,", 0), 0u) << json.out;

}

TEST_F(ProgramTest, LabExitsBadInputOnBadInputAndReadsStandardInput) {
  const Ran bad = Run("lab -", "", "{\"board\": [[2,1,0,0,0,0],[2,1,1,0,0,0]]}");
  EXPECT_EQ(bad.code, App::Exit::BadInput);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_NE(bad.err.find("slidestack lab: board:"), std::string::npos) << bad.err;

  const Ran missing = Run("lab '" + (_dir / "nothing.json").string() + "'");
  EXPECT_EQ(missing.code, App::Exit::BadInput);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;

  const Ran good = Run("lab -", "", "{\"moves\": []}");
  EXPECT_EQ(good.code, 0) << good.err;
  EXPECT_EQ(std::count(good.out.begin(), good.out.end(), '\n'), 1);
  EXPECT_EQ(good.out.rfind("{\"move\":null,\"ok\":true,", 0), 0u) << good.out.substr(0, 80);
}

TEST_F(ProgramTest, LabRefusesDeeplyNestedOrHugeInputInOneLine) {
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
  };
  // Each of these overflowed the stack once the parse had succeeded (exit 139).
  const std::vector<std::string> hostile = {
      "{\"moves\": " + nested(100000) + "}",
      "{\"board\": " + nested(100000) + "}",
      "{\"queue\": " + nested(100000) + "}",
      "{\"constants\": {\"EmptyBlockRate\": " + nested(100000) + "}}",
  };
  for (const std::string& input : hostile) {
    SCOPED_TRACE(input.substr(0, 20));
    const Ran ran = Run("lab -", "", input);
    EXPECT_EQ(ran.code, App::Exit::BadInput);
    EXPECT_TRUE(ran.out.empty());
    EXPECT_EQ(ran.err, "slidestack lab: the input is nested deeper than 64 levels\n");
  }
  const Ran shot = Run("shot --out '" + (_dir / "x.png").string() + "' --lab -", "", hostile[0]);
  EXPECT_EQ(shot.code, App::Exit::BadInput);
  EXPECT_EQ(shot.err, "slidestack shot: the input is nested deeper than 64 levels\n");

  // 64 levels (the object, the list of moves, 62 more) are read; the odd move is refused on
  // its own and the lab goes on.
  const Ran deepest = Run("lab -", "", "{\"moves\": [" + nested(62) + "]}");
  EXPECT_EQ(deepest.code, 0) << deepest.err;
  EXPECT_EQ(std::count(deepest.out.begin(), deepest.out.end(), '\n'), 2) << deepest.err;

  const Ran huge = Run("lab -", "", "{\"moves\": [" + std::string(2 << 20, ' ') + "]}");
  EXPECT_EQ(huge.code, App::Exit::BadInput);
  EXPECT_EQ(huge.err, "slidestack lab: the standard input is more than 1048576 bytes\n");
}

TEST_F(ProgramTest, ShotWritesAPngOfTheReferenceResolution) {
  const auto png = _dir / "start.png";
  const Ran ran = Run("shot --out '" + png.string() + "'");
  ASSERT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(PngSize(Read(png)), std::make_pair(1080u, 1920u));
}

TEST_F(ProgramTest, DemoEngineWritesItsPngHeadlessOrNeedsADisplayForTheWindow) {
  const auto png = _dir / "demo.png";
  const Ran ran = Run("--demo-engine --out '" + png.string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  ASSERT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(PngSize(Read(png)), std::make_pair(1080u, 1920u));

  const Ran windowed = Run("--demo-engine", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(windowed.code, App::Exit::NoDisplay);
  EXPECT_NE(windowed.err.find("xvfb-run -a ./play"), std::string::npos) << windowed.err;
  EXPECT_EQ(std::count(windowed.err.begin(), windowed.err.end(), '\n'), 1) << windowed.err;

  EXPECT_EQ(Run("--out '" + png.string() + "'").code, App::Exit::Usage) << "--out alone belongs to nothing";
  EXPECT_EQ(Run("--demo-engine shot --out '" + png.string() + "'").code, App::Exit::Usage);
  const Ran unwritable = Run("--demo-engine --out '" + (_dir / "no" / "such" / "dir.png").string() + "'");
  EXPECT_EQ(unwritable.code, App::Exit::Failed);
  EXPECT_NE(unwritable.err.find("could not write"), std::string::npos) << unwritable.err;
}

TEST_F(ProgramTest, WithoutADisplayPlaySaysHowToPlayAnywayInOneLine) {
  const Ran ran = Run("--fresh", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(ran.code, App::Exit::NoDisplay);
  EXPECT_NE(ran.err.find("no display"), std::string::npos) << ran.err;
  EXPECT_NE(ran.err.find("xvfb-run -a ./play"), std::string::npos) << ran.err;
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
}

// The window on SDL's dummy driver: splash, loading, the game scene, up to the first frame
// that takes a drag, on a store of its own, with a line per frame in the frame log.
TEST_F(ProgramTest, PlayReachesAnInteractiveFrameInTheWindow) {
  const auto store = _dir / "play.db";
  const auto stats = _dir / "frames.txt";
  const Ran ran = Run("--store '" + store.string() + "' --quit-when-ready --frame-stats '" + stats.string() + "'",
                      "SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.out.rfind("first frame after ", 0), 0u) << ran.out;
  EXPECT_NE(ran.out.find("\ninteractive after "), std::string::npos) << ran.out;
  EXPECT_TRUE(std::filesystem::exists(store)) << "the round lives in the store it was given";
  std::ifstream in(stats);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "# frame start_s main_ms cpu_ms steps shown_px");
  long long frame = -1, expected = 0, shown = 0, anyShown = 0;
  double start = 0, ms = 0, cpu = 0;
  int steps = 0;
  while (in >> frame >> start >> ms >> cpu >> steps >> shown) {
    EXPECT_EQ(frame, expected++);
    EXPECT_GE(ms, 0.0);
    EXPECT_GE(cpu, 0.0);
    anyShown += shown;
  }
  EXPECT_GT(expected, 10) << "a line for every frame of the loop";
  EXPECT_GE(anyShown, 540 * 960) << "at least the first frame was shown whole";
}

// Every command refuses a wrong command line the same way: one message, Usage, nothing started
// (no window, no file written; a display-less environment would otherwise answer NoDisplay).
TEST_F(ProgramTest, BadArgumentsExitUsageInEveryCommand) {
  const std::string png = (_dir / "x.png").string();  // mkdtemp's name: no blanks to quote
  const char* const noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const std::vector<std::string> cases = {
      "--no-such-option",
      "--variant 7",
      "--width 10",
      "--store a --fresh",
      "no-such-command",
      "shot",  // --out is needed
      "shot --out " + png + " --variant 0",
      "shot --out " + png + " --after -1",
      "--seed 3 shot --out " + png,  // a window option given to a command means nothing there
      "--variant 2 sim --seed 1 --rounds 1",
      "lab",
      "lab a.json b.json",
      "sim --rounds 1",  // the seed is needed
      "sim --seed 1 --rounds 0",
      "sim --seed 1 --rounds 1 --bot clever",
      "sim --seed 1 --rounds 1 --jobs 0",
      "sim --seed 1 --rounds 1 --constant NoSuchSwitch=true",
      "sim --seed 1 --rounds 1 --constant B421Switch=3",  // a switch takes true or false
      "--constant B421Switch",
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    const Ran ran = Run(args, noDisplay);
    EXPECT_EQ(ran.code, App::Exit::Usage) << ran.err;
    EXPECT_TRUE(ran.out.empty()) << ran.out;
    EXPECT_FALSE(ran.err.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(_dir / "x.png"));

  const Ran badLab = Run("shot --out " + png + " --lab -", "", "{\"board\": 3}");
  EXPECT_EQ(badLab.code, App::Exit::BadInput);
  EXPECT_FALSE(std::filesystem::exists(_dir / "x.png"));
}

// --help and --version answer 0 at once, and every command's help ends with the exit codes.
TEST_F(ProgramTest, HelpListsTheExitCodesAndVersionNamesTheProgram) {
  const Ran version = Run("--version");
  EXPECT_EQ(version.code, App::Exit::Ok);
  EXPECT_EQ(version.out, std::string("slidestack ") + SLIDESTACK_VERSION + "\n");
  for (const char* args : {"--help", "lab --help", "shot --help", "sim --help"}) {
    SCOPED_TRACE(args);
    const Ran help = Run(args, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(help.code, App::Exit::Ok) << help.err;
    EXPECT_NE(help.out.find(App::Exit::HelpText), std::string::npos) << help.out;
  }
}

}  // namespace
