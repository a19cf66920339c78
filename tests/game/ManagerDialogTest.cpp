// The dialog registry: one live instance per name under the root, templates registered once.
#include <gtest/gtest.h>

#include <memory>

#include "services/ManagerDialog.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace {

using Manager::ManagerDialog;

// Builds a registry with two templates and one root in a new world for each test. Template
// "DialogA" makes a child "a" and "DialogB" a child "b", but the tests tell them apart by the
// clone's name.
class ManagerDialogTest : public ::testing::Test {
 protected:
  // Templates and dialog registrations are static, so both are cleared first or an earlier test's
  // entries would still count. The root has to exist before InitData, because created dialogs are
  // parented to it.
  void SetUp() override {
    Engine::Templates::ResetState();
    ManagerDialog::ResetState();
    world = std::make_unique<Engine::World>();
    Engine::Templates::Register("DialogA", [](Engine::GameObject& root) { Engine::GameObject::Create("a", &root); });
    Engine::Templates::Register("DialogB", [](Engine::GameObject& root) { Engine::GameObject::Create("b", &root); });
    root = Engine::GameObject::Create("CanvasDialogGroup");
    ManagerDialog::InitData(root);
  }
  // The registry is cleared while the world still exists, so it keeps nothing that refers to the
  // root or to dialogs that are about to die with it.
  void TearDown() override {
    ManagerDialog::ResetState();
    world.reset();
    Engine::Templates::ResetState();
  }

  std::unique_ptr<Engine::World> world;
  Engine::GameObject* root = nullptr;
};

TEST_F(ManagerDialogTest, CreatingTwiceLeavesOnlyTheNewerInstance) {
  ManagerDialog::AddDialog("GameOverDialog", "DialogA");
  Engine::GameObject* first = ManagerDialog::CreateDialog("GameOverDialog");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), root);
  EXPECT_EQ(first->Name(), "DialogA(Clone)");
  EXPECT_EQ(first->LocalScale().x, 1.0f);
  // The raw pointer must not be followed once the object is destroyed; the Ref turns null instead,
  // which is what the check after the step reads.
  const Engine::Ref<Engine::GameObject> firstRef(first);
  Engine::GameObject* second = ManagerDialog::CreateDialog("GameOverDialog");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(ManagerDialog::IsExistDialog("GameOverDialog"), second);
  // The lookup names the newer dialog before this step, but the child count is checked only after
  // it, when the destroyed one has left the root.
  world->Step();
  EXPECT_EQ(firstRef.Get(), nullptr) << "the older instance is destroyed";
  EXPECT_EQ(root->ChildCount(), 1);
}

TEST_F(ManagerDialogTest, RegistrationIsIgnoredForEmptyUnknownOrTakenTemplates) {
  ManagerDialog::AddDialog("SecondChanceDialog", "");
  // SetUp registers only "DialogA" and "DialogB", so this name finds no template.
  ManagerDialog::AddDialog("SettingsDialog", "NoSuchTemplate");
  EXPECT_FALSE(ManagerDialog::IsExistDialogRes("SecondChanceDialog"));
  EXPECT_FALSE(ManagerDialog::IsExistDialogRes("SettingsDialog"));
  EXPECT_EQ(ManagerDialog::CreateDialog("SecondChanceDialog"), nullptr) << "no template: nothing shown";

  ManagerDialog::AddDialog("GameOverDialog", "DialogA");
  ManagerDialog::AddDialog("GameOverDialog", "DialogB");
  Engine::GameObject* dialog = ManagerDialog::CreateDialog("GameOverDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Name(), "DialogA(Clone)") << "the first registration stays";
}

TEST_F(ManagerDialogTest, DestroyingRemovesTheInstanceAndIsHarmlessWithoutOne) {
  ManagerDialog::DestroyDialog("GameOverDialog");
  ManagerDialog::AddDialog("GameOverDialog", "DialogA");
  ManagerDialog::CreateDialog("GameOverDialog");
  ManagerDialog::DestroyDialog("GameOverDialog");
  EXPECT_EQ(ManagerDialog::IsExistDialog("GameOverDialog"), nullptr);
  // Repeats the call before any step, when the lookup is already empty but the world has not yet
  // processed the first destroy.
  ManagerDialog::DestroyDialog("GameOverDialog");
  world->Step();
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_TRUE(ManagerDialog::IsExistDialogRes("GameOverDialog")) << "registrations outlive the instances";
}

}  // namespace
