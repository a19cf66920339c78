/*
 * Checks the two ways of building objects from registered code: templates, whose builder fills a
 * new root object, and scenes, whose builder populates the world. A template's Awake calls wait
 * until the builder is done, so fields wired late are already set. A scene load takes effect at
 * once when called from outside the game's own code, and at the end of the frame otherwise. The
 * fixture resets the registrations, so each test registers what it needs.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace Engine;

namespace {
// Reads a field in Awake that the builder wires after AddComponent.
class Wired : public Component {
 public:
  Ref<GameObject> target;
  bool sawTargetInAwake = false;

 protected:
  // Remembers whether the wiring came first; the flag stays false if Awake runs as early as
  // AddComponent.
  void Awake() override { sawTargetInAwake = static_cast<bool>(target); }
};

class Manager : public Component {
 public:
  // Static, so it outlives each test's world; a handle left from an earlier world reads absent and
  // does not block the next claim.
  static inline Ref<Manager> Instance;

 protected:
  void Awake() override {
    // A duplicate must leave before the next line, or it would be kept across scene loads as well.
    if (!ClaimInstance(Instance, this)) return;
    DontDestroyOnLoad(GetGameObject());
  }
};

void RegisterCell() {
  Templates::Register("Cell", [](GameObject& root) {
    root.SetSize({116, 116});
    root.SetLocalPosition({10, 20, 0});
    GameObject* icon = GameObject::Create("icon", &root);
    auto* w = root.AddComponent<Wired>();
    w->target = icon;
  });
}
}  // namespace

TEST_F(WorldTest, InstantiateNamesTheCopyAndWiresBeforeAwake) {
  RegisterCell();
  GameObject* board = GameObject::Create("board");
  board->SetLocalPosition({100, 0, 0});
  // With false the builder's position counts as local to the board, so the cell sits at x = 110 in
  // the world.
  GameObject* cell = Instantiate("Cell", board, false);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Name(), "Cell(Clone)");
  EXPECT_EQ(cell->Parent(), board);
  EXPECT_EQ(cell->LocalPosition(), (Vec3{10, 20, 0}));
  EXPECT_TRUE(cell->GetComponent<Wired>()->sawTargetInAwake);
  ASSERT_NE(cell->FindChild("icon"), nullptr);

  // With true the builder's position is kept as the world position, so the local x becomes 10 -
  // 100 = -90.
  GameObject* kept = Instantiate("Cell", board, true);
  EXPECT_EQ(kept->Position(), (Vec3{10, 20, 0}));
  EXPECT_EQ(kept->LocalPosition(), (Vec3{-90, 20, 0}));

  Log::Capture capture;
  EXPECT_EQ(Instantiate("Missing"), nullptr);
  EXPECT_EQ(capture.Count("Template 'Missing' is not registered"), 1);
}

TEST_F(WorldTest, InstantiateFromAnObjectIsADeepCopy) {
  RegisterCell();
  GameObject* original = Instantiate("Cell");
  original->SetLocalPosition({1, 2, 3});
  original->SetName("Cell(Clone)");
  GameObject* copy = Instantiate(original);
  // The suffix is appended even when the name already ends with it.
  EXPECT_EQ(copy->Name(), "Cell(Clone)(Clone)");
  EXPECT_EQ(copy->LocalPosition(), (Vec3{1, 2, 3}));
  auto* w = copy->GetComponent<Wired>();
  ASSERT_NE(w, nullptr);
  // The copy's field points into the copy, not the original.
  EXPECT_EQ(w->target.Get(), copy->FindChild("icon"));
  EXPECT_NE(w->target.Get(), original->FindChild("icon"));

  // A hand-built tree copies its structure.
  GameObject* hand = GameObject::Create("hand");
  // The outer Create returns the leaf, so only the leaf is switched off, not the branch.
  GameObject::Create("leaf", GameObject::Create("branch", hand))->SetActive(false);
  GameObject* handCopy = Instantiate(hand);
  ASSERT_NE(handCopy->FindChild("branch/leaf"), nullptr);
  EXPECT_FALSE(handCopy->FindChild("branch/leaf")->ActiveSelf());
}

TEST_F(WorldTest, InactiveOriginalMakesAnInactiveCopyWithoutAwake) {
  RegisterCell();
  GameObject* original = Instantiate("Cell");
  original->SetActive(false);
  GameObject* copy = Instantiate(original);
  EXPECT_FALSE(copy->ActiveSelf());
  // Awake has not run on the inactive copy. Its target is already wired, and activation below lets
  // Awake see it.
  EXPECT_FALSE(copy->GetComponent<Wired>()->sawTargetInAwake);
  copy->SetActive(true);
  EXPECT_TRUE(copy->GetComponent<Wired>()->sawTargetInAwake);
}

TEST_F(WorldTest, SceneLoadKeepsSurvivorsAndHiddenObjects) {
  Scenes::Register("Loading", [] {
    GameObject::Create("loadingRoot");
    GameObject::Create("sdk")->AddComponent<Manager>();
  });
  Scenes::Register("GameScene3", [] {
    GameObject::Create("GamePlayDialog");
    GameObject::Create("sdk")->AddComponent<Manager>();  // a second copy destroys itself
  });
  Scenes::Load("Loading");
  EXPECT_EQ(Scenes::CurrentName(), "Loading");
  GameObject* hidden = GameObject::Create("TrelUtilityGameObject");
  hidden->SetHidden(true);
  Ref<GameObject> hiddenRef = hidden;
  Ref<Manager> first = Manager::Instance;
  ASSERT_TRUE(first);
  // Held as a handle because the next load destroys the object.
  Ref<GameObject> loadingRoot = GameObject::Find("loadingRoot");

  world->RunFor(1.0);
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 1.0, 1e-9);
  Scenes::Load("GameScene3");
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.0, 1e-9);
  EXPECT_FALSE(loadingRoot);
  EXPECT_NE(GameObject::Find("GamePlayDialog"), nullptr);
  // The duplicate manager is only marked when the scene is built; this frame removes it, so the
  // count below is one.
  world->Step();
  EXPECT_EQ(Manager::Instance, first);
  EXPECT_EQ(world->FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_TRUE(hiddenRef);

  // Inside a frame the load waits for the end of it.
  Log::Capture capture;
  // The hook runs inside Step, unlike the direct calls above.
  world->AddFrameHook(FramePhase::Update, [&] { Scenes::Load("Loading"); });
  world->Step();
  EXPECT_EQ(Scenes::CurrentName(), "Loading");
  // An unknown name is logged and leaves the current scene in place.
  Scenes::Load("Nowhere");
  EXPECT_EQ(capture.Count("Scene 'Nowhere' is not registered"), 1);
  EXPECT_EQ(Scenes::CurrentName(), "Loading");
}

namespace {
class LoadsInAwake : public Component {
 public:
  bool stillHere = false;

 protected:
  void Awake() override {
    // No Step is running when AddComponent triggers this, but a component's method is. Loading at
    // once would destroy the object whose Awake is still executing.
    Scenes::Load("Next");
    stillHere = GetGameObject() != nullptr;
  }
};
}  // namespace

TEST_F(WorldTest, SceneLoadFromGameCodeWaitsForTheEndOfTheFrame) {
  Scenes::Register("Next", [] { GameObject::Create("next"); });
  GameObject* go = GameObject::Create("loader");
  Ref<GameObject> ref = go;
  auto* c = go->AddComponent<LoadsInAwake>();  // its object must outlive the call
  EXPECT_TRUE(c->stillHere);
  EXPECT_TRUE(ref);
  EXPECT_EQ(Scenes::CurrentName(), "");
  world->Step();
  EXPECT_EQ(Scenes::CurrentName(), "Next");
  EXPECT_FALSE(ref);
  EXPECT_NE(GameObject::Find("next"), nullptr);
}
