/*
 * Runs delayed calls and coroutines on a hand-stepped world, so every wait can be stated as a
 * number of frames at 1/60 s. Both have an owner and are dropped with it. A routine runs at once
 * up to its first wait, and after that it and the delayed calls move on only inside Step.
 * Exceptions from either are logged and do not reach the test.
 */
#include <gtest/gtest.h>

#include "../core/WorldFixture.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"

#include <thread>

using namespace Engine;

namespace {
class Host : public Component {};

// The frame (1-based) in which `done` first became true while stepping up to `limit` frames.
template <typename F>
int FramesUntil(World& world, F done, int limit = 600) {
  for (int i = 1; i <= limit; ++i) {
    world.Step();
    if (done()) return i;
  }
  // Not a possible frame number, so a test comparing the result fails when the limit runs out.
  return -1;
}
}  // namespace

TEST_F(WorldTest, DelayRunsOnceAfterGameSeconds) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int runs = 0;
  Delay::Run(host, [&] { ++runs; }, 0.5);
  // 0.5 s at 60 frames a second is due in frame 30. The extra second afterwards would expose a
  // repeating call.
  EXPECT_EQ(FramesUntil(*world, [&] { return runs > 0; }), 30);
  world->RunFor(1.0);
  EXPECT_EQ(runs, 1);
}

TEST_F(WorldTest, DelayIsDroppedWithItsOwner) {
  GameObject* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  GameObject* other = GameObject::Create("o");
  int byComponent = 0, byObject = 0;
  Delay::Run(host, [&] { ++byComponent; }, 0.1);
  Delay::Run(other, [&] { ++byObject; }, 0.1);
  Destroy(go);
  Destroy(other);
  world->RunFor(1.0);
  EXPECT_EQ(byComponent, 0);
  EXPECT_EQ(byObject, 0);
  // The entries are removed from the timer list, not merely skipped when due.
  EXPECT_EQ(world->Timers().Count(), 0u);
}

TEST_F(WorldTest, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool game = false, real = false;
  bool routineGame = false, routineReal = false;
  Delay::Run(host, [&] { game = true; }, 0.2);
  Delay::RunRealtime(host, [&] { real = true; }, 0.2);
  host->StartRoutine([&]() -> Task<> {
    co_await WaitForSeconds(0.2);
    routineGame = true;
  });
  host->StartRoutine([&]() -> Task<> {
    co_await WaitForSecondsRealtime(0.2);
    routineReal = true;
  });
  // Set after the waits were made, and it still holds them: game waits follow the scaled time as
  // it passes. RunFor counts unscaled time, so it still returns.
  Time::SetTimeScale(0.0f);
  world->RunFor(1.0);
  EXPECT_FALSE(game);
  EXPECT_FALSE(routineGame);
  EXPECT_TRUE(real);
  EXPECT_TRUE(routineReal);
  Time::SetTimeScale(1.0f);
  // 15 frames, enough for the 0.2 s waits, which need 12.
  world->RunFor(0.25);
  EXPECT_TRUE(game);
  EXPECT_TRUE(routineGame);
}

TEST_F(WorldTest, RoutineWaitsForEachKind) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> steps;
  bool flag = false;
  // Kept in a named variable because a coroutine lambda reads its captures from the closure, which
  // must still exist when the body resumes after the wait.
  auto sub = [&]() -> Task<int> {
    co_await NextFrame{};
    steps.push_back("sub");
    co_return 7;
  };
  host->StartRoutine([&]() -> Task<> {
    steps.push_back("begin");
    co_await WaitForSeconds(0.5);
    steps.push_back("seconds@" + std::to_string(Time::FrameCount()));
    co_await WaitUntil([&] { return flag; });
    steps.push_back("until@" + std::to_string(Time::FrameCount()));
    co_await WaitForEndOfFrame{};
    steps.push_back("endOfFrame");
    const int v = co_await sub();
    steps.push_back("result " + std::to_string(v));
  });
  EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
  world->RunFor(0.5);
  EXPECT_EQ(steps.back(), "seconds@30");
  // Frame 31: the condition is polled while still false, so the routine stays. The flag is then
  // seen in frame 32.
  world->Step();
  flag = true;
  world->Step();
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[2], "until@32");
  EXPECT_EQ(steps[3], "endOfFrame");  // the same frame's end
  // The sub-task began at the end of frame 32 and waits one frame. In frame 33 it finishes, and
  // its caller continues in the same frame with the result.
  world->Step();
  EXPECT_EQ(steps.back(), "result 7");
  EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(WorldTest, RoutinesEndWithTheirOwnerAndOnStop) {
  GameObject* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  int ticks = 0, stoppedTicks = 0;
  host->StartRoutine([&]() -> Task<> {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  });
  const RoutineId id = host->StartRoutine([&]() -> Task<> {
    for (;;) {
      ++stoppedTicks;
      co_await NextFrame{};
    }
  });
  world->Step();
  host->StopRoutine(id);
  world->Step();
  // Both routines count 1 when started and 2 in the first frame; only the one left running reaches
  // 3.
  EXPECT_EQ(stoppedTicks, 2);
  EXPECT_EQ(ticks, 3);
  Destroy(go);
  world->Step();
  world->Step();
  EXPECT_EQ(ticks, 3);  // once Destroy is called the routine is never resumed
  EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(WorldTest, ThrowInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
  Log::Capture capture;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool other = false;
  auto failing = []() -> Task<> {
    co_await NextFrame{};
    throw std::runtime_error("routine fault");
  };
  // The exception passes from the inner task through the await into this routine, and is logged
  // once, not once per level.
  host->StartRoutine([&]() -> Task<> { co_await failing(); });
  host->StartRoutine([&]() -> Task<> {
    co_await WaitForSeconds(0.1);
    other = true;
  });
  world->RunFor(0.2);
  EXPECT_TRUE(other);
  EXPECT_EQ(capture.Count("routine fault"), 1);
  Delay::Run(host, [] { throw std::runtime_error("delay fault"); }, 0.0);
  world->Step();
  // A second frame, to see that a delayed call that threw is not tried again.
  world->Step();
  EXPECT_EQ(capture.Count("delay fault"), 1);
}

namespace {
class AsyncStarter : public Component {
 public:
  std::vector<std::string> log;

 protected:
  void Start() override { log.push_back("Start"); }
  Task<> StartAsync() override {
    log.push_back("StartAsync");
    co_await WaitForSeconds(0.1);
    log.push_back("ready");
  }
  void Update() override {
    // Notes a run of updates as one entry. Reading back() needs a non-empty log, which holds
    // because Start has pushed by then.
    if (log.back() != "update") log.push_back("update");
  }
};
}  // namespace

TEST_F(WorldTest, AsynchronousStartAwaitsWhileUpdatesRun) {
  auto* c = GameObject::Create("a")->AddComponent<AsyncStarter>();
  world->Step();
  EXPECT_EQ(c->log, (std::vector<std::string>{"Start", "StartAsync", "update"}));
  world->RunFor(0.2);
  // Searched for rather than expected last, since later updates add their own entry after it.
  EXPECT_NE(std::find(c->log.begin(), c->log.end(), "ready"), c->log.end());
}

TEST(TaskTest, RunsSynchronouslyWithoutAWorld) {
  auto inner = []() -> Task<int> { co_return 20; };
  auto outer = [&]() -> Task<int> { co_return 1 + co_await inner(); };
  Task<int> t = outer();
  // Calling the lambda only creates the task; nothing runs until it is driven.
  EXPECT_FALSE(t.IsDone());
  t.RunSynchronously();
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), 21);
}

TEST_F(WorldTest, WorkerThreadsCannotScheduleOrDestroy) {
  Log::Capture capture;
  GameObject* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  bool ran = false;
  std::thread worker([&] {
    // An id of 0 means that the call was refused.
    EXPECT_EQ(Delay::Run(host, [&] { ran = true; }, 0.0), 0u);
    EXPECT_EQ(host->StartRoutine([&]() -> Task<> {
      ran = true;
      co_return;
    }), 0u);
    Destroy(go);
  });
  // Joined before the world steps, so the two threads never use it at the same time.
  worker.join();
  world->RunFor(0.1);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(go->GetRef());
  // One line for each refused call: the delay, the routine and the Destroy.
  EXPECT_EQ(capture.Count("worker thread"), 3);
}

namespace {
// Counts the coroutine frames that hold one: a frame's locals are destroyed with it, so a count
// back at zero means that the frames were freed.
struct Alive {
  int* count;
  explicit Alive(int* c) : count(c) { ++*count; }
  ~Alive() { --*count; }
};
}  // namespace

TEST_F(WorldTest, StoppingARoutineFreesTheTasksItAwaits) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int alive = 0;
  bool after = false;
  auto child = [&]() -> Task<> {
    Alive a(&alive);
    co_await WaitForSeconds(10);
  };
  const RoutineId id = host->StartRoutine([&]() -> Task<> {
    Alive a(&alive);
    co_await child();
    after = true;
  });
  world->Step();
  // One in the routine and one in the child it awaits, both suspended.
  EXPECT_EQ(alive, 2);
  host->StopRoutine(id);
  world->Step();
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(after);

  // A routine that stops itself runs on to its next wait and is then gone.
  int steps = 0;
  host->StartRoutine([&]() -> Task<> {
    Alive a(&alive);
    ++steps;
    // Called from inside the routine it stops, so its frame must survive until the next wait; the
    // lines in between still use it.
    host->StopAllRoutines();
    ++steps;
    co_await NextFrame{};
    ++steps;
  });
  world->Step();
  world->Step();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(alive, 0);
}
