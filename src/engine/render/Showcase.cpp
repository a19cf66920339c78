/*
 * Builds one fixed demo scene and either saves a frame of it as a PNG or runs it in a window.
 * Build works on whichever world is current, so both entry points construct a World before calling
 * it and only then run the loop. Small helpers place an object and give it a picture or a line of
 * text, and Build adds tweens, particles and the button on top. Handles to the main objects and
 * the click count sit in one static that Build resets.
 */
#include "engine/render/Showcase.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// The position is relative to the parent: groupRed at x -150 inside the group at (0, 160) lands at
// (-150, 160) on the canvas.
GameObject* Place(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition(Vec3{at.x, at.y, 0});
  go->SetSize(size);
  return go;
}

Image* Picture(GameObject* go, const char* path, Color tint) {
  Image* image = go->AddComponent<Image>();
  image->SetSpritePath(path);
  image->SetColor(tint);
  return image;
}

Text* Label(GameObject* go, const std::string& text, int size, TextAnchor anchor = TextAnchor::MiddleCenter) {
  Text* label = go->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(anchor);
  return label;
}

}  // namespace

// There is one Objects for the whole program, so a second Build overwrites what an earlier
// reference shows and sets clicks back to zero.
Showcase::Objects& Showcase::Build() {
  static Objects objects;
  objects = Objects{};
  // Paired with EndBuild at the bottom. Nothing in between returns early, and a new early return
  // would have to close the pair first.
  World::Get().BeginBuild();

  GameObject* canvas = GameObject::Create("ShowcaseCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  objects.canvas = canvas;
  World::Get().CreateObject("EventSystem")->AddComponent<EventSystem>();

  GameObject* sky = Place("sky", canvas, {0, 0}, {1080, 1920});
  sky->AddComponent<Image>()->SetSprite(Resources::LoadSprite("engine/sky", 1080, 1920));

  GameObject* title = Place("title", canvas, {0, 760}, {1000, 120});
  Text* titleText = Label(title, "Slidestack engine", 76);
  titleText->SetColor(Color::FromBytes(0xf4, 0xf1, 0xd0));
  titleText->SetFont(Resources::LoadFont("fonts/Comfortaa-Bold"));
  titleText->SetOutline(Color::FromBytes(0x6d, 0x28, 0xd9), 5.0f);

  // Three badges from one white SVG, tinted; the middle one breathes.
  objects.tinted = Place("blue", canvas, {TintedX, TintedY}, {200, 200});
  Picture(objects.tinted, "engine/badge", Color::FromBytes(0x3b, 0x82, 0xf6));
  GameObject* green = Place("green", canvas, {0, TintedY}, {200, 200});
  Picture(green, "engine/badge", Color::FromBytes(0x34, 0xd3, 0x7a));
  // One breath takes 1.2 s, 0.6 s each way. At its largest the badge is 230 units wide and reaches
  // x = -115, clear of the blue badge, whose right edge is at -200.
  Tween::Scale(green, 1.15f, 0.6f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
  GameObject* pink = Place("pink", canvas, {300, TintedY}, {200, 200});
  Picture(pink, "engine/badge", Color::FromBytes(0xf4, 0x72, 0xb6));

  // An opacity group over two badges: half of everything below it.
  objects.group = Place("group", canvas, {0, 160}, {600, 200});
  // The two badges span -250..-50 and 50..250, so they never overlap and each blends only with the
  // sky behind it.
  objects.group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Picture(Place("groupRed", objects.group, {-150, 0}, {200, 200}), "engine/badge", Color::FromBytes(0xef, 0x44, 0x44));
  Picture(Place("groupYellow", objects.group, {150, 0}, {200, 200}), "engine/badge", Color::FromBytes(0xfa, 0xcc, 0x15));

  objects.label = Place("label", canvas, {0, LabelY}, {LabelWidth, LabelHeight});
  Label(objects.label, "回退<color=yellow> 3 </color>步！", 110);
  GameObject* latin = Place("latin", canvas, {0, -150}, {1000, 100});
  Label(latin, "Latin, <color=#FF66CC>pink</color> and 恭喜获得奖励！", 56);

  // A button: darkens while held and calls its handler with its argument.
  objects.button = Place("button", canvas, {0, -380}, {520, 150});
  Picture(objects.button, "engine/badge", Color::FromBytes(0x8b, 0x5c, 0xf6))->SetType(ImageType::Simple);
  Button* button = objects.button->AddComponent<Button>();
  button->SetArgument("showcase");
  // The handler needs no capture because objects is static; it counts into the same struct that
  // Build returns.
  button->SetOnClick([](const std::string&) { ++objects.clicks; });
  GameObject* buttonLabel = Place("text", objects.button, {0, 0}, {520, 150});
  Label(buttonLabel, "Play again", 60);
  // The text is as large as the button and lies over it, so it must not take the pointer hits
  // meant for the button.
  buttonLabel->GetComponent<Text>()->SetRaycastTarget(false);

  // A mask with a turning bar and a star spinning endlessly.
  GameObject* window = Place("mask", canvas, {-250, -680}, {360, 220});
  window->AddComponent<RectMask>();
  Picture(window, "engine/badge", Color::FromBytes(0x1e, 0x29, 0x3b));
  // Longer than the window's diagonal of about 422 units, so the bar's ends stay outside the mask
  // at any angle and the cut edges always show.
  GameObject* bar = Place("bar", window, {0, 0}, {600, 40});
  bar->AddComponent<Image>()->SetColor(Color::FromBytes(0x38, 0xbd, 0xf8));
  // A full relative turn ends where it began, and linear easing keeps the speed even, so the
  // restart of the loop does not show.
  Tween::LocalRotate(bar, 360.0f, 2.0f)->SetRelative()->SetEase(Ease::Linear)->SetLoops(-1);
  // A burst of small stars behind the big one, half a second in.
  GameObject* burst = Place("burst", canvas, {250, -680}, {10, 10});
  ParticleSettings sparks;
  sparks.texture = "engine/star";
  sparks.startColor = Color::FromBytes(0xff, 0xf3, 0xb0);
  sparks.playOnAwake = true;
  sparks.maxParticles = 40;
  sparks.lifetime = {0.9f, 1.3f};
  sparks.speed = {220.0f, 420.0f};
  sparks.size = {26.0f, 44.0f};
  sparks.spin = {-240.0f, 240.0f};
  sparks.gravity = 260.0f;
  // All 28 fit under the cap of 40. Born at 0.5 s and living at least 0.9 s, they are still in the
  // picture at RenderToPng's default of 1 second.
  sparks.bursts = {ParticleBurst{0.5f, 28}};
  sparks.seed = 7;
  burst->AddComponent<ParticleSystem>()->SetSettings(sparks);
  objects.burst = burst;
  objects.spinner = Place("star", canvas, {250, -680}, {160, 160});
  Picture(objects.spinner, "engine/star", Color::White());
  Tween::LocalRotate(objects.spinner, -360.0f, 3.0f)->SetRelative()->SetEase(Ease::Linear)->SetLoops(-1);

  World::Get().EndBuild();
  return objects;
}

// The world ends with this call, so the object pointers Build leaves in its static must not be
// used afterwards. The result is that of saving the screenshot.
bool Showcase::RenderToPng(const std::string& path, double seconds, int width, int height) {
  World world;
  HeadlessRunner runner(world, width, height);
  Build();
  runner.RunFor(seconds);
  return runner.SaveScreenshot(path);
}

// The world is declared before the app and so outlives it. If the window cannot open, the scene is
// not built at all.
int Showcase::RunWindowed(const ApplicationOptions& options) {
  World world;
  Application app(options);
  if (!app.Open()) return 1;
  Build();
  return app.Run(world);
}

}  // namespace Engine
