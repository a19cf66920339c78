/*
 * Plays up to three stars one after another and then calls the owner's end callback, which the
 * game-over dialogs use to release their buttons.
 */
#include "dialogs/GameOverDogGroup.h"

#include <algorithm>

#include "board/Constant.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/time/Delay.h"

namespace UI {

void GameOverDogGroup::SetText(const std::string& textType) {
  Engine::GameObject* normal = textNormal1.Get();
  Engine::GameObject* newBest = textNewBest1.Get();
  if (normal) normal->SetActive(false);
  if (newBest) newBest->SetActive(false);
  // Both captions were just hidden, so variants other than 1 and 2 show neither.
  if (!Models::Constant::IsVariant(Models::LayoutVariant::V1, Models::LayoutVariant::V2)) return;
  if (textType == "normal" && normal) normal->SetActive(true);
  if (textType == "newBest" && newBest) newBest->SetActive(true);
}

void GameOverDogGroup::PlayStar(Engine::SkeletonAnimation* star) {
  if (!star) return;
  star->GetGameObject()->SetActive(true);
  if (Engine::AnimationState* state = star->State()) state->SetAnimation(0, "star", false);
}

void GameOverDogGroup::ShowStarEff(int starNum) {
  // The first star plays whatever the count, even for 0.
  PlayStar(starEff.Get());
  if (starNum > 1) {
    const Engine::Ref<Engine::SkeletonAnimation> star = _starEff2;
    Engine::Delay::Run(this, [star] { PlayStar(star.Get()); }, 0.3);
  }
  if (starNum > 2) {
    const Engine::Ref<Engine::SkeletonAnimation> star = _starEff3;
    Engine::Delay::Run(this, [star] { PlayStar(star.Get()); }, 0.6);
  }
  // The end falls 0.01 s after the last star starts: 0.61 s for three stars. For 0 the sum is
  // -0.29, so the minimum of 0.01 applies.
  const double end = std::max(0.01, (starNum - 1) * 0.3 + 0.01);
  Engine::Delay::Run(this, [this] { if (_endCallback) _endCallback(); }, end);
}

}  // namespace UI
