#pragma once
// The consent panel: its three buttons answer through AdManager, which closes the panel.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace MyApp::Utils {

class GDPR : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> ShowPP;
  Engine::Ref<Engine::Button> Accept;
  Engine::Ref<Engine::Button> Cancle;

 protected:
  void Start() override;
};

}  // namespace MyApp::Utils
