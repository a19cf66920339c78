#pragma once
// A finger on a button of the real screen: down on the middle of the object, a frame, up, a
// frame, through the same input path as a player's tap.
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace E2E {

inline Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
  if (root == nullptr || root->Name() == name) return root;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (Engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
  }
  return nullptr;
}

// False (with a test failure) when the object is not on the screen.
inline bool Tap(App::HeadlessGame& game, Engine::GameObject* target, int fingerId = 3) {
  EXPECT_NE(target, nullptr);
  if (target == nullptr) return false;
  const Engine::Rect r = target->LocalRect();
  Engine::Vec2 at;
  const bool onScreen =
      Engine::EventSystem::LocalPointToScreenPoint(target, {r.x + r.width / 2, r.y + r.height / 2}, at);
  EXPECT_TRUE(onScreen) << target->Name();
  if (!onScreen) return false;
  Engine::Input::InjectTouchDown(fingerId, at.x, at.y);
  game.Step(1);
  Engine::Input::InjectTouchUp(fingerId, at.x, at.y);
  game.Step(1);
  return true;
}

}  // namespace E2E
