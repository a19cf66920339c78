// The main thread's time for each frame of a whole round, as the window spends it without a
// GPU: the logic step and the redraw of what changed at 540 x 960, every frame at 1/60 s, from
// the first frame that takes a drag through turns, the danger warning, the second-chance
// dialog (taken once, with its video), to the game-over dialog. Reports the median, the 99th
// percentile and the longest frame, and what the game was doing in the longest. The start
// (splash to first drag) is measured in the window itself: --frame-stats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/SimBot.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "services/ManagerDialog.h"
#include "support/QuietMain.h"

namespace {

// Plays a round with a bot through injected touches and records how long each frame takes. The
// benchmark turns each move into a drag, waits for input to reopen and answers the dialogs when
// the round is over, finding their buttons by a depth-first search by name that passes a null root
// back as null. Every frame of play goes through Frames::One, which keeps the time and remembers
// the phase of the slowest. The percentiles are worked out after the round, with the timer paused.
Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
  if (root == nullptr || root->Name() == name) return root;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (Engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
  }
  return nullptr;
}

class Frames {
 public:
  explicit Frames(App::HeadlessGame& game) : _game(game) {}
  // Times the logic step and the redraw together. The comparison is strict, so of two equally slow
  // frames the earlier one keeps its phase.
  void One(const char* phase) {
    const auto t0 = std::chrono::steady_clock::now();
    _game.Step();
    _game.Runner().Render();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    times.push_back(ms);
    if (ms > longest) {
      longest = ms;
      longestPhase = phase;
    }
  }
  // The condition is tested before each frame, so nothing runs if it already holds. The limit
  // counts frames, 3 seconds being 180, and reaching it is not reported: callers go on either way.
  void Until(const std::function<bool()>& done, double seconds, const char* phase) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) One(phase);
  }
  // Presses the middle of the button, down in one frame and up in the next, and both frames are
  // timed. False means the button or its screen point was not found; true says only that the
  // touches were sent.
  bool Tap(const char* dialog, const char* button) {
    Engine::GameObject* d = Manager::ManagerDialog::IsExistDialog(dialog);
    Engine::GameObject* b = FindNamed(d, button);
    if (b == nullptr) return false;
    const Engine::Rect r = b->LocalRect();
    Engine::Vec2 at;
    if (!Engine::EventSystem::LocalPointToScreenPoint(b, {r.x + r.width / 2, r.y + r.height / 2}, at)) return false;
    Engine::Input::InjectTouchDown(0, at.x, at.y);
    One("tap");
    Engine::Input::InjectTouchUp(0, at.x, at.y);
    One("tap");
    return true;
  }
  std::vector<double> times;
  double longest = 0;
  std::string longestPhase;

 private:
  App::HeadlessGame& _game;
};

void BM_RoundFrameTimes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    App::HeadlessGameOptions options;
    options.draws = true;
    options.width = 540;
    options.height = 960;
    options.seed = 5;
    options.prepareAssets = true;
    App::HeadlessGame game(options);
    if (!game.Start()) {
      state.SkipWithError("input never opened");
      break;
    }
    // The whole picture is drawn while the timer is paused, so the first recorded frame does not
    // pay for it.
    game.Runner().RenderWhole();
    state.ResumeTiming();
    Frames frames(game);
    App::SimBot bot(App::SimBotKind::Random, 11);
    int secondChances = 0;
    for (int turn = 0; turn < 2000; ++turn) {
      if (App::HeadlessGame::RoundOver()) {
        frames.Until([] { return Manager::ManagerDialog::IsExistDialog("SecondChanceDialog") != nullptr; }, 3,
                     "the overflow");
        // The count goes up even when the tap fails, so the second chance is tried once at most;
        // the next time the round is over, the code falls through to the refusal.
        if (secondChances++ == 0 && frames.Tap("SecondChanceDialog", "btnUndo")) {
          frames.Until([] { return App::HeadlessGame::InputOpen(); }, 10, "the second chance");
          continue;
        }
        frames.Tap("SecondChanceDialog", "btnNoThx");
        frames.Until([] { return Manager::ManagerDialog::IsExistDialog("GameOverDialog") != nullptr; }, 10,
                     "the game over");
        // This condition never holds, so the full two seconds, 120 frames, are recorded with the
        // dialog up.
        frames.Until([] { return false; }, 2, "the game-over dialog");
        break;
      }
      const auto move = bot.Choose();
      if (!move) break;
      const auto from = App::HeadlessGame::CellScreenPoint((*move)[2]);
      // The first two cells of the row give the column width on screen. For cell 13 these are
      // cells 8 and 9, and a move of -2 ends two such widths left of the start.
      const auto first = App::HeadlessGame::CellScreenPoint((*move)[2] - (*move)[2] % 8);
      const auto second = App::HeadlessGame::CellScreenPoint((*move)[2] - (*move)[2] % 8 + 1);
      if (!from || !first || !second) break;
      const float to = from->x + (second->x - first->x) * static_cast<float>((*move)[0]);
      Engine::Input::InjectTouchDown(0, from->x, from->y);
      frames.One("a drag");
      // Six equal moves, one a frame, with the last landing on the target; with the press and the
      // release a drag takes eight frames.
      for (int i = 1; i <= 6; ++i) {
        Engine::Input::InjectTouchMove(0, from->x + (to - from->x) * i / 6.0f, from->y);
        frames.One("a drag");
      }
      Engine::Input::InjectTouchUp(0, to, from->y);
      frames.One("a drag");
      // Waiting for the end of the round as well matters: if input stayed shut after an overflow,
      // this would run to its 30-second limit. The next pass of the loop handles the dialogs.
      frames.Until([] { return App::HeadlessGame::InputOpen() || App::HeadlessGame::RoundOver(); }, 30, "a turn");
    }
    state.PauseTiming();
    std::vector<double> t = frames.times;
    std::sort(t.begin(), t.end());
    if (!t.empty()) {
      state.counters["frames"] = static_cast<double>(t.size());
      state.counters["median_ms"] = t[t.size() / 2];
      // With 1000 frames this takes index 990 of the sorted times.
      state.counters["p99_ms"] = t[std::min(t.size() - 1, t.size() * 99 / 100)];
      state.counters["max_ms"] = t.back();
      state.SetLabel("longest in " + frames.longestPhase);
    }
    state.ResumeTiming();
  }
}
// A single iteration plays a whole round. The counters are assigned rather than summed, so a
// further iteration would overwrite them.
BENCHMARK(BM_RoundFrameTimes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Bench::RunQuietly(argc, argv); }
