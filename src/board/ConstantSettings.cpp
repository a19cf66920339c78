/*
 * Checks and writes fields of Constant by name, and remembers what two outside layers want until a
 * scene start asks for it. Both layers and the NAME=VALUE parser go through Set, which picks a
 * typed Assign for the field and either only checks or also writes. Designer overrides are checked
 * as they arrive, remote switches only by name. The Apply calls do not use up the remembered
 * values, so they can run again at each start, and the later call wins where both name a field.
 */
#include "board/ConstantSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "board/Constant.h"
#include "engine/log/Log.h"
#include "util/OutsideJson.h"

namespace Models {
namespace {

using nlohmann::json;

// Leaves out untouched on failure. A float such as 3.0 is refused. An unsigned value beyond
// INT64_MAX is clamped first, because 18446744073709551615 would otherwise turn into -1 and could
// pass the range test.
bool ReadInt(const json& v, std::int64_t min, std::int64_t max, std::int64_t& out) {
  if (!v.is_number_integer()) return false;
  const std::int64_t n = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                             ? INT64_MAX
                             : v.get<std::int64_t>();
  if (n < min || n > max) return false;
  out = n;
  return true;
}

// In each Assign a null target means check only, and a failure leaves the target as it was.
bool Assign(int* target, const json& v, std::string& error) {
  std::int64_t n = 0;
  if (!ReadInt(v, INT_MIN, INT_MAX, n)) {
    error = "needs an integer";
    return false;
  }
  if (target) *target = static_cast<int>(n);
  return true;
}

bool Assign(float* target, const json& v, std::string& error) {
  if (!v.is_number()) {
    error = "needs a number";
    return false;
  }
  if (target) *target = v.get<float>();
  return true;
}

bool Assign(bool* target, const json& v, std::string& error) {
  if (!v.is_boolean()) {
    error = "needs true or false";
    return false;
  }
  if (target) *target = v.get<bool>();
  return true;
}

bool Assign(std::string* target, const json& v, std::string& error) {
  if (!v.is_string()) {
    error = "needs a string";
    return false;
  }
  if (target) *target = v.get<std::string>();
  return true;
}

// Fills a local copy first, so one bad pair leaves the target's old rates whole. The size is
// tested before indexing, and ok ends the loop at the first bad pair: [20, 20] passes, [20, 10]
// fails on lo <= hi.
bool Assign(EmptyBlockRates* target, const json& v, std::string& error) {
  EmptyBlockRates rates{};
  bool ok = v.is_array() && v.size() == rates.size();
  for (std::size_t i = 0; ok && i < rates.size(); ++i) {
    std::int64_t lo = 0, hi = 0;
    ok = v[i].is_array() && v[i].size() == 2 && ReadInt(v[i][0], 0, 100, lo) && ReadInt(v[i][1], 0, 100, hi) && lo <= hi;
    if (ok) rates[i] = std::array<int, 2>{static_cast<int>(lo), static_cast<int>(hi)};
  }
  if (!ok) {
    error = "needs three [low, high] percent pairs";
    return false;
  }
  if (target) *target = rates;
  return true;
}

struct State {
  std::map<std::string, bool, std::less<>> remote;
  json designer = json::object();
};
State s;

}  // namespace

bool ConstantSettings::Set(std::string_view name, const json& value, bool apply, std::string& error) {
// Expands to one comparison per listed constant. The null pointer is cast to the field's type
// because that type picks the Assign overload when nothing is to be written.
#define SLIDESTACK_SET_CONSTANT(type, field, initial)                                              \
  if (name == #field) {                                                                            \
    std::string why;                                                                               \
    if (Assign(apply ? &Constant::field : static_cast<type*>(nullptr), value, why)) return true;   \
    error = "constant \"" + std::string(name) + "\" " + why;                                       \
    return false;                                                                                  \
  }
  SLIDESTACK_CONSTANT_FIELDS(SLIDESTACK_SET_CONSTANT)
#undef SLIDESTACK_SET_CONSTANT
  error = "\"" + std::string(name) + "\" is not a constant of the game";
  return false;
}

// Each name must match a bool constant, since ApplyRemote does not report a failed Set.
const std::vector<std::string_view>& ConstantSettings::RemoteSwitches() {
  static const std::vector<std::string_view> names = {
      "B421Switch",
      "B43221Switch",
      "SpecialGoldCountDownSwitch",
      "SpecialGoldAdClear",
      "ShowSpecialGoldDialogAnim",
      "SpecialGoldAdInterstitialSwitch",
      "SpecialGoldAdRvAndInterSwitch",
      "AchievementSwitch",
  };
  return names;
}

void ConstantSettings::SetRemoteSwitch(std::string_view name, bool on) {
  const auto& names = RemoteSwitches();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    Engine::Log::Warn("ConstantSettings: \"{}\" is not a switch the remote configuration sets; ignored", name);
    return;
  }
  s.remote[std::string(name)] = on;
}

void ConstantSettings::SetDesignerOverrides(const json& overrides) {
  if (!overrides.is_object()) {
    Engine::Log::Warn("ConstantSettings: designer overrides must be an object of constant names and values; none used");
    return;
  }
  // Built aside and moved in at the end, so the new set replaces the old one as a whole. An empty
  // object clears the overrides; a value that is no object has returned above and keeps them.
  json kept = json::object();
  for (const auto& [name, value] : overrides.items()) {
    std::string error;
    if (Set(name, value, false, error)) {
      kept[name] = value;
    } else {
      Engine::Log::Warn("ConstantSettings: designer override dropped: {}", error);
    }
  }
  s.designer = std::move(kept);
}

bool ConstantSettings::ParseAssignment(std::string_view text, std::string& name, json& value, std::string& error) {
  // Only the first '=' splits, so A=b=c gives the name A and the value b=c.
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    error = fmt::format("\"{}\" is not NAME=VALUE", text);  // not "\"" + ...: GCC 12 -O3 -Wrestrict
    return false;
  }
  name = std::string(text.substr(0, eq));
  const std::string raw(text.substr(eq + 1));
  std::string why;
  const std::optional<json> parsed = Other::ParseOutsideJson(raw, why);
  // Text that does not parse is no error here: it becomes a JSON string. A string constant that
  // should hold 3 needs the quotes, "3", or it arrives as a number and Set refuses it.
  value = parsed ? *parsed : json(raw);
  return Set(name, value, false, error);
}

void ConstantSettings::ApplyRemote() {
  for (const auto& [name, on] : s.remote) {
    std::string error;
    Set(name, on, true, error);
  }
}

void ConstantSettings::ApplyDesignerOverrides() {
  for (const auto& [name, value] : s.designer.items()) {
    std::string error;
    if (!Set(name, value, true, error)) Engine::Log::Warn("ConstantSettings: {}", error);
  }
  if (!s.designer.empty()) Engine::Log::Info("ConstantSettings: designer overrides {}", s.designer.dump());
}

const json& ConstantSettings::DesignerOverrides() { return s.designer; }

// Forgets both layers but does not undo values already written to Constant.
void ConstantSettings::ResetState() { s = State{}; }

}  // namespace Models
