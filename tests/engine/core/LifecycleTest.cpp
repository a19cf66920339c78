/*
 * Steps a World by hand and compares what its components did with exact expectations. Most tests
 * attach a component that leaves a trace, such as a journal line or a counter, call Step or
 * RunFor, and then read the trace back. Where a check stands relative to Step matters: Awake and
 * OnEnable run as soon as a component is added to an active object, while Start, the updates and
 * the destruction of marked objects wait for the frame. The journal is cleared between stages so
 * that one comparison covers one stretch only.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"

using namespace Engine;
using Journal = std::vector<std::string>;

TEST_F(WorldTest, NotificationsRunInLifecycleOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&j, "a");
  // The object is active, so both calls have already happened inside AddComponent, before any
  // frame.
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
  world->Step();
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
  j.clear();
  world->SendApplicationPause(true);
  world->SendApplicationPause(false);
  world->SendApplicationQuit();
  // Destroy only marks the object here; the journal gains nothing until the Step below, which then
  // writes OnDisable before OnDestroy.
  Destroy(go);
  EXPECT_EQ(j, (Journal{"a:Pause", "a:Resume", "a:Quit"}));
  world->Step();
  EXPECT_EQ(j, (Journal{"a:Pause", "a:Resume", "a:Quit", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* parent = GameObject::Create("p");
  // The parent is switched off before the child exists, so the child is inactive through its
  // parent although its own flag was never touched.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent);
  auto* rec = child->AddComponent<Recorder>(&j, "c");
  world->Step();
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(rec->IsActiveAndEnabled());

  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable"}));
  world->Step();
  EXPECT_EQ(rec->updates, 1);

  // Deactivating a parent disables the subtree; a component disabled by hand stays quiet.
  parent->SetActive(false);
  // The component is disabled while its parent is off. Reactivating the parent must therefore not
  // enable it, and the journal still ends with the OnDisable from the deactivation.
  rec->SetEnabled(false);
  parent->SetActive(true);
  world->Step();
  EXPECT_EQ(rec->updates, 1);
  EXPECT_EQ(j.back(), "c:OnDisable");
  // The parent is active again by now, so this takes effect at once, without a frame.
  rec->SetEnabled(true);
  EXPECT_EQ(j.back(), "c:OnEnable");
}

TEST_F(WorldTest, DestroyedNeverAwakeGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("off");
  go->SetActive(false);
  // Awake is still pending when the object is destroyed. OnDisable and OnDestroy answer an earlier
  // Awake and OnEnable, so none of the four may appear.
  go->AddComponent<Recorder>(&j, "off");
  Destroy(go);
  world->Step();
  EXPECT_TRUE(j.empty());
}

TEST_F(WorldTest, DestructionIsDeferredAndHandlesReadAbsentAfterwards) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  auto* rec = child->AddComponent<Recorder>(&j, "child");
  // Handles are taken before the destruction because the raw pointers dangle after the Step; from
  // then on only the handles may be asked.
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  Ref<Recorder> recRef = rec;

  Destroy(parent);
  // Still there until the end of the frame, as are its children.
  EXPECT_EQ(parentRef.Get(), parent);
  EXPECT_EQ(parent->ChildCount(), 1);
  EXPECT_TRUE(parent->IsDestroying());
  world->Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(recRef.Get(), nullptr);
  EXPECT_TRUE(world->Roots().empty());
  EXPECT_EQ(world->ObjectCount(), 0u);
  // Marked this frame: no Start/Update for it, but a proper goodbye.
  EXPECT_EQ(j, (Journal{"child:Awake", "child:OnEnable", "child:OnDisable", "child:OnDestroy"}));
}

TEST_F(WorldTest, HandleDoesNotResolveToAReusedSlot) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> old = a;
  Destroy(a);
  world->Step();
  GameObject* b = GameObject::Create("b");  // takes a's slot
  // Both objects sit in the same slot one after the other, so a handle that knew only the slot
  // would wrongly resolve to b.
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(WorldTest, HandleFromAnEarlierWorldReadsAbsent) {
  Ref<GameObject> old = GameObject::Create("first");
  // The old world has to go first: assigning straight from make_unique would build the second
  // world while the first was still alive.
  world.reset();
  world = std::make_unique<World>();
  GameObject::Create("second");
  EXPECT_FALSE(old);
}

TEST_F(WorldTest, DestroyingAComponentKeepsItsObject) {
  GameObject* go = GameObject::Create("go");
  auto* rec = go->AddComponent<Recorder>(&j, "r");
  Ref<Recorder> ref = rec;
  Destroy(rec);
  world->Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->GetRef());
}

namespace {
// Adds and destroys objects from inside its own Update.
class Spawner : public Component {
 public:
  std::vector<Ref<GameObject>> made;

 protected:
  // Each run adds one root object and marks its own for destruction, so the count is back to one
  // when the frame ends. If the new Spawner were updated in the same frame it would spawn another,
  // and the frame would not finish.
  void Update() override {
    GameObject* go = GameObject::Create("spawned");
    made.push_back(go);
    go->AddComponent<Spawner>();
    Destroy(GetGameObject());
  }
};

class Thrower : public Component {
 public:
  int calls = 0;

 protected:
  void Update() override {
    // The call is counted before the throw, so two frames give calls == 2 even though the first
    // one failed.
    if (calls++ == 0) throw std::runtime_error("boom");
  }
};

class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};
}  // namespace

TEST_F(WorldTest, StructuralChangesInsideUpdateWaitForTheirTurn) {
  auto* s = GameObject::Create("root")->AddComponent<Spawner>();
  Ref<Spawner> first = s;
  world->Step();
  ASSERT_FALSE(first);
  ASSERT_EQ(world->Roots().size(), 1u);
  // The spawned one starts next frame, then replaces itself again.
  world->Step();
  EXPECT_EQ(world->Roots().size(), 1u);
  EXPECT_EQ(world->Roots()[0]->Name(), "spawned");
}

TEST_F(WorldTest, ThrowInUpdateIsLoggedOnceAndTheFrameGoesOn) {
  Log::Capture capture;
  auto* t = GameObject::Create("t")->AddComponent<Thrower>();
  // Created after the thrower, so its two updates tell that the exception did not cut the frame
  // short.
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  world->Step();
  world->Step();
  EXPECT_EQ(t->calls, 2);
  EXPECT_EQ(c->updates, 2);
  EXPECT_EQ(capture.Count("boom"), 1);
  EXPECT_EQ(capture.Count("Thrower.Update on 't'"), 1);
}

namespace {
class AlwaysThrows : public Component {
 protected:
  void Update() override { throw std::runtime_error("again"); }
};
}  // namespace

TEST_F(WorldTest, AFailureRepeatingEveryFrameDoesNotFloodTheLog) {
  Log::Capture capture;
  GameObject::Create("bad")->AddComponent<AlwaysThrows>();
  auto* c = GameObject::Create("good")->AddComponent<Counter>();
  world->RunFor(100.0 / 60.0);
  EXPECT_EQ(c->updates, 100);
  // 100 frames give 100 identical failures but three lines: the first failure, then one at the
  // 10th and one at the 100th repetition, each carrying its count.
  EXPECT_EQ(capture.Count("AlwaysThrows.Update on 'bad' failed: again"), 3);
  EXPECT_EQ(capture.Count("(repeated 10 times)"), 1);
  EXPECT_EQ(capture.Count("(repeated 100 times)"), 1);
}

TEST_F(WorldTest, FrameHooksRunInPhaseOrder) {
  world->AddFrameHook(FramePhase::Render, [&] { j.push_back("render"); });
  world->AddFrameHook(FramePhase::Tweens, [&] { j.push_back("tweens"); });
  // Registered ahead of input1 but with the higher order number. Within a phase the lower number
  // runs first, whatever the order of registration.
  world->AddFrameHook(FramePhase::Input, [&] { j.push_back("input2"); }, 1);
  const HookId id = world->AddFrameHook(FramePhase::Input, [&] { j.push_back("input1"); }, 0);
  world->AddFrameHook(FramePhase::EndOfFrame, [&] { throw std::runtime_error("hook fault"); });
  {
    Log::Capture capture;
    world->Step();
    EXPECT_EQ(capture.Count("hook fault"), 1);
  }
  // The throwing hook belongs to a phase before Render, yet "render" is still noted: a failed hook
  // does not stop the later phases.
  EXPECT_EQ(j, (Journal{"input1", "input2", "tweens", "render"}));
  world->RemoveFrameHook(id);
  j.clear();
  world->Step();
  EXPECT_EQ(j, (Journal{"input2", "tweens", "render"}));
}

TEST_F(WorldTest, TimeCountsFramesAndScalesGameTime) {
  world->Step();
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
  Time::SetTimeScale(0.5f);
  // RunFor counts unscaled seconds, so this is 60 frames. Each adds 1/60 to unscaled time but half
  // of that to game time, giving 61/60 and 1/60 + 0.5.
  world->RunFor(1.0);
  EXPECT_EQ(Time::FrameCount(), 61);
  EXPECT_NEAR(Time::GameTime(), 1.0 / 60 + 0.5, 1e-9);
  EXPECT_NEAR(Time::UnscaledTime(), 61.0 / 60, 1e-9);
  // Real time comes from the fixture's manual clock, which the frames advance, so it can be
  // compared exactly.
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 61.0 / 60, 1e-9);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);
  // A negative scale is clamped to zero, so game time can stand still but not run backwards.
  Time::SetTimeScale(-3.0f);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

namespace {
// Notes every stage of one frame into the fixture's journal.
class FrameWatcher : public Component {
 public:
  explicit FrameWatcher(std::vector<std::string>* j) : _j(j) {}

 protected:
  void Start() override {
    _j->push_back("Start");
    Delay::Run(this, [this] { _j->push_back("timed call"); }, 0.0);
    StartRoutine([this]() -> Task<> {
      // Resumes in the next frame after the timed calls; the wait that follows then ends within
      // that same frame.
      co_await NextFrame{};
      _j->push_back("routine");
      co_await WaitForEndOfFrame{};
      _j->push_back("end of frame");
    });
  }
  void Update() override { _j->push_back("Update"); }
  void LateUpdate() override { _j->push_back("LateUpdate"); }
  void OnDestroy() override { _j->push_back("OnDestroy"); }

 private:
  std::vector<std::string>* _j;
};
}  // namespace

TEST_F(WorldTest, OneFrameRunsItsPhasesInOrder) {
  for (auto phase : {FramePhase::Input, FramePhase::Tweens, FramePhase::Destruction, FramePhase::Render}) {
    // The phase is captured by value because the hooks outlive the loop variable. The journal
    // shows its numeric value, and the numbers missing there belong to phases without a hook in
    // this loop.
    world->AddFrameHook(phase, [this, phase] { j.push_back("hook " + std::to_string(static_cast<int>(phase))); });
  }
  auto* w = GameObject::Create("w")->AddComponent<FrameWatcher>(&j);
  world->Step();  // Start; the timed call and the routine were made this frame, so they wait
  j.clear();
  // Routines waiting for the end of the frame resume before this hook; otherwise the Destroy would
  // silence "end of frame". OnDestroy likewise comes before "hook 7", the hook on the destruction
  // phase.
  world->AddFrameHook(FramePhase::EndOfFrame, [&] { Destroy(w); });
  world->Step();
  EXPECT_EQ(j, (std::vector<std::string>{"hook 0", "Update", "timed call", "routine", "hook 4", "LateUpdate",
                                         "end of frame", "OnDestroy", "hook 7", "hook 8"}));
}

TEST_F(WorldTest, DestroyInUpdateSilencesTheRestOfTheFrame) {
  auto* w = GameObject::Create("w")->AddComponent<FrameWatcher>(&j);
  world->Step();
  j.clear();
  // Hooks on Update run after the components' own Update, so that line is still written. The timed
  // call, the routine and LateUpdate are then all dropped.
  world->AddFrameHook(FramePhase::Update, [&] { Destroy(w); });
  world->Step();
  EXPECT_EQ(j, (std::vector<std::string>{"Update", "OnDestroy"}));
}

TEST_F(WorldTest, RunUntilStopsWhenTheConditionHolds) {
  EXPECT_TRUE(world->RunUntil([] { return Time::FrameCount() == 5; }, 1.0));
  EXPECT_EQ(Time::FrameCount(), 5);
  // The condition never holds, so the time limit ends the run: 0.5 s is 30 frames, on top of the 5
  // already counted.
  EXPECT_FALSE(world->RunUntil([] { return false; }, 0.5));
  EXPECT_EQ(Time::FrameCount(), 35);
}
