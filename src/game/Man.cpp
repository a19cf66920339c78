/*
 * Keeps the mascot moving: each animation that ends calls OnComplete, which starts the next idle.
 * The _isDoing flag guards the happy animation, as ShowAnimByName turns down every request while
 * it is up.
 */
#include "game/Man.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/TapArea.h"
#include "util/Tools.h"

namespace UI {

Engine::SkeletonAnimation* Man::Skeleton() const {
  Engine::GameObject* go = GetGameObject();
  return go ? go->GetComponent<Engine::SkeletonAnimation>() : nullptr;
}

void Man::StartShow() {
  Engine::SkeletonAnimation* skeleton = Skeleton();
  Engine::AnimationState* state = skeleton ? skeleton->State() : nullptr;
  // A token of 0 means not yet subscribed, so a second StartShow adds no second listener.
  if (state && _completeToken == 0) {
    const Engine::Ref<Man> self = this;
    _completeToken = state->AddComplete([self](const Engine::TrackEntry& entry) {
      if (Man* man = self.Get()) man->OnComplete(entry.name);
    });
  }
  ShowDaiji();
}

void Man::OnComplete(std::string_view name) {
  if (name.empty()) return;
  // The flag has to fall before the idle is asked for, or ShowAnimByName would refuse it.
  if (name == "xinfen1") _isDoing = false;
  ShowDaiji();
}

void Man::ShowDaiji() {
  ++_daijiCount;
  // Counts 10, 20 and so on give daiji4; the others pick daiji2 or daiji3.
  const int kind = _daijiCount % 10 == 0 ? 4 : Other::Tools::GetLookNumFromRange(2, 3);
  ShowAnimByName("daiji" + std::to_string(kind));
}

void Man::ShowKun() { ShowAnimByName("kun"); }
void Man::ShowNewBest() { ShowAnimByName("newbest"); }
void Man::ShowJuSang() { ShowAnimByName("jusang"); }

void Man::ShowXingFen() {
  ShowAnimByName("xinfen1");
  // Raised after the call, since a raised flag would block xinfen1 itself.
  _isDoing = true;
}

void Man::ShowAnimByName(std::string_view animName) {
  if (_isDoing) return;
  Engine::SkeletonAnimation* skeleton = Skeleton();
  Engine::AnimationState* state = skeleton ? skeleton->State() : nullptr;
  if (state) {
    state->SetAnimation(0, animName, false);
  } else if (animName == "xinfen1") {
    _isDoing = false;
  }
}

Man* Man::Build(Engine::GameObject& root) {
  auto* skeleton = root.AddComponent<Engine::SkeletonAnimation>();
  skeleton->SetSkeletonPath(SkeletonPath);
  // Until the first idle: the resting pose, not every part of the rig at once.
  if (Engine::AnimationState* state = skeleton->State()) {
    state->SetAnimation(0, "daiji2", false);
    skeleton->Advance(0.0f);
  }
  auto* man = root.AddComponent<Man>();
  root.AddComponent<Engine::TapArea>();
  const Engine::Ref<Man> self = man;
  root.AddComponent<Engine::Button>()->SetOnClick([self](const std::string&) {
    if (Man* m = self.Get()) m->ShowXingFen();
  });
  return man;
}

}  // namespace UI
