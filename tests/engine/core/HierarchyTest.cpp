/*
 * Exercises the object tree of a world: how local transforms combine through parents, how pivot
 * and size place a rectangle, and how objects and components are ordered, found, moved and
 * removed. The tests build small trees with GameObject::Create, where an object made without a
 * parent becomes a root, then compare local and world values in both directions. Removal waits for
 * the end of the frame, so the world must be stepped before children are gone. Refused calls are
 * checked by counting captured log lines.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/log/Log.h"

using namespace Engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Empty types that differ only in identity, which is all the lookups by type need.
class Marker : public Component {};
class Other : public Component {};
}  // namespace

TEST_F(WorldTest, WorldTransformGoesThroughParents) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetLocalPosition({100, 50, 1});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalRotation(90);
  GameObject* child = GameObject::Create("child", parent);
  child->SetLocalPosition({10, 0, 2});
  child->SetLocalScale({0.5f, 3, 1});
  child->SetLocalRotation(-30);

  // (10, 0) scaled by 2 and turned 90° counter-clockwise is (0, 20).
  ExpectNear(child->Position(), {100, 70, 3});
  EXPECT_FLOAT_EQ(child->Rotation(), 60);
  // Scales multiply axis by axis: 2 * 0.5 = 1 and 2 * 3 = 6.
  ExpectNear(child->LossyScale(), {1, 6, 1});

  // The setter works backwards through the parent: the offset (-20, 0) turned back by 90 degrees
  // is (0, 20), and divided by the scale of 2 it is (0, 10).
  child->SetPosition({80, 50, 1});
  ExpectNear(child->LocalPosition(), {0, 10, 0});
  ExpectNear(child->Position(), {80, 50, 1});
  child->SetRotation(0);
  EXPECT_FLOAT_EQ(child->LocalRotation(), -90);
  child->SetLossyScale({4, 4, 1});
  ExpectNear(child->LocalScale(), {2, 2, 1});
}

TEST_F(WorldTest, PivotPlacesTheRectangleAroundThePosition) {
  GameObject* panel = GameObject::Create("panel");
  panel->SetSize({200, 100});
  GameObject* bar = GameObject::Create("bar", panel);
  bar->SetSize({40, 10});
  bar->SetPivot({0, 0});
  bar->SetLocalPosition({-100, -50, 0});
  const Rect r = bar->LocalRect();
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  // The bar's lower-left corner sits on the panel's lower-left corner.
  const Vec3 corner = bar->TransformPoint({r.x, r.y, 0});
  ExpectNear(corner, {-100, -50, 0});
  ExpectNear(bar->TransformPoint({40, 10, 0}), {-60, -40, 0});
  EXPECT_EQ(bar->ParentSize(), (Vec2{200, 100}));
  // An object without a parent gets a zero size here, not an error.
  EXPECT_EQ(panel->ParentSize(), (Vec2{0, 0}));
  // Changing the pivot keeps the position and shifts the rectangle: with the pivot at the upper
  // right it starts at minus the full size.
  bar->SetPivot({1, 1});
  EXPECT_EQ(bar->LocalRect().x, -40);
  EXPECT_EQ(bar->LocalRect().y, -10);
}

TEST_F(WorldTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
  GameObject* a = GameObject::Create("a");
  a->SetLocalPosition({100, 0, 0});
  a->SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("b");
  b->SetLocalPosition({50, 50, 0});
  // Passing true recomputes the local values: (50 - 100) / 2 = -25 and 50 / 2 = 25, with the local
  // scale halved to keep the world scale at 1.
  b->SetParent(a, true);
  ExpectNear(b->Position(), {50, 50, 0});
  ExpectNear(b->LocalPosition(), {-25, 25, 0});
  ExpectNear(b->LossyScale(), {1, 1, 1});
  // Passing false keeps the local values, so b jumps to where they put it without a parent.
  b->SetParent(nullptr, false);
  ExpectNear(b->Position(), {-25, 25, 0});
  EXPECT_EQ(world->Roots().size(), 2u);

  Log::Capture capture;
  b->SetParent(a);
  a->SetParent(b);  // would make a cycle
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(capture.Count("cycle"), 1);
}

TEST_F(WorldTest, SiblingOrderAndChildLookups) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", root);
  GameObject* c = GameObject::Create("c", root);
  GameObject* deep = GameObject::Create("deep", GameObject::Create("mid", b));
  // From a, b, c this gives c, a, b; moving a to the end then gives c, b, a.
  c->SetAsFirstSibling();
  a->SetAsLastSibling();
  ASSERT_EQ(root->ChildCount(), 3);
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(root->GetChild(2), a);
  b->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(b->SiblingIndex(), 2);

  EXPECT_EQ(root->FindChild("b/mid/deep"), deep);
  EXPECT_EQ(root->FindChild("b"), b);
  EXPECT_EQ(root->FindChild("b/nope"), nullptr);
  // An empty path finds nothing, not the object itself.
  EXPECT_EQ(root->FindChild(""), nullptr);
  {
    Log::Capture capture;
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_EQ(capture.Count("out of range"), 2);
  }

  // Inactive children are found by path under a parent, but not by a world search.
  b->SetActive(false);
  EXPECT_EQ(root->FindChild("b/mid/deep"), deep);
  // deep is not switched off itself; an inactive ancestor is enough to keep it out of the search.
  EXPECT_EQ(GameObject::Find("deep"), nullptr);
  b->SetActive(true);
  EXPECT_EQ(GameObject::Find("deep"), deep);
  // A bare name matches at any depth, while a name with slashes is read as a path from a root.
  EXPECT_EQ(GameObject::Find("root/b/mid"), deep->Parent());
  EXPECT_EQ(GameObject::Find("/root/b/mid/deep"), deep);
  EXPECT_EQ(GameObject::Find("mid/deep"), nullptr);  // a path starts at a root

  deep->SetName("renamed");
  EXPECT_EQ(GameObject::Find("renamed"), deep);

  root->DestroyChildren();
  EXPECT_EQ(root->ChildCount(), 3);  // until the end of the frame
  world->Step();
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(WorldTest, HiddenObjectsAreNeverListed) {
  GameObject* util = GameObject::Create("Utility");
  util->AddComponent<Marker>();
  util->SetHidden(true);
  GameObject* seen = GameObject::Create("seen");
  auto* seenMarker = seen->AddComponent<Marker>();
  // Made after its parent was hidden and never hidden itself, so it shows that hiding covers
  // descendants.
  GameObject::Create("inner", util);
  EXPECT_EQ(GameObject::Find("Utility"), nullptr);
  EXPECT_EQ(GameObject::Find("inner"), nullptr);
  EXPECT_EQ(world->FindObjectOfType<Marker>(), seenMarker);
  EXPECT_EQ(world->FindObjectsOfType<Marker>().size(), 1u);
}

TEST_F(WorldTest, ComponentLookups) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  auto* m1 = root->AddComponent<Marker>();
  auto* m2 = root->AddComponent<Marker>();
  auto* deep = child->AddComponent<Other>();
  EXPECT_EQ(root->GetComponent<Marker>(), m1);
  EXPECT_EQ(root->GetComponents<Marker>(), (std::vector<Marker*>{m1, m2}));
  EXPECT_EQ(root->GetComponentInChildren<Other>(), deep);
  EXPECT_EQ(child->GetComponentInParent<Marker>(), m1);
  EXPECT_EQ(deep->GetComponent<Other>(), deep);
  // The base type matches every component on the object, but not those of its children.
  EXPECT_EQ(root->GetComponents<Component>().size(), 2u);
  child->SetActive(false);
  // Lookups skip inactive objects unless true is passed, both in a subtree and across the world.
  EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Other>(true), deep);
  EXPECT_EQ(world->FindObjectOfType<Other>(), nullptr);
  EXPECT_EQ(world->FindObjectOfType<Other>(true), deep);
}
