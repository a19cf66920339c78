#pragma once
// The star row of the game-over dialogs: up to three stars pop in one after another, with a
// caption above them; the dialog hears when the last star has popped.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {
class SkeletonAnimation;
}

namespace UI {

class GameOverDogGroup : public Engine::Component {
 public:
  Engine::Ref<Engine::SkeletonAnimation> starEff;
  Engine::Ref<Engine::SkeletonAnimation> _starEff2;
  Engine::Ref<Engine::SkeletonAnimation> _starEff3;
  Engine::Ref<Engine::GameObject> textNormal1;
  Engine::Ref<Engine::GameObject> textNewBest1;

  // "normal" or "newBest"; captions show only in variants "1" and "2".
  void SetText(const std::string& textType);
  // Plays "star" on the first starNum stars, 0.3 s apart, then calls the end callback.
  void ShowStarEff(int starNum);
  void SetEndCallback(std::function<void()> act) { _endCallback = std::move(act); }

 private:
  static void PlayStar(Engine::SkeletonAnimation* star);

  std::function<void()> _endCallback;
};

}  // namespace UI
