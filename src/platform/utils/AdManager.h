#pragma once
// Bootstrap of the ads in a scene: shows the banner at the bottom on its first frame, and
// closes the consent panel when the player answers it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace MyApp::Utils {

class AdManager : public Engine::Component {
 public:
  static inline Engine::Ref<AdManager> Instance;

  // The consent panel's object (set by the scene).
  Engine::Ref<Engine::GameObject> GDPR;

  void OnUserClickAccept();
  void OnUserClickCancel();
  void OnUserClickPrivacyPolicy() {}

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ClosePanel();
};

}  // namespace MyApp::Utils
