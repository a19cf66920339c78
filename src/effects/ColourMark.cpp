/*
 * Builds a hidden picture child once and later only changes its sprite; the active flag follows
 * from whether a sprite was found, so no separate shown state is kept.
 */
#include "effects/ColourMark.h"

#include "board/Blocks.h"
#include "data/ColourMarks.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"

namespace UI {

Engine::GameObject* ColourMark::Build(Engine::GameObject* parent, float size, Engine::Vec2 at) {
  Engine::GameObject* mark = Engine::GameObject::Create(ChildName, parent);
  mark->SetSize({size, size});
  mark->SetPivot({0.5f, 0.5f});
  mark->SetLocalPosition({at.x, at.y, 0.0f});
  // Keeps the mark from catching pointer input meant for what lies under it.
  mark->AddComponent<Engine::Image>()->SetRaycastTarget(false);
  mark->SetActive(false);
  return mark;
}

void ColourMark::Show(Engine::GameObject* mark, int colour, int special) {
  if (mark == nullptr) return;
  const std::string path = special == Models::Blocks::SpecialNone && Manager::ColourMarks::Enabled()
                               ? Manager::ColourMarks::SpritePath(colour)
                               : std::string();
  Engine::SpritePtr sprite = path.empty() ? nullptr : Engine::Resources::LoadSprite(path);
  if (auto* image = mark->GetComponent<Engine::Image>()) image->SetSprite(sprite);
  // An empty path and a null load end alike: the image is cleared and the mark hidden.
  mark->SetActive(sprite != nullptr);
}

// Reads the mark's own flag, not its parents'.
bool ColourMark::IsShown(const Engine::GameObject* mark) { return mark != nullptr && mark->ActiveSelf(); }

}  // namespace UI
