// CPU of the windowed game (release build: point SLIDESTACK_PROGRAM at build/release/src/slidestack)
// under a virtual display (Xvfb), measured from outside like a player's task manager would:
// the process's user + system time over a window of real time, after the start has settled.
// States: the first-play guide (its hand moving), a round waiting for a drag (only the sky,
// the mascot and the light sweep moving; in each layout), and the same screen with that
// ambient motion taken away (--still: the window loop's own cost on a screen that does not
// change). Waiting for a drag, the game would show its move hint after a few idle seconds and
// animate it; that is motion of its own, so the hint is kept away there. The game's frame log
// says what was really shown in the window measured (frames and pixels a second): the guide
// near 60 frames a second, the sky a few small areas, still nothing. Each repetition starts a
// fresh game; report min / median / max with --benchmark_repetitions. Skipped when there is no
// Xvfb.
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

#include "engine/store/SettingsStore.h"
#include "support/QuietMain.h"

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

// Frames and pixels the window showed in the last `seconds` of its frame log
// ("frame start_s main_ms cpu_ms steps shown_px").
struct Shown {
  double frames = 0.0;
  double pixels = 0.0;
};
Shown ShownInLast(const fs::path& log, double seconds) {
  std::ifstream in(log);
  std::vector<std::pair<double, double>> lines;  // start, pixels shown
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    long long frame = 0;
    double start = 0.0, mainMs = 0.0, cpuMs = 0.0, px = 0.0;
    int steps = 0;
    if (fields >> frame >> start >> mainMs >> cpuMs >> steps >> px) lines.emplace_back(start, px);
  }
  Shown shown;
  if (lines.empty()) return shown;
  const double from = lines.back().first - seconds;
  for (const auto& [start, px] : lines) {
    if (start < from || px <= 0.0) continue;
    shown.frames += 1.0;
    shown.pixels += px;
  }
  return shown;
}

enum class State { Guide, Sky, Still };

void BM_WindowCpu(benchmark::State& state, State what, const char* variant) {
  VirtualDisplay display;
  if (display.Display().empty()) {
    state.SkipWithError("no Xvfb here");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("slidestack-cpu-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path store = dir / "settings.db";
  const fs::path frameLog = dir / "frames.txt";
  constexpr double Settle = 9.0, Window = 10.0;
  long peakKb = 0, anonKb = 0;
  Shown shown;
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
      std::vector<const char*> args = {"slidestack", "--store", store.c_str(), "--variant", variant,
                                       "--frame-stats", frameLog.c_str()};
      if (what != State::Guide) {
        for (const char* a : {"--constant", "ClearTipTimeMax=1000000"}) args.push_back(a);
      }
      if (what == State::Still) args.push_back("--still");
      args.push_back(nullptr);
      execv(program.c_str(), const_cast<char* const*>(args.data()));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(Settle));
    const double before = ProcessCpuSeconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(Window));
    const double after = ProcessCpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // A game that quit early (a bad option, no display) would read as a very light one.
    const bool ran = waitpid(pid, nullptr, WNOHANG) == 0;
    peakKb = ProcessStatusKb(pid, "VmHWM");
    anonKb = ProcessStatusKb(pid, "RssAnon");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!ran || before < 0 || after < 0) {
      state.SkipWithError("the game did not run");
      break;
    }
    // The log is complete once the game has closed it (it ends on SIGTERM like a closed window).
    shown = ShownInLast(frameLog, Window);
    const double share = (after - before) / wall;
    state.SetIterationTime(after - before);
    state.counters["cpu_percent"] = share * 100.0;
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["anon_MB"] = static_cast<double>(anonKb) / 1024.0;
  state.counters["shown/s"] = shown.frames / Window;
  state.counters["px_shown/s"] = shown.pixels / Window;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

BENCHMARK_CAPTURE(BM_WindowCpu, guide, State::Guide, "3")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCpu, sky, State::Sky, "3")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCpu, sky_v2, State::Sky, "2")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCpu, sky_v1, State::Sky, "1")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCpu, still, State::Still, "3")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Bench::RunQuietly(argc, argv); }
