/*
 * Runs the frame and the life of the objects in one world. New objects get a slot in the handle
 * table, and components wake at once or after the outermost build; starts and updates then walk
 * one flat component list. Removal has two steps: Destroy marks and queues, and
 * ProcessDestroyQueue later notifies, unregisters and frees. Component notifications go through
 * Call, which contains their exceptions and counts their depth, so that LoadScene knows when it
 * must wait. Since callbacks may change the tree, the loops around them use handles, snapshots or
 * a count fixed beforehand.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/core/Scenes.h"
#include "engine/log/Log.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Threading.h"

namespace Engine {

std::vector<Detail::Slot>* Detail::g_slots = nullptr;

namespace {
World* g_current = nullptr;

struct DepthScope {
  int& depth;
  explicit DepthScope(int& d) : depth(d) { ++depth; }
  ~DepthScope() { --depth; }
};
// Serials are unique across worlds, so a handle from an earlier world never resolves.
std::uint64_t g_nextSerial = 1;
}  // namespace

World::World() {
  // Handles resolve through one global slot table, so a second world would redirect the handles of
  // the first.
  if (g_current) throw std::logic_error("a World already exists; destroy it before making another");
  g_current = this;
  Detail::g_slots = &_slots;
  Time::ResetState();
  Sys::MarkMainThread();
  Detail::ResetFailureCounts();
}

World::~World() {
  // From here LoadScene drops requests, so an OnDestroy cannot bring in a new scene.
  _tearingDown = true;
  // Everything gets its OnDisable/OnDestroy, as at the end of a frame; OnDestroy may create
  // objects, so repeat a few times.
  for (int pass = 0; pass < 8 && !_roots.empty(); ++pass) {
    // Destroy only marks and queues, so _roots does not change under this loop; the erasing
    // happens in ProcessDestroyQueue.
    for (const auto& root : _roots) Destroy(root.get());
    ProcessDestroyQueue();
  }
  _routineScheduler.Clear();
  _timers.Clear();
  _roots.clear();
  _components.clear();
  // Detached after the objects are gone; from here Resolve answers null for every handle.
  Detail::g_slots = nullptr;
  g_current = nullptr;
}

World* World::Current() { return g_current; }

template <typename F, typename D>
bool World::Call(F&& f, D&& describe) {
  // A nonzero depth means a callback is on the stack, and LoadScene then defers instead of
  // deleting objects that may still be executing.
  DepthScope scope(_callbackDepth);
  return Guarded(std::forward<F>(f), std::forward<D>(describe));
}

World& World::Get() {
  if (!g_current) throw std::logic_error("no World exists");
  return *g_current;
}

// ---------------------------------------------------------------- the frame

void World::Step(double dt, bool render) {
  if (_inFrame) {
    Log::Error("World::Step called inside a frame; ignored");
    return;
  }
  // The finite test also catches infinity and NaN, which would otherwise spread into the clock and
  // the timers.
  if (!std::isfinite(dt) || dt < 0.0) {
    Log::Warn("World::Step of {} s counts as 0", dt);
    dt = 0.0;
  }
  _inFrame = true;
  // The hand-driven clock moves first, so the real time read later in this frame already includes
  // dt.
  if (_realtime) _realtime->Advance(dt);
  Time::BeginFrame(dt);
  const std::int64_t frame = Time::FrameCount();
  // Fixed before any game code runs: with dt 0.02 and a time scale of 0.5 the timers get 0.01,
  // even if an Update changes the scale. Such a change reaches them in the next frame.
  const double scaled = dt * Time::TimeScale();
  _timers.BeginFrame(frame);
  _routineScheduler.BeginFrame(frame);

  RunHooks(FramePhase::Input);

  _phase = FramePhase::Start;
  RunStarts();
  RunHooks(FramePhase::Start);

  _phase = FramePhase::Update;
  RunUpdates(false);
  RunHooks(FramePhase::Update);

  _phase = FramePhase::TimedCalls;
  const double realNow = Sys::RealtimeSinceStartup();
  _timers.Process(frame, scaled, realNow);
  _routineScheduler.ResumeDue(frame, scaled, realNow);
  RunHooks(FramePhase::TimedCalls);

  RunHooks(FramePhase::Tweens);

  _phase = FramePhase::LateUpdate;
  RunUpdates(true);
  RunHooks(FramePhase::LateUpdate);

  _phase = FramePhase::EndOfFrame;
  _routineScheduler.ResumeEndOfFrame(frame);
  RunHooks(FramePhase::EndOfFrame);

  _phase = FramePhase::Destruction;
  ProcessDestroyQueue();
  if (_pendingScene) {
    // The request is taken out and cleared before the load. A LoadScene made by the new scene's
    // builder then sets a fresh request for the next frame, which a later reset would erase.
    const std::string name = std::move(*_pendingScene);
    _pendingScene.reset();
    ApplySceneLoad(name);
  }
  RunHooks(FramePhase::Destruction);

  if (render) RunHooks(FramePhase::Render);
  _phase = FramePhase::Input;
  _inFrame = false;
}

void World::RunFor(double seconds, double dt) {
  // Written as !(dt > 0.0) so that NaN is refused too; dt <= 0.0 would let it through.
  if (!(dt > 0.0) || !std::isfinite(seconds)) {
    Log::Error("World::RunFor({}, {}) needs a positive step and finite seconds", seconds, dt);
    return;
  }
  // A started step counts as a whole frame: 0.25 s in steps of 0.1 gives 3 frames. The small
  // subtraction absorbs rounding, so a quotient of 3.0000000001 gives 3 and not 4. Zero or
  // negative seconds give no frames.
  const auto frames = static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-9));
  for (std::int64_t i = 0; i < frames; ++i) Step(dt);
}

bool World::RunUntil(const std::function<bool()>& done, double maxSeconds, double dt) {
  if (!done || !(dt > 0.0) || !std::isfinite(maxSeconds)) {
    Log::Error("World::RunUntil needs a condition, a positive step and finite seconds");
    return false;
  }
  const auto frames = static_cast<std::int64_t>(std::ceil(maxSeconds / dt - 1e-9));
  for (std::int64_t i = 0; i < frames; ++i) {
    Step(dt);
    bool answer = false;
    // The condition is asked after a step, never before the first one, so a limit of 0 returns
    // false without asking. A condition that throws ends the wait with false.
    if (!Call([&] { answer = done(); }, [] { return std::string("RunUntil condition"); })) return false;
    if (answer) return true;
  }
  return false;
}

HookId World::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
  const auto p = static_cast<std::size_t>(phase);
  if (p >= FramePhaseCount || !hook) {
    Log::Error("AddFrameHook with an unknown phase or an empty hook; ignored");
    return 0;
  }
  Hook h{_nextHookId++, order, std::move(hook)};
  const HookId id = h.id;
  // Inserting now could reallocate or shift the list RunHooks is walking, and with it the function
  // being executed.
  if (_hooksRunning) {
    _pendingHooks.emplace_back(phase, std::move(h));
  } else {
    auto& list = _hooks[p];
    // upper_bound lands behind equal orders, which keeps registration order: with orders 0, 0, 5 a
    // new 0 goes to index 2.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Hook& x) { return o < x.order; });
    list.insert(at, std::move(h));
  }
  return id;
}

void World::RemoveFrameHook(HookId id) {
  for (auto& list : _hooks) {
    for (auto& h : list) {
      // Only marked here, because a hook may remove itself while its function runs; erasing would
      // destroy that function. RunHooks does the erasing.
      if (h.id == id) h.removed = true;
    }
  }
  for (auto& [phase, h] : _pendingHooks) {
    if (h.id == id) h.removed = true;
  }
}

void World::RunHooks(FramePhase phase) {
  // Input, Tweens and Render have no engine work of their own in Step, so the phase is set here
  // for them as well.
  _phase = phase;
  auto& list = _hooks[static_cast<std::size_t>(phase)];
  if (list.empty()) return;
  _hooksRunning = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].removed) continue;
    Call(list[i].fn, [&] { return fmt::format("Frame hook {}", list[i].id); });
  }
  _hooksRunning = false;
  // Sweeps the lists of all phases, since a hook can remove hooks of another phase.
  for (auto& l : _hooks) std::erase_if(l, [](const Hook& h) { return h.removed; });
  auto pending = std::move(_pendingHooks);
  _pendingHooks.clear();
  for (auto& [p, h] : pending) {
    if (!h.removed) AddFrameHook(p, std::move(h.fn), h.order);
  }
}

void World::RunStarts() {
  // The count is fixed first, so a component created by a Start waits for the next frame. New
  // components are appended and do not disturb the indices.
  const std::size_t n = _components.size();
  for (std::size_t i = 0; i < n && i < _components.size(); ++i) {
    Component* c = _components[i];
    // A component that is disabled or inactive stays in stage Awake and gets its Start in the
    // first frame that finds it enabled.
    if (c->_stage != Component::Stage::Awake || !c->_enabledNotified || c->IsDestroying()) continue;
    // Set before the call, so a Start that throws is not repeated each frame.
    c->_stage = Component::Stage::Started;
    Call([&] { c->Start(); }, [&] { return Describe(c, "Start"); });
    Task<> first;
    Call([&] { first = c->StartAsync(); }, [&] { return Describe(c, "StartAsync"); });
    // The component owns the routine, so StopAllOf ends it when the component is destroyed. If
    // StartAsync threw, first is still empty and nothing is started.
    if (first.Valid()) _routineScheduler.Start(std::move(first), c);
  }
}

void World::RunUpdates(bool late) {
  const std::size_t n = _components.size();
  for (std::size_t i = 0; i < n && i < _components.size(); ++i) {
    Component* c = _components[i];
    // Requiring Started keeps Update behind Start: a component woken during this phase waits until
    // RunStarts has reached it in the next frame.
    if (c->_stage != Component::Stage::Started || !c->_enabledNotified || c->IsDestroying()) continue;
    if (late) {
      Call([&] { c->LateUpdate(); }, [&] { return Describe(c, "LateUpdate"); });
    } else {
      Call([&] { c->Update(); }, [&] { return Describe(c, "Update"); });
    }
  }
}

std::string World::Describe(const Component* c, const char* notification) {
  const GameObject* go = c->GetGameObject();
  return fmt::format("{}.{} on '{}'", TypeName(typeid(*c)), notification, go ? go->Name() : "");
}

// ---------------------------------------------------------------- objects

void World::Register(Object* o) {
  std::uint32_t slot;
  // Slots are reused but serials are not. If slot 5 held serial 40 and is given out again with
  // serial 57, an old handle (5, 40) fails the comparison in Resolve.
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  o->_slot = slot;
  o->_serial = g_nextSerial++;
  _slots[slot] = {o, o->_serial};
  ++_liveCount;
}

void World::Unregister(Object* o) {
  if (o->_serial == 0) return;
  _slots[o->_slot] = {};
  _freeSlots.push_back(o->_slot);
  // Serial 0 marks the object as unregistered: a second call returns at once, and DestroyObjectNow
  // uses it to pick out dead entries of _components.
  o->_serial = 0;
  --_liveCount;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  Register(raw);
  DrawChanges::Mark();
  raw->_parent = parent;
  if (parent) {
    // An object made under a dying parent is dying too, so components added to it never wake. It
    // is not queued itself, because it goes with the parent's tree.
    raw->_destroying = parent->IsDestroying();
    parent->_children.push_back(std::move(go));
  } else {
    _roots.push_back(std::move(go));
  }
  return raw;
}

GameObject* World::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  // With a slash the first part must name a root: "Canvas/Panel/Button" looks for "Panel/Button"
  // under each visible root called "Canvas" until one matches. Without a slash, any depth counts;
  // leading slashes are dropped, so "/Panel" means the same as "Panel".
  if (slash != std::string_view::npos) {
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
      if (root->_name != first || root->_hidden || !root->_activeSelf) continue;
      GameObject* go = root->FindChild(path.substr(slash + 1));
      if (go && go->ActiveInHierarchy() && !go->Hidden()) return go;
    }
    return nullptr;
  }
  std::vector<GameObject*> stack;
  // Pushed in reverse so that the first root is popped first. The search is depth first in tree
  // order, and an inactive or hidden object cuts off its whole subtree.
  for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    if (!go->_activeSelf || go->_hidden) continue;
    if (go->_name == path) return go;
    for (auto it = go->_children.rbegin(); it != go->_children.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

void World::Destroy(Object* object) {
  // An object already marked is queued or belongs to a tree that is, so repeated calls add no
  // second entry.
  if (!object || object->IsDestroying() || object->InstanceId() == 0) return;
  if (!Sys::IsMainThread()) {
    Log::Error("Destroy from a worker thread ignored (hand it to the main thread)");
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->_destroying = true;
      // The marks take effect at once, although the memory stays until the queue is processed:
      // marked components get no further Start, Update or Awake.
      for (const auto& c : g->_components) c->_destroying = true;
      for (const auto& child : g->_children) stack.push_back(child.get());
    }
  } else {
    object->_destroying = true;
  }
  _destroyQueue.emplace_back(object);
}

void World::Destroy(Object* object, double seconds) {
  if (!object) return;
  Ref<Object> ref(object);
  // The handle, not the pointer, is captured: if the object is gone when the timer fires, Get
  // gives null and Destroy ignores it.
  _timers.Add(object, [this, ref] { Destroy(ref.Get()); }, seconds, false);
}

void World::DontDestroyOnLoad(GameObject* object) {
  // The flag goes on the root because ApplySceneLoad looks at roots only; a flag on a child would
  // have no effect.
  if (object) object->Root()->_surviveSceneLoad = true;
}

void World::ProcessDestroyQueue() {
  // While this is above zero, LoadScene defers, so an OnDestroy cannot start a second round of
  // destruction inside this one.
  ++_destroyDepth;
  for (int round = 0; !_destroyQueue.empty(); ++round) {
    if (round == 64) {
      Log::Error("Destruction keeps queueing more destruction; the rest waits for the next frame");
      break;
    }
    // Taken out first because OnDestroy may call Destroy, which appends to _destroyQueue; those
    // entries form the next round.
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (const auto& ref : queue) {
      Object* o = ref.Get();
      // A component queued before its object can be reached after the object's tree was deleted;
      // its handle then reads as null.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectNow(go);
      } else {
        DestroyComponentNow(static_cast<Component*>(o));
      }
    }
  }
  --_destroyDepth;
}

namespace {
// Lists parents before their children, and components as handles, so later passes can check each
// one again after callbacks have run.
void CollectTree(GameObject* go, std::vector<GameObject*>& objects, std::vector<Ref<Component>>& components) {
  objects.push_back(go);
  for (const auto& c : go->Components()) components.emplace_back(c.get());
  for (const auto& child : go->Children()) CollectTree(child.get(), objects, components);
}
}  // namespace

void World::DestroyObjectNow(GameObject* go) {
  std::vector<GameObject*> objects;
  std::vector<Ref<Component>> components;
  CollectTree(go, objects, components);

  // The whole tree is disabled before the first OnDestroy, so each OnDestroy still finds its
  // relatives in memory and already disabled.
  for (const auto& ref : components) {
    if (Component* c = ref.Get()) NotifyDisable(c);
  }
  for (const auto& ref : components) {
    Component* c = ref.Get();
    if (!c || c->_stage == Component::Stage::Destroyed) continue;
    // A component still in stage Created never had Awake, so it gets no OnDestroy either.
    const bool awake = c->_stage != Component::Stage::Created;
    c->_stage = Component::Stage::Destroyed;
    if (awake) Call([&] { c->OnDestroy(); }, [&] { return Describe(c, "OnDestroy"); });
  }
  for (const auto& ref : components) {
    if (Component* c = ref.Get()) _routineScheduler.StopAllOf(c);
  }
  for (GameObject* g : objects) _routineScheduler.StopAllOf(g);
  _routineScheduler.Sweep();

  // Walk again: OnDestroy may have added children or components that must go too.
  objects.clear();
  components.clear();
  CollectTree(go, objects, components);
  // Components that an OnDestroy added to this dying tree carry the destroying flag and never
  // woke, so they leave without notifications.
  for (const auto& ref : components) {
    if (Component* c = ref.Get()) Unregister(c);
  }
  for (GameObject* g : objects) Unregister(g);
  // Must come before the erase below: _components holds raw pointers, and the filter reads each
  // component's serial while its memory still exists.
  std::erase_if(_components, [](const Component* c) { return c->InstanceId() == 0; });

  auto& siblings = go->_parent ? go->_parent->_children : _roots;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == go; });
  if (it != siblings.end()) siblings.erase(it);  // deletes the subtree
  DrawChanges::Mark();
}

void World::DestroyComponentNow(Component* c) {
  NotifyDisable(c);
  if (c->_stage != Component::Stage::Destroyed) {
    const bool awake = c->_stage != Component::Stage::Created;
    c->_stage = Component::Stage::Destroyed;
    if (awake) Call([&] { c->OnDestroy(); }, [&] { return Describe(c, "OnDestroy"); });
  }
  _routineScheduler.StopAllOf(c);
  _routineScheduler.Sweep();
  // Handles stop resolving here, but c stays valid until the owning list erases it; the lines
  // between still use the pointer.
  Unregister(c);
  std::erase(_components, c);
  GameObject* go = c->GetGameObject();
  auto& list = go->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  DrawChanges::Mark();
}

// ---------------------------------------------------------------- notifications

void World::OnComponentAdded(Component* c) {
  Register(c);
  _components.push_back(c);
  if (c->GetGameObject()->IsDestroying()) c->_destroying = true;
  if (_buildDepth > 0) {
    // Queued as a handle, since the component may be gone by the time the outermost build ends.
    _buildQueue.emplace_back(c);
  } else {
    TryAwake(c);
  }
}

void World::EndBuild() {
  if (_buildDepth <= 0) {
    Log::Error("World::EndBuild without BeginBuild");
    _buildDepth = 0;
    return;
  }
  // Nested builds only count down: a template built inside a scene goes from 2 to 1 and returns,
  // leaving its components in the shared queue.
  if (--_buildDepth > 0) return;
  // Moved out first because an Awake may instantiate a template, whose own EndBuild fills and
  // drains _buildQueue while this loop runs.
  auto queue = std::move(_buildQueue);
  _buildQueue.clear();
  for (const auto& ref : queue) {
    if (Component* c = ref.Get()) TryAwake(c);
  }
}

void World::TryAwake(Component* c) {
  if (c->_stage != Component::Stage::Created || c->IsDestroying()) return;
  GameObject* go = c->GetGameObject();
  // The component stays in stage Created; OnActiveChanged tries again once the object becomes
  // active.
  if (!go->ActiveInHierarchy()) return;
  // Set before the call, so an Awake that switches its own object off and on is not entered twice.
  c->_stage = Component::Stage::Awake;
  Call([&] { c->Awake(); }, [&] { return Describe(c, "Awake"); });
  // Checked again because Awake itself may have disabled, destroyed or deactivated the component,
  // as a second copy does in ClaimInstance.
  if (c->_enabled && !c->IsDestroying() && go->ActiveInHierarchy()) NotifyEnable(c);
}

void World::NotifyEnable(Component* c) {
  if (c->_enabledNotified) return;
  assert(c->_stage == Component::Stage::Awake || c->_stage == Component::Stage::Started);
  // This flag pairs OnEnable with OnDisable. It flips before the callback, so a nested change sees
  // the new state and neither notification is sent twice in a row.
  c->_enabledNotified = true;
  Call([&] { c->OnEnable(); }, [&] { return Describe(c, "OnEnable"); });
}

void World::NotifyDisable(Component* c) {
  if (!c->_enabledNotified) return;
  assert(c->_stage == Component::Stage::Awake || c->_stage == Component::Stage::Started);
  c->_enabledNotified = false;
  Call([&] { c->OnDisable(); }, [&] { return Describe(c, "OnDisable"); });
}

void World::OnActiveChanged(GameObject* root, bool nowActive) {
  // Snapshot first: the notifications may restructure the tree.
  std::vector<Ref<Component>> components;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    for (const auto& c : go->_components) components.emplace_back(c.get());
    for (auto it = go->_children.rbegin(); it != go->_children.rend(); ++it) {
      // A child switched off by its own flag is skipped with its subtree: it was inactive before
      // and stays so, whatever happens above it.
      if ((*it)->_activeSelf) stack.push_back(it->get());
    }
  }
  for (const auto& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    if (!nowActive) {
      NotifyDisable(c);
    } else if (c->_stage == Component::Stage::Created) {
      if (_buildDepth > 0) {
        _buildQueue.push_back(ref);
      } else {
        TryAwake(c);
      }
    } else if (c->_stage != Component::Stage::Destroyed && c->_enabled && !c->IsDestroying() &&
               c->GetGameObject()->ActiveInHierarchy()) {
      NotifyEnable(c);
    }
  }
}

void World::OnComponentEnabledChanged(Component* c) {
  // Before Awake there is nothing to notify; TryAwake reads _enabled itself once the component
  // wakes.
  if (c->_stage == Component::Stage::Created || c->_stage == Component::Stage::Destroyed) return;
  if (c->_enabled && !c->IsDestroying() && c->GetGameObject()->ActiveInHierarchy()) {
    NotifyEnable(c);
  } else {
    NotifyDisable(c);
  }
}

void World::SendApplicationPause(bool paused) {
  // Copied as handles, since a callback may add components and reallocate _components. Disabled
  // components are told too; only inactive, unwoken or dying ones are left out.
  std::vector<Ref<Component>> all(_components.begin(), _components.end());
  for (const auto& ref : all) {
    Component* c = ref.Get();
    if (!c || c->_stage == Component::Stage::Created || c->_stage == Component::Stage::Destroyed ||
        c->IsDestroying() || !c->GetGameObject()->ActiveInHierarchy())
      continue;
    Call([&] { c->OnApplicationPause(paused); }, [&] { return Describe(c, "OnApplicationPause"); });
  }
}

void World::SendApplicationQuit() {
  std::vector<Ref<Component>> all(_components.begin(), _components.end());
  for (const auto& ref : all) {
    Component* c = ref.Get();
    if (!c || c->_stage == Component::Stage::Created || c->_stage == Component::Stage::Destroyed ||
        c->IsDestroying() || !c->GetGameObject()->ActiveInHierarchy())
      continue;
    Call([&] { c->OnApplicationQuit(); }, [&] { return Describe(c, "OnApplicationQuit"); });
  }
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(const std::string& name) {
  if (!Scenes::Has(name)) {
    Log::Error("Scene '{}' is not registered; staying in '{}'", name, _sceneName);
    return;
  }
  if (_tearingDown) return;
  // Only a top-level caller (the app, a test) loads at once; from game code the old scene's
  // objects may still be on the stack, so the load waits for the next destruction phase.
  if (_inFrame || _destroyDepth > 0 || _buildDepth > 0 || _callbackDepth > 0 || _routineScheduler.Resuming()) {
    // One request is kept: loading "A" and then "B" before the next destruction phase builds only
    // "B".
    _pendingScene = name;
  } else {
    ApplySceneLoad(name);
  }
}

void World::ApplySceneLoad(const std::string& name) {
  // Looked up again because the registry may have changed since the request. It is done before
  // anything is destroyed, so a missing builder leaves the old scene whole.
  auto builder = Scenes::Builder(name);
  if (!builder) {
    Log::Error("Scene '{}' is not registered; staying in '{}'", name, _sceneName);
    return;
  }
  for (const auto& root : _roots) {
    if (!root->_surviveSceneLoad && !root->_hidden) Destroy(root.get());
  }
  // Runs now, not at the end of the frame, so the old scene's OnDestroy calls finish before the
  // new scene is built. They still see the old scene name.
  ProcessDestroyQueue();
  Time::LevelLoaded();
  _sceneName = name;
  BeginBuild();
  // Call contains an exception from the builder, so EndBuild is reached and the depth stays
  // balanced; objects made before the failure remain and wake.
  Call(builder, [&] { return fmt::format("Building scene '{}'", name); });
  EndBuild();
}

}  // namespace Engine
