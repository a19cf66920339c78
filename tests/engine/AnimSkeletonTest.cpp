/*
 * Checks skeleton animation in three layers: parsing a description into parts and keyed
 * animations, a state that plays entries on numbered tracks, and a component that applies the
 * resulting pose to game objects. Most tests share one small description, so the expected numbers
 * can be worked out from its keys. The state tests set or queue an entry, advance time by hand,
 * then read the pose or the names reported by completion listeners. A pose channel that no running
 * entry keys is empty, and the component then shows the part's rest value. The component tests
 * need a world, and clear the description cache around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

// Two parts, a 1 s one-shot that lifts the arm, a 0.5 s loop that bobs the body.
constexpr const char* Man = R"({
  "parts": [
    {"name": "body", "width": 40, "height": 60, "pivot": [0.5, 0], "color": "#3366FF"},
    {"name": "arm", "parent": "body", "x": 15, "y": 40, "width": 10, "height": 30}
  ],
  "animations": {
    "wave": {"parts": {"arm": [{"t": 0, "rot": 0}, {"t": 0.5, "rot": 90}, {"t": 1, "rot": 0}]}},
    "bob": {"duration": 0.5, "parts": {"body": [{"t": 0, "y": 0}, {"t": 0.25, "y": 10, "ease": "OutSine"}, {"t": 0.5, "y": 0}]}},
    "jump": {"parts": {"body": [{"t": 0, "y": 0}, {"t": 0.2, "y": 50, "ease": "Step"}, {"t": 0.4, "y": 0}]}}
  }
})";

// Parses afresh on each call, so no test depends on data held by another. A failed parse is
// reported here, but the null pointer is still returned.
SkeletonDataPtr ManData() {
  auto data = SkeletonData::Parse(Man, "man");
  EXPECT_TRUE(data);
  return data;
}

struct Recorder {
  std::vector<std::string> names;
  void Listen(AnimationState& state) {
    // The listener holds a pointer to this recorder, so the recorder must stay in place for as
    // long as the state can complete an entry.
    state.AddComplete([this](const TrackEntry& e) { names.push_back(e.name); });
  }
};

TEST(AnimSkeletonData, PartsAnimationsAndDurations) {
  auto data = ManData();
  ASSERT_EQ(data->Parts().size(), 2u);
  // Parents are stored as indices into the part list: the arm points at entry 0, the body, and -1
  // marks a part without a parent.
  EXPECT_EQ(data->Parts()[1].parent, 0);
  EXPECT_FLOAT_EQ(data->Parts()[0].pivot.y, 0.0f);
  ASSERT_NE(data->FindAnimation("wave"), nullptr);
  EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 1.0f) << "defaults to the last key";
  EXPECT_FLOAT_EQ(data->FindAnimation("bob")->duration, 0.5f);
  EXPECT_EQ(data->FindAnimation("nope"), nullptr);
}

TEST(AnimSkeletonData, BadDescriptionsDropTheBadPiecesOnly) {
  Log::Capture capture;
  EXPECT_FALSE(SkeletonData::Parse("not json", "broken"));
  // The part without a name and the second "a" are dropped. A bad x does not cost "a" its place,
  // and "b" stays as a root because its parent is unknown. The last key of "m" is at 2, which
  // gives its duration.
  auto data = SkeletonData::Parse(R"({"parts": [{"name": "a", "x": "far"}, {"width": 3}, {"name": "a"},
      {"name": "b", "parent": "zzz"}],
    "animations": {"m": {"parts": {"ghost": [], "a": [{"t": -1, "x": 2}, {"t": 1, "x": "x"}, {"t": 2, "y": 4}]}},
                   "n": 5}})",
                                  "odd");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->Parts().size(), 2u);
  EXPECT_EQ(data->Parts()[1].parent, -1);
  ASSERT_NE(data->FindAnimation("m"), nullptr);
  EXPECT_FLOAT_EQ(data->FindAnimation("m")->duration, 2.0f);
  EXPECT_EQ(data->FindAnimation("n"), nullptr);
  EXPECT_GE(capture.Lines().size(), 6u);
}

TEST(AnimState, OneShotCompletesOnceAndHoldsItsLastPose) {
  AnimationState state(ManData());
  Recorder rec;
  rec.Listen(state);
  auto entry = state.SetAnimation(0, "wave", false);
  ASSERT_TRUE(entry);
  state.Update(0.5f);
  EXPECT_FLOAT_EQ(*state.PartPose(1)[PoseChannel::Rotation], 90.0f);
  // Total time is 1.1 s, past the 1 s end. The entry completes here, and the later 3 s must not
  // report it again.
  state.Update(0.6f);
  EXPECT_EQ(rec.names, std::vector<std::string>{"wave"});
  state.Update(3.0f);
  EXPECT_EQ(rec.names.size(), 1u);
  EXPECT_FLOAT_EQ(*state.PartPose(1)[PoseChannel::Rotation], 0.0f);
  EXPECT_EQ(state.GetCurrent(0), entry) << "a finished one-shot stays current";
}

TEST(AnimState, LoopCompletesEveryCycle) {
  AnimationState state(ManData());
  Recorder rec;
  rec.Listen(state);
  state.SetAnimation(0, "bob", true);
  for (int i = 0; i < 66; ++i) state.Update(1.0f / 60);  // 1.1 s: two cycles
  EXPECT_EQ(rec.names, (std::vector<std::string>{"bob", "bob"}));
  // 100 s spans 200 cycles of 0.5 s. Listeners may hear only a limited number of them, at most 10
  // names with the two already recorded.
  state.Update(100.0f);
  EXPECT_LE(rec.names.size(), 10u) << "a hitch does not flood listeners";
}

TEST(AnimState, QueuedAnimationFollowsTheCurrentOne) {
  AnimationState state(ManData());
  Recorder rec;
  rec.Listen(state);
  state.SetAnimation(0, "wave", false);
  state.AddAnimation(0, "bob", true);
  state.Update(0.9f);
  EXPECT_EQ(state.GetCurrent(0)->name, "wave");
  // 0.9 + 0.2 = 1.1 s, so the wave ends at 1.0 and the remaining 0.1 s is played by the loop that
  // follows.
  state.Update(0.2f);
  EXPECT_EQ(state.GetCurrent(0)->name, "bob");
  EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-5) << "time past the switch belongs to the next entry";
  EXPECT_EQ(rec.names, std::vector<std::string>{"wave"});
}

TEST(AnimState, QueueAfterALoopWaitsForTheEndOfItsCycle) {
  AnimationState state(ManData());
  state.SetAnimation(0, "bob", true);
  state.Update(0.6f);  // second cycle
  state.AddAnimation(0, "wave", false);
  // The loop's second cycle runs from 0.5 to 1.0 s. At 0.9 s it is still playing, and at 1.05 s
  // the queued entry has taken over.
  state.Update(0.3f);
  EXPECT_EQ(state.GetCurrent(0)->name, "bob");
  state.Update(0.15f);
  EXPECT_EQ(state.GetCurrent(0)->name, "wave");
}

TEST(AnimState, AddOnAnEmptyTrackStartsAfterItsDelay) {
  AnimationState state(ManData());
  state.AddAnimation(0, "wave", false, 0.5f);
  state.Update(0.25f);
  EXPECT_FALSE(state.PartPose(1)[PoseChannel::Rotation]) << "not started: no pose";
  // 0.75 s less the 0.5 s delay puts the entry at 0.25 s, halfway to the key at 0.5 s, so the
  // rotation is half of 90.
  state.Update(0.5f);
  EXPECT_NEAR(*state.PartPose(1)[PoseChannel::Rotation], 45.0f, 1e-3);
}

TEST(AnimState, ListenerCanChainAnimationsAndClearTrackStopsEverything) {
  AnimationState state(ManData());
  std::vector<std::string> seen;
  state.AddComplete([&](const TrackEntry& e) {
    seen.push_back(e.name);
    // Called from inside the update that completes the wave. Setting an animation also drops what
    // was queued, so the update must cope with its track changing under it.
    if (e.name == "wave") state.SetAnimation(0, "jump", false);
  });
  state.SetAnimation(0, "wave", false);
  state.AddAnimation(0, "bob", true);  // replaced by the listener's SetAnimation
  state.Update(1.0f);
  ASSERT_EQ(state.GetCurrent(0)->name, "jump");
  // The jump began with no time left over, so it is now at 0.25 s, between the key at 0.2 that
  // sets 50 and the one at 0.4.
  state.Update(0.25f);
  EXPECT_FLOAT_EQ(*state.PartPose(0)[PoseChannel::Y], 50.0f) << "Step holds until the next key";
  state.Update(0.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"wave", "jump"}));
  state.ClearTrack(0);
  EXPECT_FALSE(state.GetCurrent(0));
  EXPECT_FALSE(state.PartPose(0)[PoseChannel::Y]);
}

TEST(AnimState, HigherTracksOverrideTheChannelsTheyKey) {
  AnimationState state(ManData());
  state.SetAnimation(0, "bob", true);
  state.SetAnimation(1, "jump", false);
  // Both tracks key the body's y. The jump holds 50 at 0.3 s while the loop is somewhere between
  // 10 and 0, so clearing track 1 must uncover a value of at most 10.
  state.Update(0.3f);
  EXPECT_FLOAT_EQ(*state.PartPose(0)[PoseChannel::Y], 50.0f);
  state.ClearTrack(1);
  EXPECT_LT(*state.PartPose(0)[PoseChannel::Y], 11.0f);
}

TEST(AnimState, UnknownNamesAndTracksAreRefused) {
  AnimationState state(ManData());
  Log::Capture capture;
  EXPECT_FALSE(state.SetAnimation(0, "fly", false));
  // Valid tracks run from 0 to one below the limit, so the limit itself is the first index
  // refused. Each of the three refusals logs a single line.
  EXPECT_FALSE(state.AddAnimation(AnimationState::MaxTracks, "wave", false));
  EXPECT_FALSE(state.SetAnimation(-1, "wave", false));
  EXPECT_EQ(capture.Lines().size(), 3u);
  // Clearing a track that does not exist and updating with nothing playing must both pass quietly.
  state.ClearTrack(99);
  state.Update(1.0f);
}

TEST(AnimState, ThrowingListenerIsLoggedAndTheOthersStillHear) {
  AnimationState state(ManData());
  int heard = 0;
  // Registered before the counting listener, so its exception would cut that one off if it were
  // not caught around each call.
  state.AddComplete([](const TrackEntry&) { throw std::runtime_error("boom"); });
  const int token = state.AddComplete([&](const TrackEntry&) { ++heard; });
  state.SetAnimation(0, "jump", false);
  Log::Capture capture;
  state.Update(1.0f);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(capture.Count("boom"), 1);
  state.RemoveComplete(token);
  // Playing again completes the animation a second time, and the count staying at 1 shows that the
  // token removed the right listener.
  state.SetAnimation(0, "jump", false);
  state.Update(1.0f);
  EXPECT_EQ(heard, 1);
}

class SkeletonViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::ResetState();
    SkeletonData::ResetCache();
    world = std::make_unique<World>();
  }
  void TearDown() override {
    // The world goes first, while the descriptions its components use are still cached. The second
    // clearing leaves nothing for later tests.
    world.reset();
    SkeletonData::ResetCache();
  }
  std::unique_ptr<World> world;
};

TEST_F(SkeletonViewTest, BuildsHiddenPartsAndMovesThemFromRest) {
  GameObject* man = GameObject::Create("man");
  GameObject::Create("arm", man);  // a game object of the same name must stay findable
  auto* view = man->AddComponent<SkeletonAnimation>();
  EXPECT_EQ(view->State(), nullptr);
  view->SetSkeletonData(ManData());
  ASSERT_NE(view->State(), nullptr);
  GameObject* body = view->Part("body");
  GameObject* arm = view->Part("arm");
  ASSERT_TRUE(body && arm);
  EXPECT_EQ(arm->Parent(), body);
  EXPECT_TRUE(body->Hidden());
  EXPECT_EQ(man->FindChild("arm"), man->GetChild(0)) << "finds skip the parts";
  ASSERT_NE(body->GetComponent<Image>(), nullptr);
  EXPECT_FALSE(body->GetComponent<Image>()->RaycastTarget());
  EXPECT_FLOAT_EQ(body->Size().y, 60.0f);

  view->State()->SetAnimation(0, "wave", false);
  world->RunFor(0.5);
  // Near this key the arm turns 180 degrees a second, so the tolerance of 3 degrees allows for
  // 1/60 s of timing difference.
  EXPECT_NEAR(arm->LocalRotation(), 90.0f, 3.0f);
  // The animation keys only rotation, so x keeps its rest value from the description.
  EXPECT_FLOAT_EQ(arm->LocalPosition().x, 15.0f);
  view->State()->ClearTrack(0);
  world->Step();
  EXPECT_FLOAT_EQ(arm->LocalRotation(), 0.0f) << "back to rest";
}

TEST_F(SkeletonViewTest, MissingDescriptionLeavesNoStateAndLogsOnce) {
  auto* view = GameObject::Create("v")->AddComponent<SkeletonAnimation>();
  Log::Capture capture;
  view->SetSkeletonPath("Spine/none/none");
  // The repeated path must not log again, so the count below stays at one line.
  view->SetSkeletonPath("Spine/none/none");
  EXPECT_EQ(view->State(), nullptr);
  EXPECT_EQ(capture.Lines().size(), 1u);
  world->Step();
}

TEST_F(SkeletonViewTest, NewDescriptionReplacesThePartsAndKeepsListeners) {
  GameObject* go = GameObject::Create("v");
  auto* view = go->AddComponent<SkeletonAnimation>();
  view->SetSkeletonData(ManData());
  int completions = 0;
  // Added to the state of the first description. It has to be carried over, since the completion
  // counted below comes from an animation of the second.
  view->State()->AddComplete([&](const TrackEntry&) { ++completions; });
  view->SetSkeletonData(SkeletonData::Parse(R"({"parts": [{"name": "star", "width": 5, "height": 5}],
      "animations": {"star": {"duration": 0.2, "parts": {"star": [{"t": 0, "scale": 0}, {"t": 0.2, "scale": 1}]}}}})",
                                            "star"));
  // Replaced parts stay until the frame ends, so the child count is right only after a step.
  world->Step();
  EXPECT_EQ(go->ChildCount(), 1) << "old parts are gone at the end of the frame";
  view->State()->SetAnimation(0, "star", false);
  // Runs past the 0.2 s duration, so the one-shot completes once and holds its last key, scale 1.
  world->RunFor(0.3);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(view->Part("star")->LocalScale().x, 1.0f);
}

}  // namespace
