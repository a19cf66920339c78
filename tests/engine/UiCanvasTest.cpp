#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

using TestUi::UiFixture;

struct ScalerCase {
  int screenW, screenH;
  float match;
  bool letterbox;
  float scale;
  Vec2 canvasSize;
};

TEST(UiCanvasScaler, ScaleAndCanvasSizeForScreens) {
  const ScalerCase cases[] = {
      {1080, 1920, 0.0f, false, 1.0f, {1080, 1920}},
      {540, 960, 0.0f, false, 0.5f, {1080, 1920}},
      {1080, 1080, 0.0f, false, 1.0f, {1080, 1080}},     // width decides: fewer units high
      {1080, 1080, 1.0f, false, 0.5625f, {1920, 1920}},  // height decides: more units wide
      {1080, 2400, 0.0f, false, 1.0f, {1080, 2400}},     // a tall phone
      {2000, 1920, 0.0f, true, 1.0f, {1080, 1920}},      // letterbox: bars left and right
      {540, 1920, 1.0f, true, 0.5f, {1080, 1920}},       // letterbox: bars top and bottom
  };
  for (const ScalerCase& c : cases) {
    CanvasScaler scaler;
    scaler.SetMatchWidthOrHeight(c.match);
    scaler.SetLetterbox(c.letterbox);
    float w = static_cast<float>(c.screenW), h = static_cast<float>(c.screenH);
    EXPECT_NEAR(scaler.ScaleFor(w, h), c.scale, 1e-4f) << c.screenW << "x" << c.screenH;
    Vec2 size = scaler.CanvasSizeFor(w, h);
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f) << c.screenW << "x" << c.screenH;
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f) << c.screenW << "x" << c.screenH;
  }
  CanvasScaler scaler;
  scaler.SetMatchWidthOrHeight(0.5f);  // geometric blend of 1 and 0.5625
  EXPECT_NEAR(scaler.ScaleFor(1080, 1080), 0.75f, 1e-4f);
  scaler.SetReferenceResolution({0, 100});
  EXPECT_EQ(scaler.ReferenceResolution(), (Vec2{1080, 1920}));
  scaler.SetMatchWidthOrHeight(7.0f);
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
}

class UiLetterbox : public UiFixture {
 protected:
  UiLetterbox() : UiFixture(400, 480) {}  // wider than 9:16: bars left and right
};

TEST_F(UiLetterbox, TouchesMapBackThroughTheDrawnTransform) {
  scaler->SetLetterbox(true);
  GameObject* box = Box("box", canvas, {200, -400}, {200, 100}, {1, 0, 0, 1});
  box->SetLocalScale({2, 2, 1});
  runner->Render();
  // scale 0.25, canvas 270 px wide centred in 400: the box centre lands at
  // x = 200 + 200 * 0.25 = 250, y (up) = 240 - 400 * 0.25 = 140.
  Vec2 local;
  ASSERT_TRUE(EventSystem::ScreenPointToLocalPointInRectangle(box, {250, 140}, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  ASSERT_TRUE(EventSystem::ScreenPointToLocalPointInRectangle(box, {250 + 50, 140 + 25}, local));
  EXPECT_NEAR(local.x, 100, 1e-3f);  // 50 px = 200 units = 100 local units at scale 2
  EXPECT_NEAR(local.y, 50, 1e-3f);
  Vec2 screen;
  ASSERT_TRUE(EventSystem::LocalPointToScreenPoint(box, {100, 50}, screen));
  EXPECT_NEAR(screen.x, 300, 1e-3f);
  EXPECT_NEAR(screen.y, 165, 1e-3f);
  // The drawn pixel agrees (frame rows run downwards).
  EXPECT_EQ(TestUi::FramePixel(*runner, 250, 480 - 140), 0xff0000ffu);
  // Bars: nothing drawn or hit outside the canvas.
  Box("wide", canvas, {0, 0}, {4000, 100}, {0, 1, 0, 1});
  runner->Render();
  EXPECT_EQ(TestUi::FramePixel(*runner, 10, 240), 0x000000ffu);
  EXPECT_EQ(TestUi::FramePixel(*runner, 200, 240), 0x00ff00ffu);
  EXPECT_TRUE(EventSystem::RaycastAll({10, 240}).empty());
  EXPECT_EQ(EventSystem::RaycastAll({200, 240}).size(), 1u);
  // An object outside any canvas has no screen position.
  GameObject* loose = GameObject::Create("loose");
  EXPECT_FALSE(EventSystem::ScreenPointToLocalPointInRectangle(loose, {0, 0}, local));
}

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> names;
  for (const RaycastResult& hit : hits) names.push_back(hit.gameObject ? hit.gameObject->Name() : "?");
  return names;
}

TEST_F(UiFixture, RaycastsAnswerFrontMostFirstAndFilterByLayer) {
  // Screen 270 x 480, scale 0.25: canvas (0, 0) is screen (135, 240).
  GameObject* back = Box("back", canvas, {0, 0}, {800, 800}, Color::White());
  GameObject* child = Box("child", back, {0, 0}, {200, 200}, Color::White());
  GameObject* front = Box("front", canvas, {0, 0}, {400, 400}, Color::White());
  front->SetLayer(5);
  Box("elsewhere", canvas, {400, 800}, {100, 100}, Color::White());
  GameObject* other = GameObject::Create("OtherCanvas");
  other->AddComponent<Canvas>()->SetSortingOrder(10);
  Box("onTop", other, {0, 0}, {10, 10}, Color::White());
  GameObject* under = GameObject::Create("UnderCanvas");
  under->AddComponent<Canvas>()->SetSortingOrder(-1);
  Box("below", under, {0, 0}, {10, 10}, Color::White());

  const Vec2 centre{135, 240};
  EXPECT_EQ(Names(EventSystem::RaycastAll(centre)),
            (std::vector<std::string>{"onTop", "front", "child", "back", "below"}));
  EXPECT_EQ(Names(EventSystem::RaycastAll(centre, 1u << 5)), (std::vector<std::string>{"front"}));
  EXPECT_EQ(Names(EventSystem::RaycastAll(centre, ~(1u << 5))),
            (std::vector<std::string>{"onTop", "child", "back", "below"}));

  // Off the small boxes (60 units right of the centre = 15 px): only the big ones.
  EXPECT_EQ(Names(EventSystem::RaycastAll({150, 240})), (std::vector<std::string>{"front", "child", "back"}));

  child->GetComponent<Image>()->SetRaycastTarget(false);
  front->SetActive(false);
  other->GetComponent<Canvas>()->SetEnabled(false);
  under->SetActive(false);
  EXPECT_EQ(Names(EventSystem::RaycastAll(centre)), (std::vector<std::string>{"back"}));
  back->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_TRUE(EventSystem::RaycastAll(centre).empty());
}

TEST_F(UiFixture, RaycastsRespectMasksAndRotation) {
  GameObject* mask = GameObject::Create("mask", canvas);
  mask->SetSize({200, 200});
  mask->AddComponent<RectMask>();
  Box("inside", mask, {0, 0}, {1000, 40}, Color::White());
  // 100 units right = 25 px: inside the mask; 300 units = 75 px: clipped away.
  EXPECT_EQ(Names(EventSystem::RaycastAll({135 + 20, 240})), (std::vector<std::string>{"inside"}));
  EXPECT_TRUE(EventSystem::RaycastAll({135 + 75, 240}).empty());

  GameObject* bar = Box("bar", canvas, {0, -600}, {400, 40}, Color::White());
  bar->SetLocalRotation(90.0f);
  EXPECT_EQ(Names(EventSystem::RaycastAll({135, 240 - 150 - 40})), (std::vector<std::string>{"bar"}));
  EXPECT_TRUE(EventSystem::RaycastAll({135 + 40, 240 - 150}).empty());
}

TEST_F(UiFixture, ButtonsClickWithTheirArgumentAndShowThePress) {
  world->CreateObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* go = Box("restart", canvas, {0, 0}, {400, 200}, Color::White());
  Button* button = go->AddComponent<Button>();
  button->SetArgument("restart");
  std::vector<std::string> clicks;
  button->SetOnClick([&](const std::string& arg) { clicks.push_back(arg); });
  runner->Step();
  ASSERT_NE(EventSystem::Current(), nullptr);

  const Vec2 on{135, 240}, off{135, 400};
  Input::InjectTouchDown(1, on.x, on.y);
  runner->Step();
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(go->GetComponent<Image>()->StateTint(), Button::PressedTint);
  runner->Render();
  EXPECT_NEAR(static_cast<int>(Pixel({0, 0}) >> 24), 199, 2);  // darkened while held
  Input::InjectTouchUp(1, on.x, on.y);
  runner->Step();
  EXPECT_FALSE(button->Pressed());
  EXPECT_EQ(clicks, (std::vector<std::string>{"restart"}));

  // Released somewhere else: no click.
  Input::InjectTouchDown(2, on.x, on.y);
  runner->Step();
  Input::InjectTouchMove(2, off.x, off.y);
  runner->Step();
  Input::InjectTouchUp(2, off.x, off.y);
  runner->Step();
  EXPECT_EQ(clicks.size(), 1u);

  // A group that is not interactable keeps it from firing; the mouse works like a finger.
  go->AddComponent<CanvasGroup>()->SetInteractable(false);
  Input::InjectMousePosition(on.x, on.y);
  Input::InjectMouseButton(0, true);
  runner->Step();
  Input::InjectMouseButton(0, false);
  runner->Step();
  EXPECT_EQ(clicks.size(), 1u);
  go->GetComponent<CanvasGroup>()->SetInteractable(true);
  Input::InjectMouseButton(0, true);
  runner->Step();
  Input::InjectMouseButton(0, false);
  runner->Step();
  EXPECT_EQ(clicks.size(), 2u);

  // The press can show on another graphic, e.g. a background behind a transparent hit area.
  GameObject* back = Box("back", go, {0, 0}, {400, 200}, Color::White());
  back->GetComponent<Image>()->SetRaycastTarget(false);
  button->SetTargetGraphic(back->GetComponent<Image>());
  button->SetPressed(true);
  EXPECT_EQ(back->GetComponent<Image>()->StateTint(), Button::PressedTint);
  EXPECT_EQ(go->GetComponent<Image>()->StateTint(), Color::White());
  button->SetPressed(false);
  EXPECT_EQ(back->GetComponent<Image>()->StateTint(), Color::White());

  // A throwing handler is logged; the frame goes on.
  button->SetOnClick([](const std::string&) { throw std::runtime_error("boom"); });
  Log::Capture capture;
  button->Click();
  EXPECT_EQ(capture.Count("boom"), 1);
}

}  // namespace
}  // namespace Engine
