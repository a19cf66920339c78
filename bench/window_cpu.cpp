// CPU of the windowed game (release build: point SLIDESTACK_PROGRAM at build/release/src/slidestack)
// under a virtual display (Xvfb), measured from outside like a player's task manager would:
// the process's user + system time over a window of real time, after the start has settled.
// States: the first-play guide (its hand moving), a round waiting for a drag (only the sky,
// the mascot and the light sweep moving), and the same screen with that ambient motion taken
// away (--still: the window loop's own cost on a screen that does not change). Each
// repetition starts a fresh game; report min / median / max with --benchmark_repetitions.
// Skipped when there is no Xvfb.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

std::string Program() {
  const char* env = getenv("SLIDESTACK_PROGRAM");
  return env && *env ? env : SLIDESTACK_PROGRAM;
}

std::optional<std::string> FindXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const fs::path p = fs::path(dir) / "Xvfb";
    if (access(p.c_str(), X_OK) == 0) return p.string();
  }
  return std::nullopt;
}

// A virtual X server on a free display, for as long as this lives.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const auto xvfb = FindXvfb();
    if (!xvfb) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      execl(xvfb->c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buffer[32] = {};
    std::size_t n = 0;
    while (n < sizeof buffer - 1) {
      const ssize_t got = read(fds[0], buffer + n, 1);
      if (got <= 0 || buffer[n] == '\n') break;
      ++n;
    }
    close(fds[0]);
    if (n > 0) _display = std::string(1, ':').append(buffer, n);  // not ":" + ...: GCC 12 -O3 -Wrestrict
  }
  ~VirtualDisplay() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
  }
  const std::string& Display() const { return _display; }

 private:
  pid_t _pid = -1;
  std::string _display;
};

double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long ProcessStatusKb(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
  }
  return -1;
}

enum class State { Guide, Sky, Still };

void BM_WindowCpu(benchmark::State& state, State what) {
  VirtualDisplay display;
  if (display.Display().empty()) {
    state.SkipWithError("no Xvfb here");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("slidestack-cpu-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path store = dir / "settings.db";
  constexpr double Settle = 9.0, Window = 10.0;
  double cpuSum = 0.0;
  long peakKb = 0, anonKb = 0;
  for (auto _ : state) {
    fs::remove(store);
    if (what != State::Guide) {
      // The guide counts as done: the round waits for a drag.
      auto s = Engine::SettingsStore::Open(store);
      s->SetString("GUIDE", R"({"step":4,"end":true})");
      s->Flush();
    }
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("DISPLAY", display.Display().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("SDL_VIDEODRIVER");
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      const std::string program = Program();
      if (what == State::Still) {
        execl(program.c_str(), "slidestack", "--store", store.c_str(), "--still", static_cast<char*>(nullptr));
      } else {
        execl(program.c_str(), "slidestack", "--store", store.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(Settle));
    const double before = ProcessCpuSeconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(Window));
    const double after = ProcessCpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    peakKb = ProcessStatusKb(pid, "VmHWM");
    anonKb = ProcessStatusKb(pid, "RssAnon");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (before < 0 || after < 0) {
      state.SkipWithError("the game did not run");
      break;
    }
    const double share = (after - before) / wall;
    cpuSum += share;
    state.SetIterationTime(after - before);
    state.counters["cpu_percent"] = share * 100.0;
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["anon_MB"] = static_cast<double>(anonKb) / 1024.0;
  std::error_code ec;
  fs::remove_all(dir, ec);
  (void)cpuSum;
}

BENCHMARK_CAPTURE(BM_WindowCpu, guide, State::Guide)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCpu, sky, State::Sky)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCpu, still, State::Still)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetLevel(Engine::Log::Level::Error);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
