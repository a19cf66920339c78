#pragma once
// Back twice within 3 s to leave: the first press shows a toast, a second one soon after
// asks the SDK to confirm leaving.
#include <cstdint>

#include "engine/core/Component.h"

namespace MyApp::Utils {

class AndroidBackButtonHandler : public Engine::Component {
 public:
  static constexpr double TwiceWithinMs = 3000.0;
  // The toast's text (its name in the text tables).
  static constexpr const char* PressAgainText = "back.pressAgain";

  double lastTime = 0.0;  // milliseconds since 1970 of the press that showed the toast

 protected:
  void Update() override;
};

}  // namespace MyApp::Utils
