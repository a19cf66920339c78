#pragma once
// The label of the bare test scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace MyApp::Utils {

class TestScene : public Engine::Component {
 public:
  static constexpr const char* Greeting = "Hellow WebGame";
  Engine::Ref<Engine::Text> _text;

 protected:
  void Start() override {
    if (Engine::Text* text = _text.Get()) text->SetText(Greeting);
  }
};

}  // namespace MyApp::Utils
