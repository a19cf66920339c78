#include "app/SimWorkers.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "app/StopSignals.h"

namespace App {
namespace {

// One round on the wire: fixed size, so a read is a whole round or a worker gone.
struct WireRound {
  int index, score, turns, level, rows, combo, ice, gold, secondChances;
  std::uint32_t seed;
  char end[24];
};

// How often a wait for a worker looks at the stop flag: a signal that lands just before the
// wait begins is seen this late at most.
constexpr int StopPollMs = 50;
// A stopped worker gets this long to drop its round and clean up before it is killed.
constexpr int StopGraceMs = 500;

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR && !StopSignals::Caught()) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// False when the worker is gone or a stop signal came.
bool ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    if (StopSignals::Caught()) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, StopPollMs);
    if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
    if (polled < 0) return false;
    const ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Asks every worker to stop and reaps it: SIGTERM (a worker drops its round and removes its
// temporary store), then SIGKILL for one still there after the grace time.
void StopWorkers(const std::vector<pid_t>& workers) {
  for (pid_t pid : workers) kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StopGraceMs);
  std::vector<pid_t> left = workers;
  while (!left.empty()) {
    std::erase_if(left, [](pid_t pid) {
      const pid_t r = waitpid(pid, nullptr, WNOHANG);
      return r == pid || (r < 0 && errno == ECHILD);
    });
    if (left.empty()) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      for (pid_t pid : left) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
      break;
    }
    poll(nullptr, 0, 10);
  }
}

WireRound ToWire(const SimRound& r) {
  WireRound w{};
  w.index = r.index;
  w.score = r.score;
  w.turns = r.turns;
  w.level = r.level;
  w.rows = r.rows;
  w.combo = r.combo;
  w.ice = r.ice;
  w.gold = r.gold;
  w.secondChances = r.secondChances;
  w.seed = r.seed;
  std::strncpy(w.end, r.end.c_str(), sizeof w.end - 1);
  return w;
}

SimRound FromWire(const WireRound& w) {
  SimRound r;
  r.index = w.index;
  r.score = w.score;
  r.turns = w.turns;
  r.level = w.level;
  r.rows = w.rows;
  r.combo = w.combo;
  r.ice = w.ice;
  r.gold = w.gold;
  r.secondChances = w.secondChances;
  r.seed = w.seed;
  r.end.assign(w.end, strnlen(w.end, sizeof w.end));
  return r;
}

}  // namespace

bool PlayRoundsInWorkers(const SimOptions& options, int jobs, const std::function<void(const SimRound&)>& onRound,
                         std::string& error) {
  jobs = std::clamp(jobs, 1, std::max(1, options.rounds));
  std::vector<int> reads;
  std::vector<pid_t> workers;
  const auto stopAll = [&] {
    for (int fd : reads) close(fd);
    StopWorkers(workers);
  };
  for (int w = 0; w < jobs; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      error = std::string("no pipe for a worker: ") + std::strerror(errno);
      stopAll();
      return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      error = std::string("no worker process: ") + std::strerror(errno);
      close(fds[0]);
      close(fds[1]);
      stopAll();
      return false;
    }
    if (pid == 0) {
      close(fds[0]);
      for (int fd : reads) close(fd);
      for (int i = w + 1; i <= options.rounds; i += jobs) {
        const SimRound round = PlaySimRound(options, i);
        if (round.end == Interrupted) break;
        const WireRound wire = ToWire(round);
        if (!WriteAll(fds[1], &wire, sizeof wire)) _exit(1);
      }
      close(fds[1]);
      // Nothing of the parent's (buffers, static destructors) may run twice.
      _exit(0);
    }
    close(fds[1]);
    reads.push_back(fds[0]);
    workers.push_back(pid);
  }
  for (int i = 1; i <= options.rounds; ++i) {
    WireRound wire{};
    if (!ReadAll(reads[static_cast<std::size_t>((i - 1) % jobs)], &wire, sizeof wire) || wire.index != i) {
      error = StopSignals::Caught() ? std::string("stopped") : "the worker playing round " + std::to_string(i) + " ended early";
      stopAll();
      return false;
    }
    onRound(FromWire(wire));
  }
  for (int fd : reads) close(fd);
  bool clean = true;
  for (pid_t pid : workers) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) clean = false;
  }
  if (!clean) error = "a worker did not end cleanly";
  return clean;
}

}  // namespace App
