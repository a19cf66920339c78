#include "platform/utils/Adaptation.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasScaler.h"

namespace MyApp::Utils {

float Adaptation::TopInset() {
  const Engine::ScreenRect safe = Engine::Screen::SafeArea();
  return std::max(0.0f, static_cast<float>(Engine::Screen::Height()) - (safe.y + safe.height));
}

void Adaptation::Awake() {
  // The safe area's y counts from the bottom edge; moving by it would follow the bottom
  // inset (a home bar), not the notch the top UI has to clear.
  const float inset = TopInset();
  Engine::Log::Info("adaptation: {}", inset);
  Engine::GameObject* top = topUI.Get();
  if (!top) return;
  // Pixels become canvas units under a scaled canvas.
  float units = inset;
  if (const auto* scaler = top->GetComponentInParent<Engine::CanvasScaler>()) {
    const float scale = scaler->ScaleFor(static_cast<float>(Engine::Screen::Width()),
                                         static_cast<float>(Engine::Screen::Height()));
    if (scale > 0.0f) units = inset / scale;
  }
  Engine::Vec3 p = top->LocalPosition();
  p.y -= units;
  top->SetLocalPosition(p);
}

}  // namespace MyApp::Utils
