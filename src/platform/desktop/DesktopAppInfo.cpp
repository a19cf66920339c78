/*
 * Lays a JSON resource over built-in app facts. Load fetches the text and hands it to Parse, which
 * starts from a default DesktopAppInfo and overwrites just the members that are present and
 * acceptable. Rejected members share one flag, so however many there are, a single warning follows
 * at the end.
 */
#include "platform/desktop/DesktopAppInfo.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "util/OutsideJson.h"

namespace MyApp::Desktop {
namespace {

// An absent key changes neither out nor bad; an empty string is still text and replaces the
// default.
void ReadText(const nlohmann::json& j, const char* key, std::string& out, bool& bad) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    bad = true;
  }
}

}  // namespace

DesktopAppInfo DesktopAppInfo::Load() {
  const auto text = Engine::Resources::LoadText(ResourcePath);
  if (!text) return DesktopAppInfo{};  // Resources logged the missing file
  return Parse(*text);
}

DesktopAppInfo DesktopAppInfo::Parse(const std::string& text) {
  DesktopAppInfo info;
  // It stands in for the SDK's answers (its "config" is the remote configuration), so it is read
  // as outside input.
  std::string why;
  const std::optional<nlohmann::json> parsed = Other::ParseOutsideJson(text, why);
  if (!parsed || !parsed->is_object()) {
    Engine::Log::Warn("desktop: {} is not a JSON object{}; built-in app facts used", ResourcePath,
                      parsed ? "" : " (" + why + ")");
    return info;
  }
  const nlohmann::json& j = *parsed;
  bool bad = false;
  ReadText(j, "channel", info.channel, bad);
  ReadText(j, "appName", info.appName, bad);
  ReadText(j, "packageName", info.packageName, bad);
  ReadText(j, "versionName", info.versionName, bad);
  if (const auto it = j.find("versionCode"); it != j.end()) {
    // The range is tested in 64 bits before narrowing to int: 3000000000 is refused and the
    // built-in 1 stays, where a direct get<int>() would wrap.
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= INT32_MAX) {
      info.versionCode = it->get<int>();
    } else {
      bad = true;
    }
  }
  if (const auto it = j.find("config"); it != j.end()) {
    if (it->is_object()) {
      info.config = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
      bad = true;
    }
  }
  if (const auto it = j.find("designer"); it != j.end()) {
    if (it->is_object()) {
      info.designer = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
      bad = true;
    }
  }
  if (const auto it = j.find("appInfo"); it != j.end()) {
    if (it->is_object()) {
      // An object here replaces the built-in entries whole, so {} drops "demoAd" too. A value that
      // is not text loses only its own entry.
      info.appInfo.clear();
      for (const auto& [key, value] : it->items()) {
        if (value.is_string()) {
          info.appInfo[key] = value.get<std::string>();
        } else {
          bad = true;
        }
      }
    } else {
      bad = true;
    }
  }
  if (const auto it = j.find("rewardVideoSeconds"); it != j.end()) {
    if (it->is_number() && std::isfinite(it->get<double>())) {
      // Out of range is not an error: 0.1 becomes 0.5 and 90 becomes 30, with no warning.
      info.rewardVideoSeconds = std::clamp(it->get<double>(), 0.5, 30.0);
    } else {
      bad = true;
    }
  }
  if (bad) Engine::Log::Warn("desktop: {} has members of the wrong type; built-in values kept for them", ResourcePath);
  return info;
}

}  // namespace MyApp::Desktop
