/*
 * Writes the small JSON texts meant for the SDK and reads its answers back. A callback's text goes
 * through ParseResult, and the object that gives is what Uid and Award look into.
 */
#include "platform/api/SdkJson.h"

#include "engine/log/Log.h"
#include "util/OutsideJson.h"

namespace MyApp::Api {
namespace {

// Bytes that are not valid UTF-8 become the replacement character; with the default handler dump
// would throw on them.
std::string Compact(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string SdkJson::UserData(const std::string& key, int value) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j[key] = value;
  return Compact(j);
}

std::string SdkJson::UserData(const std::string& key, const std::string& value) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j[key] = value;
  return Compact(j);
}

// The ordered type keeps insertion order where plain json sorts its keys: b=1, a=2, b=3 gives
// {"b":"3","a":"2"}.
std::string SdkJson::EventData(const std::vector<std::pair<std::string, std::string>>& data) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data) j[key] = value;
  return Compact(j);
}

nlohmann::json SdkJson::ParseResult(std::string_view text, std::string_view what) {
  std::string why;
  std::optional<nlohmann::json> parsed = Other::ParseOutsideJson(text, why);
  if (!parsed || !parsed->is_object()) {
    Engine::Log::Warn("sdk: the {} result is not a JSON object ({}{} bytes); read as {{}}", what,
                      parsed ? "" : why + ", ", text.size());
    return nlohmann::json::object();
  }
  return std::move(*parsed);
}

std::optional<std::string> SdkJson::Uid(const nlohmann::json& result) {
  if (!result.is_object()) return std::nullopt;
  const auto it = result.find("uid");
  if (it == result.end()) return std::nullopt;
  if (it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    if (text.empty() || text == "false") return std::nullopt;
    return text;
  }
  // The number 42 becomes "42", but 4.0 parses as a float and ends in the warning below. A null or
  // boolean uid means no id, without a log line.
  if (it->is_number_integer()) return it->dump();
  if (!it->is_null() && !it->is_boolean()) Engine::Log::Warn("sdk: the login result's uid is not a text; no user id");
  return std::nullopt;
}

nlohmann::json SdkJson::Award(const nlohmann::json& result) {
  if (!result.is_object()) return nullptr;
  const auto it = result.find("award");
  return it == result.end() ? nlohmann::json(nullptr) : *it;
}

}  // namespace MyApp::Api
