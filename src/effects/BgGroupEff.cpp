#include "effects/BgGroupEff.h"

#include "effects/MeteorGroup.h"
#include "effects/MoonGroup.h"
#include "engine/core/Templates.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"

namespace UI {

using Engine::GameObject;
using Engine::Vec2;

namespace {

// The moon rises low in the sky, under the board: the top of the screen holds the score
// plate, the menu and the mascot.
constexpr Vec2 MoonAt{330.0f, -800.0f};
constexpr float MoonSize = 172.0f;
constexpr float MoonGlowSize = 300.0f;
constexpr const char* DriftingStar = "MeteorDrift";

GameObject* Part(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0.0f});
  go->SetSize(size);
  return go;
}

Engine::Image* Picture(GameObject* go, const std::string& path) {
  auto* image = go->AddComponent<Engine::Image>();
  image->SetRaycastTarget(false);
  if (!path.empty()) image->SetSpritePath(path);
  return image;
}

std::vector<std::string> PerLevel(const std::string& prefix) {
  std::vector<std::string> paths;
  for (int band = 0; band < BgGroupEff::Bands; ++band) {
    for (int i = 0; i < BgGroupEff::LevelsPerBand; ++i) paths.push_back(prefix + std::to_string(band));
  }
  return paths;
}

}  // namespace

void BgGroupEff::UpdateEffByLevel(int level) {
  Show(bg.Get(), bgSprites, level);
  Show(moon.Get(), moonSprites, level);
}

void BgGroupEff::Show(GameObject* target, const std::vector<std::string>& sprites, int level) {
  auto* image = target ? target->GetComponent<Engine::Image>() : nullptr;
  if (!image || sprites.empty()) return;
  const int count = static_cast<int>(sprites.size());
  const int index = ((level % count) + count) % count;
  const std::string& path = sprites[static_cast<std::size_t>(index)];
  const std::string old = image->GetSprite() ? image->GetSprite()->Name() : std::string();
  if (old == path) return;
  image->SetSpritePath(path);
  // The look that was on show goes unless something else still holds it, and the next one is
  // made in the background now, so the level that shows it does not wait for a picture.
  if (!old.empty()) Engine::Resources::Release(old);
  for (int step = 1; step < count; ++step) {
    const std::string& next = sprites[static_cast<std::size_t>((index + step) % count)];
    if (next == path) continue;
    Engine::Resources::PrepareSprites(std::span(&next, 1));
    break;
  }
}

void BgGroupEff::HideStarsBehind(GameObject* opaque) {
  GameObject* self = GetGameObject();
  GameObject* meteors = self ? self->FindChild("meteorGroup") : nullptr;
  if (!meteors) return;
  if (auto* group = meteors->GetComponent<MeteorGroup>()) group->hiddenBehind = opaque;
  if (auto* group = meteors->GetComponent<MeteorGroup3>()) group->hiddenBehind = opaque;
}

BgGroupEff* BgGroupEff::Build(GameObject& root, Models::LayoutVariant variant) {
  auto* sky = root.AddComponent<BgGroupEff>();
  sky->bgSprites = PerLevel("Images3/Bg/bg_");
  sky->moonSprites = PerLevel("Images3/Bg/moon_");
  const Vec2 screen = root.Size();

  GameObject* bg = Part("bg", &root, {0, 0}, screen);
  Picture(bg, sky->bgSprites.front());
  sky->bg = bg;

  GameObject* meteors = Part("meteorGroup", &root, {0, 0}, screen);
  if (variant == Models::LayoutVariant::V3) {
    GameObject* star = Part("meteorEff", meteors, {0, screen.y}, {240, 240});
    Picture(star, "Images3/Bg/meteor");
    meteors->AddComponent<MeteorGroup3>()->meteorEff = star;
  } else {
    // A registered template, so the group's pool can copy its first star.
    if (!Engine::Templates::Has(DriftingStar)) {
      Engine::Templates::Register(DriftingStar, [](GameObject& star) {
        star.SetSize({120, 120});
        Picture(&star, "Images3/Bg/meteor_drift");
      });
    }
    GameObject* star = Engine::Instantiate(DriftingStar, meteors, false);
    if (star) star->SetLocalPosition({0.0f, screen.y, 0.0f});
    meteors->AddComponent<MeteorGroup>()->meteorTemplate = star;
  }

  GameObject* moonGroup = Part("moonGroup", &root, MoonAt, {MoonGlowSize, MoonGlowSize});
  // The glow stands still behind the turning face.
  Picture(Part("moonGlow", moonGroup, {0, 0}, {MoonGlowSize, MoonGlowSize}), "Images3/Bg/moon_glow");
  GameObject* moon = Part("moon", moonGroup, {0, 0}, {MoonSize, MoonSize});
  Picture(moon, sky->moonSprites.front());
  moonGroup->AddComponent<MoonGroup>()->moon = moon;
  sky->moon = moon;
  return sky;
}

}  // namespace UI
