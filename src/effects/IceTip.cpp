#include "effects/IceTip.h"

#include <cmath>

#include "effects/BlockView.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Text.h"
#include "services/LocalText.h"

namespace UI {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// A block whose frame sits lower than this on the board gets its bubble above it.
constexpr float LowOnBoard = -100.0f;
constexpr float FadeInTime = 0.25f;

GameObject* Part(GameObject* parent, const char* name, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0.0f});
  go->SetSize(size);
  return go;
}

Engine::Image* Picture(GameObject* go, const char* path) {
  auto* image = go->AddComponent<Engine::Image>();
  image->SetRaycastTarget(false);
  image->SetSpritePath(path);
  return image;
}

Engine::Text* LabelOf(const GameObject* bubble) {
  const GameObject* label = bubble ? bubble->FindChild("label") : nullptr;
  return label ? const_cast<GameObject*>(label)->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

void IceTip::UpdateTip(const BlockView* blockItem) {
  const GameObject* block = blockItem ? blockItem->GetGameObject() : nullptr;
  GameObject* frame = iceFrame.Get();
  if (!block || !frame) return;
  const Vec2 size = block->Size();
  const Vec3 p = block->LocalPosition();
  frame->SetSize({size.x + 10.0f, size.y + 10.0f});
  frame->SetLocalPosition({p.x + size.x / 2.0f, p.y + size.y / 2.0f, p.z});
  frame->SetLocalScale({1.0f, 1.0f, 1.0f});
  const float fx = frame->LocalPosition().x, fy = frame->LocalPosition().y;
  const bool low = fy < LowOnBoard;
  // The arrow hangs under the frame pointing up at the block, or stands on it pointing down
  // when the bubble goes above; it leans towards the bubble's side of the block.
  if (GameObject* a = arrow.Get()) {
    const Vec3 s = a->LocalScale();
    a->SetLocalScale({fx < 0.0f ? -std::fabs(s.x) : std::fabs(s.x), low ? -std::fabs(s.y) : std::fabs(s.y), s.z});
    const float y = std::fabs(a->LocalPosition().y);
    a->SetLocalPosition({0.0f, low ? y : -y, 0.0f});
  }
  if (GameObject* bubble = tip.Get()) {
    const float y = std::fabs(bubble->LocalPosition().y);
    bubble->SetLocalPosition({0.0f, low ? fy + y : fy - y, 0.0f});
  }
}

void IceTip::UpdateText(const std::string& text) {
  if (Engine::Text* label = LabelOf(tip.Get())) {
    Other::LocalText::Forget(label);
    label->SetText(text);
  }
}

void IceTip::UpdateTextName(const std::string& name) { Other::LocalText::Set(LabelOf(tip.Get()), name); }

std::string IceTip::Text() const {
  const Engine::Text* label = LabelOf(tip.Get());
  return label ? label->GetText() : std::string();
}

void IceTip::OnMaskClk() {
  if (GameObject* go = GetGameObject(); go && !go->IsDestroying()) Engine::Destroy(go);
}

void IceTip::BuildTemplate(GameObject& root) {
  root.SetSize({0.0f, 0.0f});
  auto* group = root.AddComponent<Engine::CanvasGroup>();
  auto* component = root.AddComponent<IceTip>();

  // Far larger than any screen, so wherever the board sits the whole screen is covered.
  GameObject* mask = Part(&root, "mask", {0, 0}, {6000, 6000});
  mask->AddComponent<Engine::TapArea>();
  auto* button = mask->AddComponent<Engine::Button>();
  const Engine::Ref<IceTip> self = component;
  button->SetOnClick([self](const std::string&) {
    if (IceTip* t = self.Get()) t->OnMaskClk();
  });

  GameObject* frame = Part(&root, "iceFrame", {0, 0}, {126, 126});
  Engine::Image* frameImage = Picture(frame, "Images3/Eff/IceTip/frame");
  frameImage->SetType(Engine::ImageType::Sliced);
  frameImage->SetSliceBorder(Engine::SpriteBorder{40, 40, 40, 40});

  // The arrow's distance below (or above) the frame's centre and the bubble's: UpdateTip
  // keeps these distances and picks the side.
  GameObject* arrowObject = Part(frame, "arrow", {0, -100}, {84, 64});
  Picture(arrowObject, "Images3/Eff/IceTip/arrow");
  GameObject* bubble = Part(&root, "tip", {0, -205}, {860, 140});
  Engine::Image* bubbleImage = Picture(bubble, "Images3/Eff/IceTip/bubble");
  bubbleImage->SetType(Engine::ImageType::Sliced);
  bubbleImage->SetSliceBorder(Engine::SpriteBorder{56, 0, 56, 0});
  auto* label = Part(bubble, "label", {0, 2}, {790, 120})->AddComponent<Engine::Text>();
  label->SetFontSize(38);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
  label->SetColor(Engine::Color::FromBytes(0x1c, 0x2f, 0x7a));
  label->SetRaycastTarget(false);
  Other::LocalText::Set(label, "tips.ice");

  component->iceFrame = frame;
  component->tip = bubble;
  component->arrow = arrowObject;
  group->SetAlpha(0.0f);
}

// A short fade in, so the tip does not pop over the board.
void IceTip::Start() {
  GameObject* go = GetGameObject();
  if (auto* group = go ? go->GetComponent<Engine::CanvasGroup>() : nullptr) Engine::Tween::Fade(group, 1.0f, FadeInTime);
}

}  // namespace UI
