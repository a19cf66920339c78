// `slidestack sim` stopped by Ctrl-C (SIGINT to the whole process group, as a terminal sends
// it) or SIGTERM (to the parent alone, as a service manager sends it): it ends promptly with
// the rounds finished so far, whole lines only, their summary and 128 + the signal; no worker
// outlives it and no temporary store is left behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ExitCodes.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SimSignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/slidestack-simsignal-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    std::filesystem::create_directory(_dir / "tmp");
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  // Starts the simulator in a process group of its own, its temporary files under _dir/tmp.
  pid_t Start(const std::string& jobs) {
    const std::string out = (_dir / "out").string(), err = (_dir / "err").string(), tmp = (_dir / "tmp").string();
    std::filesystem::remove(out);  // the last run's lines must not count as this one's
    const pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      signal(SIGINT, SIG_DFL);
      signal(SIGTERM, SIG_DFL);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, 1);
      dup2(e, 2);
      setenv("TMPDIR", tmp.c_str(), 1);
      execl(SLIDESTACK_PROGRAM, SLIDESTACK_PROGRAM, "sim", "--seed", "1", "--rounds", "100000", "--jobs", jobs.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(pid, pid);  // also here, so the group exists before any signal is sent to it
    return pid;
  }

  // Waits until the simulator has printed `lines` round lines (it flushes each).
  bool WaitForLines(std::size_t lines) {
    for (int i = 0; i < 3000; ++i) {
      if (Lines(ReadFile(_dir / "out")).size() >= lines) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // The exit status once the process ended, or -1 after `seconds`.
  static int WaitExit(pid_t pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }

  std::filesystem::path _dir;
};

TEST_F(SimSignalTest, StopsWithTheFinishedRoundsTheirSummaryAndNoWorkerLeft) {
  struct Case {
    const char* jobs;
    int sig;
    bool group;  // to the whole process group (a terminal's Ctrl-C), else to the parent only
  };
  const Case cases[] = {{"1", SIGINT, true}, {"1", SIGTERM, false}, {"4", SIGINT, true}, {"4", SIGTERM, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("--jobs ") + c.jobs + (c.sig == SIGINT ? " SIGINT" : " SIGTERM"));
    const pid_t pid = Start(c.jobs);
    ASSERT_GT(pid, 0);
    if (!WaitForLines(2)) {
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      FAIL() << "no rounds printed: " << ReadFile(_dir / "err");
    }
    kill(c.group ? -pid : pid, c.sig);
    // Within a second as a rule; the margin is for a loaded machine or a sanitizer build.
    const int status = WaitExit(pid, 5.0);
    if (status == -1) {
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      FAIL() << "still running 5 s after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), App::Exit::Stopped(c.sig));
    // No worker survives its parent.
    EXPECT_EQ(kill(-pid, 0), -1);

    const std::string out = ReadFile(_dir / "out");
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n') << "a cut last line";
    const std::vector<std::string> lines = Lines(out);
    ASSERT_GE(lines.size(), 3u);
    const std::size_t rounds = lines.size() - 1;
    for (std::size_t i = 0; i < rounds; ++i) {
      EXPECT_EQ(lines[i].rfind("round " + std::to_string(i + 1) + " seed " + std::to_string(i + 1) + ": score ", 0), 0u)
          << lines[i];
    }
    EXPECT_EQ(lines.back().rfind("summary: rounds " + std::to_string(rounds) + " score mean ", 0), 0u) << lines.back();
    EXPECT_EQ(ReadFile(_dir / "err"), std::string("slidestack sim: stopped by ") +
                                          (c.sig == SIGINT ? "SIGINT" : "SIGTERM") + " after " +
                                          std::to_string(rounds) + " of 100000 rounds\n");
    EXPECT_TRUE(std::filesystem::is_empty(_dir / "tmp")) << "a temporary store was left behind";
  }
}

}  // namespace
