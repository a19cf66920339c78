// What changes a frame marks DrawChanges, and only a real change does: the window skips
// building frames while the count holds still.
#include <gtest/gtest.h>

#include "engine/core/DrawChanges.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Tells whether the global draw count has moved since the last question. Asking also starts a new
// interval, so one call answers only for what happened after the previous one.
class Marks {
 public:
  Marks() : _at(DrawChanges::Count()) {}
  bool Marked() {
    const bool marked = DrawChanges::Count() != _at;
    _at = DrawChanges::Count();
    return marked;
  }

 private:
  std::uint64_t _at;
};

TEST(DrawChanges, RealChangesMarkAndSameValuesDoNot) {
  World world;
  Marks marks;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // This also uses up the marks made by creating the objects, so they can't be credited to the
  // next step.
  EXPECT_TRUE(marks.Marked()) << "made";
  auto* image = a->AddComponent<Image>();
  auto* group = b->AddComponent<CanvasGroup>();
  auto* text = b->AddComponent<Text>();
  EXPECT_TRUE(marks.Marked()) << "components added";

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in order on the same objects, and each must differ from the state before it.
  // From "active" on, a is inactive, yet changes to its image still have to mark.
  const Case cases[] = {
      {"position", [&] { a->SetLocalPosition({1, 2, 0}); }},
      {"scale", [&] { a->SetLocalScale({2, 2, 1}); }},
      {"rotation", [&] { a->SetLocalRotation(30); }},
      {"size", [&] { a->SetSize({10, 20}); }},
      {"pivot", [&] { a->SetPivot({0, 0}); }},
      {"active", [&] { a->SetActive(false); }},
      {"colour", [&] { image->SetColor({1, 0, 0, 1}); }},
      {"alpha", [&] { image->SetAlpha(0.5f); }},
      {"enabled", [&] { image->SetEnabled(false); }},
      {"group alpha", [&] { group->SetAlpha(0.25f); }},
      {"text", [&] { text->SetText("12"); }},
      {"font size", [&] { text->SetFontSize(60); }},
      {"sibling order", [&] { b->SetAsFirstSibling(); }},
      {"parent", [&] { b->SetParent(a); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(marks.Marked()) << c.what;
    c.change();  // the same value again
    EXPECT_FALSE(marks.Marked()) << c.what << " set to what it was";
  }
  Engine::Destroy(b);
  // Destroy takes effect within the step, so the removal is looked for only afterwards.
  world.Step();
  EXPECT_TRUE(marks.Marked()) << "removed";
  world.Step();
  EXPECT_FALSE(marks.Marked()) << "a frame that changes nothing";
}

}  // namespace
}  // namespace Engine
