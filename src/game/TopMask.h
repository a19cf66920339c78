#pragma once
// A soft light that sweeps across the score plate every 20 s: it fades in, crosses the
// plate in 3 s and fades out, clipped to the plate by the mask it lives in. HideLight keeps
// it off (the panel is out of sight); ShowLight brings it back after a 5 s wait.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace UI {

class TopMask : public Engine::Component {
 public:
  static constexpr float IntervalTime = 20.0f;
  static constexpr float MoveTime = 3.0f;
  static constexpr float ShowWaitTime = 5.0f;
  static constexpr float LightAlpha = 100.0f / 255.0f;

  Engine::Ref<Engine::GameObject> lightEff;

  // Remembers where the light rests and starts the sweeps.
  void StartShow();
  // One sweep (unless hidden or still waiting after ShowLight); the next one comes
  // IntervalTime later either way.
  void ShowLightAnim();
  void ShowLight();
  void HideLight();

  bool IsHiding() const { return _isHiding; }
  int Sweeps() const { return _sweeps; }

  // The mask over the plate (root: its rectangle, centred where the plate is) and its light.
  static TopMask* Build(Engine::GameObject& root);

 protected:
  // The scene starts the sweeps on the mask's first frame.
  void Start() override { StartShow(); }

 private:
  Engine::Vec3 _originalLightEffPos;
  bool _isHiding = false;
  bool _showWaitTimeOver = true;
  int _sweeps = 0;
};

}  // namespace UI
