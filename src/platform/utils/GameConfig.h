#pragma once
// The remote configuration the platform SDK hands out as JSON text. Each member is optional
// and read as a number truncated to an integer; an absent or null member keeps the value.
// Members named like the game's remote switches (Models::ConstantSettings::RemoteSwitches:
// "B421Switch", "AchievementSwitch", ...) turn them on for a number above 0 or true, off
// otherwise; they apply at the next start of the game scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/api/EventArgs.h"

namespace MyApp::Utils {

class GameConfig : public Engine::Component {
 public:
  static inline Engine::Ref<GameConfig> Instance;
  static constexpr double FetchDelay = 0.1;  // seconds of game time after the first frame

  bool BONUS = false;
  int PACK = 70;
  bool BANNER = false;
  bool No_Ads = false;
  bool Show_Ad = false;

  // Applies a configuration text. Text that is not a JSON object changes nothing; a member
  // that is not a number reads as 0 and one out of the int range is clamped (one log line
  // per text either way).
  void OnGetConfig(const std::string& config);
  // For SdkProxyController::OnInitSuccess: applies the SDK's configuration.
  void OnInitSuccess(const void* sender, const Api::EventArgs& args);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace MyApp::Utils
