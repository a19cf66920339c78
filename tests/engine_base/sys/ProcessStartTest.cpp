// Start-up timings count from the process's start, loading included, but not the time a
// launcher spent in the same process before it exec'd the game (./play builds first).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/sys/Clock.h"

namespace {

constexpr const char* PrintVariable = "SLIDESTACK_PRINT_PROCESS_START";

// Run by the test below in a re-executed copy of this program: prints its reading.
TEST(ProcessStart, PrintsItsReadingWhenAsked) {
  if (std::getenv(PrintVariable) == nullptr) GTEST_SKIP() << "only in the copy the next test starts";
  std::printf("process start %.6f\n", Engine::Sys::SecondsSinceProcessStart());
}

// This program again, after `delay` seconds in the same process (a launcher at work).
double ReadingAfter(unsigned delayMs) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    usleep(delayMs * 1000);
    setenv(PrintVariable, "1", 1);
    execl("/proc/self/exe", "tests_engine_base", "--gtest_filter=ProcessStart.PrintsItsReadingWhenAsked",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const auto at = text.find("process start ");
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + 14);
}

TEST(ProcessStart, CountsLoadingButNotALauncherThatExecsTheProgramLater) {
  const double direct = ReadingAfter(0);
  EXPECT_GT(direct, 0.0);
  EXPECT_LT(direct, 2.0);
  const double late = ReadingAfter(2500);
  EXPECT_GE(late, 0.0);
  EXPECT_LT(late, 2.0) << "the launcher's 2.5 s counted as the game's start-up";
  // The choice between the two readings.
  EXPECT_DOUBLE_EQ(Engine::Sys::FromProcessStart(0.35, 0.30), 0.35);  // loading counts
  EXPECT_DOUBLE_EQ(Engine::Sys::FromProcessStart(0.20, 0.30), 0.30);  // never less than since loading
  EXPECT_DOUBLE_EQ(Engine::Sys::FromProcessStart(220.6, 0.30), 0.30);  // a build before the exec
}

}  // namespace
