#include "app/StopSignals.h"

#include <signal.h>

namespace App {
namespace {

volatile sig_atomic_t g_caught = 0;
volatile sig_atomic_t g_seen[2] = {0, 0};

constexpr int Watched[] = {SIGINT, SIGTERM};
struct sigaction g_before[2];
bool g_installed[2] = {false, false};

void OnSignal(int sig) {
  const int i = sig == SIGINT ? 0 : 1;
  if (g_seen[i]) {
    // Asked twice: do what the signal does by default, now.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  g_seen[i] = 1;
  if (g_caught == 0) g_caught = sig;
}

}  // namespace

StopSignals::StopSignals() {
  g_caught = 0;
  g_seen[0] = 0;
  g_seen[1] = 0;
  for (int i = 0; i < 2; ++i) {
    struct sigaction now {};
    sigaction(Watched[i], nullptr, &g_before[i]);
    if (g_before[i].sa_handler == SIG_IGN) continue;
    now.sa_handler = OnSignal;
    sigemptyset(&now.sa_mask);
    // No SA_RESTART: a blocking read or wait returns EINTR, so the one waiting sees the flag.
    now.sa_flags = 0;
    g_installed[i] = sigaction(Watched[i], &now, nullptr) == 0;
  }
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 2; ++i) {
    if (g_installed[i]) sigaction(Watched[i], &g_before[i], nullptr);
    g_installed[i] = false;
  }
}

int StopSignals::Caught() { return g_caught; }

const char* StopSignals::Name(int sig) { return sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "a signal"; }

}  // namespace App
