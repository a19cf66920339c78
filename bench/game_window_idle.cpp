// CPU used by the real game window while a round waits for the player's next drag and only the
// screen's decoration moves (the turning moon, the shooting stars, the mascot's idles in
// variant "3", the light sweep over the score plate), as a share of one core. The program
// runs in a virtual X display (Xvfb, which this bench starts; skipped without it) with the
// engine's software renderer, as on a machine without a GPU. The share is read from the
// kernel's accounting of the game's process over a 10 s window that starts 4 s after launch,
// past the start-up and the intro.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double SettleSeconds = 4.0;
constexpr double WindowSeconds = 10.0;

bool OnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int devnull = open("/dev/null", O_RDWR);
  dup2(devnull, 0);
  dup2(devnull, 1);
  dup2(devnull, 2);
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

// utime + stime of a live process, in seconds.
std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::stringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A private display: Xvfb picks a free number and writes it to the pipe it is given.
std::optional<std::pair<pid_t, std::string>> StartDisplay() {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(fds[0]);
  if (number.empty()) {
    Stop(pid);
    return std::nullopt;
  }
  return std::make_pair(pid, ":" + number);
}

void BM_WindowIdleCpu(benchmark::State& state) {
  if (!OnPath("Xvfb")) {
    state.SkipWithError("no Xvfb on PATH");
    return;
  }
  const std::string variant = std::to_string(state.range(0));
  for (auto _ : state) {
    auto display = StartDisplay();
    if (!display) {
      state.SkipWithError("Xvfb did not start");
      return;
    }
    const pid_t game = Spawn({SLIDESTACK_PROGRAM, "--fresh", "--variant", variant},
                             {"DISPLAY=" + display->second, "SDL_AUDIODRIVER=dummy"});
    std::this_thread::sleep_for(std::chrono::duration<double>(SettleSeconds));
    const auto before = CpuSeconds(game);
    std::this_thread::sleep_for(std::chrono::duration<double>(WindowSeconds));
    const auto after = CpuSeconds(game);
    Stop(game);
    Stop(display->first);
    if (!before || !after) {
      state.SkipWithError("the game was not running (no display it could open?)");
      return;
    }
    const double used = *after - *before;
    state.SetIterationTime(used);
    state.counters["core_pct"] = 100.0 * used / WindowSeconds;
  }
  state.SetLabel("variant " + variant + ", 540 x 960 window, CPU s per 10 s");
}
BENCHMARK(BM_WindowIdleCpu)->DenseRange(1, 3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
