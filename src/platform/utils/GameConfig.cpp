/*
 * Takes the remote configuration as JSON text and turns it into the public fields and the game's
 * remote switches. Start fetches the text after a short delay and OnInitSuccess fetches it again
 * when called; both prefer the SdkProxyController and fall back to the SdkProxy singleton.
 * OnGetConfig does the applying and may run more than once: each pass overwrites just the members
 * its text holds, with ReadInt reducing loose values to an int.
 */
#include "platform/utils/GameConfig.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "board/ConstantSettings.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "platform/api/SdkProxy.h"
#include "platform/utils/SdkProxyController.h"
#include "util/OutsideJson.h"

namespace MyApp::Utils {
namespace {

// The member as a whole number: numbers and numeric texts are truncated toward zero and
// clamped to int; anything else is 0. `odd` is set when the value needed either fallback.
int ReadInt(const nlohmann::json& value, bool& odd) {
  double number = 0.0;
  if (value.is_number_integer() && value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    // The unsigned case comes before the signed one because a value above the int64 range would
    // turn negative if read as signed, and then clamp to the wrong end.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      odd = true;
      return std::numeric_limits<int>::max();
    }
    return static_cast<int>(u);
  }
  if (value.is_number_integer()) {
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
      odd = true;
      return i < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(i);
  }
  if (value.is_number_float()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "3.9" goes on and ends as 3, while "12abc" stops early and
    // reads as 0.
    if (ec != std::errc() || end != text.data() + text.size()) {
      odd = true;
      return 0;
    }
  } else {
    odd = true;
    return 0;
  }
  // Texts such as "inf" or "nan" parse without error, and casting them to int would be undefined.
  if (!std::isfinite(number)) {
    odd = true;
    return 0;
  }
  const double t = std::trunc(number);
  // Compared after truncation, so 2147483647.5 still fits as 2147483647 without setting odd.
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) {
    odd = true;
    return t < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(t);
}

}  // namespace

void GameConfig::Awake() {
  if (!Engine::ClaimInstance(Instance, this)) return;
  BONUS = false;
  PACK = 70;
  BANNER = false;
  Engine::DontDestroyOnLoad(GetGameObject());
}

void GameConfig::Start() {
  Engine::Delay::Run(
      this,
      [this] {
        SdkProxyController* sdk = SdkProxyController::Instance.Get();
        OnGetConfig(sdk ? sdk->GetConfig() : Api::SdkProxy::Instance().GetConfig());
      },
      FetchDelay);
}

void GameConfig::OnInitSuccess(const void* /*sender*/, const Api::EventArgs& /*args*/) {
  SdkProxyController* sdk = SdkProxyController::Instance.Get();
  OnGetConfig(sdk ? sdk->GetConfig() : Api::SdkProxy::Instance().GetConfig());
}

void GameConfig::OnGetConfig(const std::string& config) {
  if (config.empty()) return;
  std::string why;
  const std::optional<nlohmann::json> parsed = Other::ParseOutsideJson(config, why);
  if (!parsed || !parsed->is_object()) {
    Engine::Log::Warn("GameConfig: the remote configuration is not a JSON object ({}{} bytes); defaults kept",
                      parsed ? "" : why + ", ", config.size());
    return;
  }
  const nlohmann::json& root = *parsed;
  bool odd = false;
  auto read = [&](const char* name, auto apply) {
    const auto it = root.find(name);
    if (it == root.end() || it->is_null()) return;
    // A present but unreadable member still applies its 0, so "pack": "many" sets PACK to 0
    // instead of keeping 70.
    apply(ReadInt(*it, odd));
  };
  read("bonus", [this](int v) { BONUS = v > 0; });
  read("pack", [this](int v) { PACK = v; });
  read("banner", [this](int v) { BANNER = v > 0; });
  read("no_ads", [this](int v) { No_Ads = v > 0; });
  read("show_ad", [this](int v) { Show_Ad = v > 0; });
  // The game's own switches go by their constant names and count from the next scene start.
  for (const std::string_view name : Models::ConstantSettings::RemoteSwitches()) {
    const auto it = root.find(std::string(name));
    if (it == root.end() || it->is_null()) continue;
    // A JSON true is taken directly here, since ReadInt would read a boolean as 0. A number is
    // truncated first, so 0.5 leaves the switch off.
    const bool on = it->is_boolean() ? it->get<bool>() : ReadInt(*it, odd) > 0;
    Models::ConstantSettings::SetRemoteSwitch(name, on);
  }
  if (odd) Engine::Log::Warn("GameConfig: a remote configuration member is not a whole number in range; read as 0 or clamped");
}

}  // namespace MyApp::Utils
