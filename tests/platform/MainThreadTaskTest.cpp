/*
 * Exercises the hand-over of work from worker threads to the main thread, plus the singleton
 * helper. RunTask runs work inline on the main thread; from a worker it queues the work with the
 * executor component and blocks until a frame has run it or the executor goes away. The executor
 * drains one queue in its update and another in late update, so nothing queued moves until the
 * world is stepped. The initialised state is static and tied to a world, which is why tests reset
 * it around each world they initialise. Tests that use real threads either wait for the queue to
 * fill or step frames until the workers report back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "services/ActionRunner.h"
#include "services/MainThreadExecutorComponent.h"
#include "services/MainThreadTask.h"
#include "platform/utils/Singleton.h"
#include "services/Utils.h"

namespace {

using Trel::Tasks::Action;
using Trel::Tasks::ActionRunner;
using Trel::Tasks::MainThreadExecutorComponent;
using Trel::Tasks::MainThreadTask;

class MainThreadTasks : public ::testing::Test {
 protected:
  // The static state is cleared first so that Initialize builds an executor in this world instead
  // of finding leftovers from an earlier test. Initialize must run on the thread that later steps
  // the world, since that thread becomes the main one.
  void SetUp() override {
    MainThreadTask::ResetState();
    world = std::make_unique<Engine::World>();
    ASSERT_TRUE(MainThreadTask::Initialize());
    world->Step();  // the executor's first frame
  }
  // The world goes first, while the static state still knows its executor, so that shutdown
  // follows the same path as in a game.
  void TearDown() override {
    world.reset();
    MainThreadTask::ResetState();
  }
  // Steps frames until done() or a wall-clock limit.
  template <typename F>
  bool StepUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world->Step();
      // The pause gives workers time to queue their next task between frames.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Asks once more instead of returning false on timeout, so work finished by the last step
    // still counts.
    return done();
  }
  MainThreadExecutorComponent& Executor() { return *MainThreadTask::Executor(); }

  std::unique_ptr<Engine::World> world;
};

TEST_F(MainThreadTasks, OnTheMainThreadRunTaskRunsAtOnce) {
  int ran = 0;
  EXPECT_TRUE(MainThreadTask::IsMainThread());
  EXPECT_TRUE(MainThreadTask::RunTask([&] { ++ran; }));
  EXPECT_EQ(ran, 1);
  // An empty list shows the task was run inline and never passed through the queue. Queuing and
  // waiting here would hang, because this thread is the one that drains the list.
  EXPECT_EQ(Executor().TaskList()->Count(), 0u);
}

TEST_F(MainThreadTasks, AWorkerBlocksUntilTheMainThreadHasRunItsTask) {
  // The worker sets this while the test thread is still polling it, so it is atomic. The plain
  // bool ok is read after the join, and ranOn is written by the task on the test thread itself.
  std::atomic<bool> returned{false};
  std::thread::id ranOn;
  bool ok = false;
  std::thread worker([&] {
    EXPECT_FALSE(MainThreadTask::IsMainThread());
    ok = MainThreadTask::RunTask([&] { ranOn = std::this_thread::get_id(); });
    returned = true;
  });
  // Not before a frame has run it.
  while (Executor().TaskList()->Count() == 0) std::this_thread::yield();
  // The task is queued but no frame has run. The pause gives a worker that wrongly failed to block
  // enough time to return, otherwise the next check could pass by luck.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned.load());
  world->Step();
  worker.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MainThreadTasks, AThrowingTaskLogsAWarningAndReleasesItsWorker) {
  Engine::Log::Capture capture;
  std::atomic<bool> done{false};
  bool ok = false;
  int after = 0;
  std::thread worker([&] {
    // The exception is thrown on the main thread during the drain and does not travel back to the
    // worker. RunTask still returns true, so its result means that the task was run, not that it
    // succeeded.
    ok = MainThreadTask::RunTask([] { throw std::runtime_error("effect set-up broke"); });
    done = true;
  });
  // Queued before the first step, so it belongs to the same drain as the throwing task or an
  // earlier one. Whichever thread got in first, it has run by the time StepUntil returns.
  Executor().AddTask(ActionRunner([&] { ++after; }, nullptr, false), false);
  ASSERT_TRUE(StepUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(capture.Count("effect set-up broke"), 1);
  EXPECT_EQ(capture.Lines()[0].level, Engine::Log::Level::Warn);
  EXPECT_EQ(after, 1);  // the next task still ran
}

TEST_F(MainThreadTasks, TasksRunInQueueOrderInTheirPhase) {
  std::vector<std::string> order;
  struct Probe : Engine::Component {
    std::vector<std::string>* order = nullptr;
    void Update() override { order->push_back("update"); }
  };
  // The late task is queued first on purpose: it must still run last, so the phase decides before
  // the queue order does.
  Executor().AddTaskToLateUpdate(ActionRunner([&] { order.push_back("late"); }, nullptr, false), false);
  Executor().AddTask(ActionRunner([&] { order.push_back("first"); }, nullptr, false), false);
  Executor().AddTask(ActionRunner([&] { order.push_back("second"); }, nullptr, false), false);
  world->CreateObject("probe")->AddComponent<Probe>()->order = &order;
  // Unlike RunTask, AddTask only queues, even when called on the main thread.
  EXPECT_TRUE(order.empty());
  world->Step();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "update", "late"}));
}

void Counted();
// A plain function needs its counter outside the test body. A function pointer can be compared
// with another, which is what makes the two Counted entries recognisable as the same work.
int g_counted = 0;
void Counted() { ++g_counted; }

TEST_F(MainThreadTasks, IgnoreIfExistsKeepsOneEntryOfTheSameWork) {
  struct Target {
    int hits = 0;
    void Hit() { ++hits; }
  } target, other;
  // The counter is global and would otherwise carry over when the test is repeated in one process.
  g_counted = 0;
  auto& q = Executor();
  EXPECT_TRUE(q.AddTask(ActionRunner(&Counted, nullptr, false), true));
  EXPECT_FALSE(q.AddTask(ActionRunner(&Counted, nullptr, false), true));
  // Work bound to an object is the same when both the object and the method match, so the entry
  // for other is accepted further down.
  EXPECT_TRUE(q.AddTask(ActionRunner(Action(&target, &Target::Hit), nullptr, false), true));
  EXPECT_FALSE(q.AddTask(ActionRunner(Action(&target, &Target::Hit), nullptr, false), true));
  EXPECT_TRUE(q.AddTask(ActionRunner(Action(&other, &Target::Hit), nullptr, false), true));  // another target
  // Closures with state are different work unless they are copies of one Action.
  int n = 0;
  // Copies of this Action count as one piece of work. The lambda written out separately below has
  // the same body but is a distinct closure, so it is queued as well.
  Action shared([&n] { ++n; });
  EXPECT_TRUE(q.AddTask(ActionRunner(shared, nullptr, false), true));
  EXPECT_FALSE(q.AddTask(ActionRunner(shared, nullptr, false), true));
  EXPECT_TRUE(q.AddTask(ActionRunner([&n] { ++n; }, nullptr, false), true));
  // Without the flag duplicates are queued.
  EXPECT_TRUE(q.AddTask(ActionRunner(&Counted, nullptr, false), false));
  world->Step();
  // One entry came from the flagged calls and one from the call without the flag. Likewise n
  // reaches 2: once through shared and once through the separate lambda.
  EXPECT_EQ(g_counted, 2);
  EXPECT_EQ(target.hits, 1);
  EXPECT_EQ(other.hits, 1);
  EXPECT_EQ(n, 2);
}

TEST_F(MainThreadTasks, RunnablesRunWhenThereIsNoAction) {
  struct Job : Trel::Tasks::IRunnable {
    int runs = 0;
    void Run() override { ++runs; }
  };
  auto job = std::make_shared<Job>();
  // With a null action the runner falls back to the job, and the job's identity then serves for
  // the duplicate check.
  Executor().AddTask(ActionRunner(nullptr, job, false), true);
  EXPECT_FALSE(Executor().AddTask(ActionRunner(nullptr, job, false), true));
  world->Step();
  EXPECT_EQ(job->runs, 1);
}

// A task that queues more work while the queue drains must neither deadlock nor wait a
// frame: its task runs in the same drain. (Holding the list's plain lock while running tasks
// would hang the main thread right here.)
TEST_F(MainThreadTasks, ATaskThatQueuesAnotherDuringTheDrainDoesNotBlock) {
  std::vector<std::string> order;
  auto& q = Executor();
  q.AddTask(ActionRunner(
                [&] {
                  order.push_back("outer");
                  // Goes behind "queued", which is already in the list, yet still runs in this
                  // frame.
                  q.AddTask(ActionRunner([&] { order.push_back("inner"); }, nullptr, false), false);
                  q.AddTaskToLateUpdate(ActionRunner([&] { order.push_back("late"); }, nullptr, false), false);
                  // Already on the main thread, so this runs inside the outer task and comes
                  // before "queued".
                  MainThreadTask::RunTask([&] { order.push_back("inline"); });
                },
                nullptr, false),
            false);
  q.AddTask(ActionRunner([&] { order.push_back("queued"); }, nullptr, false), false);
  std::thread watchdog;
  std::atomic<bool> stepped{false};
  watchdog = std::thread([&] {
    // Allows about 5 seconds (500 waits of 10 ms) and stops early once the step has returned.
    for (int i = 0; i < 500 && !stepped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!stepped) std::abort();  // a deadlock: fail loudly instead of hanging the suite
  });
  world->Step();
  // Must be set before the join, or the watchdog would run out its time and abort a passing test.
  stepped = true;
  watchdog.join();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inline", "queued", "inner", "late"}));
}

TEST_F(MainThreadTasks, ManyWorkersAllGetTheirTurn) {
  constexpr int Workers = 8;
  constexpr int Each = 100;
  int counter = 0;  // touched on the main thread only
  std::atomic<int> finished{0};
  std::atomic<int> offMain{0};
  const auto mainId = std::this_thread::get_id();
  std::vector<std::thread> workers;
  for (int w = 0; w < Workers; ++w) {
    // RunTask blocks, so a worker has at most one task outstanding and the queue holds no more
    // than eight of these at a time. The 800 tasks therefore need many frames, with the threads
    // competing for the queue throughout.
    workers.emplace_back([&] {
      for (int i = 0; i < Each; ++i) {
        MainThreadTask::RunTask([&] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          ++counter;
        });
      }
      ++finished;
    });
  }
  EXPECT_TRUE(StepUntil([&] { return finished.load() == Workers; }));
  for (auto& w : workers) w.join();
  EXPECT_EQ(counter, Workers * Each);
  EXPECT_EQ(offMain.load(), 0);
}

TEST_F(MainThreadTasks, AWaitingWorkerIsReleasedWhenTheExecutorGoes) {
  Engine::Log::Capture capture;
  // Starts at -1 so that a worker that never stored an answer cannot be mistaken for one that got
  // false.
  std::atomic<int> result{-1};
  std::thread worker([&] { result = MainThreadTask::RunTask([] {}) ? 1 : 0; });
  while (Executor().TaskList()->Count() == 0) std::this_thread::yield();
  // Destroying the world takes the executor with it while the worker is still waiting. The pending
  // task is dropped with a log line and RunTask returns false; without that release the join below
  // would hang.
  world.reset();  // the game shuts down before its next frame
  worker.join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_EQ(capture.Count("dropped with the executor"), 1);
}

// Uses no fixture, because the fixture would already have initialised the class.
TEST(MainThreadTaskSetUp, WorkersBeforeInitialisationAndInitialisingOffTheMainThreadFail) {
  MainThreadTask::ResetState();
  Engine::World world;
  Engine::Log::Capture capture;
  bool ran = false;
  bool runResult = true;
  bool initResult = true;
  std::thread worker([&] {
    runResult = MainThreadTask::RunTask([&] { ran = true; });
    initResult = MainThreadTask::Initialize();
  });
  worker.join();
  EXPECT_FALSE(runResult);
  EXPECT_FALSE(initResult);
  EXPECT_FALSE(ran);
  // One line from RunTask and one from Initialize. Neither call throws, and the task is dropped
  // rather than run on the wrong thread.
  EXPECT_EQ(capture.Count("Initialize the class on the main thread, please!"), 2);

  // On the main thread it works, logs its start once, and hosts the executor on the hidden object.
  capture.Clear();
  EXPECT_TRUE(MainThreadTask::Initialize());
  // Initialising again succeeds but does nothing new, hence the single start line in the log.
  EXPECT_TRUE(MainThreadTask::Initialize());
  EXPECT_EQ(capture.Count("Init MainThreadTask"), 1);
  Engine::GameObject* host = MainThreadTask::MainThreadRunnerObject();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Name(), "TrelUtilityGameObject");
  EXPECT_EQ(host, Trel::Utils::UtilityGameObject());
  EXPECT_NE(MainThreadTask::Executor(), nullptr);
  MainThreadTask::ResetState();
}

TEST(MainThreadTaskSetUp, TheUtilityObjectIsHiddenAndSurvivesSceneLoads) {
  Engine::Scenes::ResetState();
  Engine::World world;
  Engine::Scenes::Register("Empty", [] {});
  Engine::GameObject* utility = Trel::Utils::UtilityGameObject();
  EXPECT_TRUE(utility->Hidden());
  // A hidden object cannot be found by name, so code that needs it has to go through
  // UtilityGameObject.
  EXPECT_EQ(world.Find("TrelUtilityGameObject"), nullptr);
  // The handle can tell whether the object was destroyed, which a raw pointer could not.
  Engine::Ref<Engine::GameObject> handle(utility);
  Engine::Scenes::Load("Empty");
  world.Step();
  EXPECT_TRUE(handle.IsAlive());
  EXPECT_EQ(Trel::Utils::UtilityGameObject(), utility);
}

TEST(MainThreadTaskSetUp, ASecondExecutorRemovesOnlyItself) {
  Engine::World world;
  Engine::GameObject* a = world.CreateObject("a");
  auto* first = a->AddComponent<MainThreadExecutorComponent>();
  Engine::GameObject* b = world.CreateObject("b");
  b->AddComponent<MainThreadExecutorComponent>();
  // The duplicate is looked for after two frames, not straight after AddComponent. Its object must
  // survive, since it may carry other components.
  world.Step();
  world.Step();
  EXPECT_EQ(MainThreadExecutorComponent::instance.Get(), first);
  EXPECT_EQ(b->GetComponent<MainThreadExecutorComponent>(), nullptr);
  EXPECT_NE(world.Find("b"), nullptr);
}

// Two separate types, because the instance is kept per type: one is for adopting an existing
// component and the other for creating one.
struct Clock : MyApp::Utils::Singleton<Clock> {};
struct Other : MyApp::Utils::Singleton<Other> {};

TEST(SingletonTest, AnExistingComponentIsAdoptedOtherwiseOneIsMade) {
  Engine::Scenes::ResetState();
  Engine::World world;
  Engine::GameObject* holder = world.CreateObject("holder");
  // The component has to exist before the first call to Instance, which would otherwise create an
  // object of its own.
  Clock* existing = holder->AddComponent<Clock>();
  EXPECT_EQ(Clock::Instance(), existing);
  EXPECT_EQ(world.Find("[Singleton]"), nullptr);

  Other* made = Other::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject()->Name(), "[Singleton]");
  EXPECT_EQ(Other::Instance(), made);
  Engine::Scenes::Register("Next", [] {});
  Engine::Scenes::Load("Next");
  world.Step();
  EXPECT_EQ(Other::Instance(), made);  // kept across the load
}

}  // namespace
