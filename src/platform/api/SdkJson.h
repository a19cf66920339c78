#pragma once
// JSON in and out of the platform SDK. Texts are always written by the JSON writer (never
// glued together), and the SDK's result texts are read defensively: text that is not a JSON
// object reads as an empty object, with one log line that never quotes the text (it may hold
// a login token or user data).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MyApp::Api {

class SdkJson {
 public:
  // {"key":value} as compact text.
  static std::string UserData(const std::string& key, int value);
  static std::string UserData(const std::string& key, const std::string& value);
  // One text member per entry, in the given order; later duplicates replace earlier values
  // in place.
  static std::string EventData(const std::vector<std::pair<std::string, std::string>>& data);

  // The result text of an SDK callback as an object; anything else gives {} and one line
  // naming `what` ("login", "excode", ...).
  static nlohmann::json ParseResult(std::string_view text, std::string_view what);
  // The logged-in user's id from a login result: a non-empty text that is not "false", or
  // a whole number (as decimal text). Absent otherwise.
  static std::optional<std::string> Uid(const nlohmann::json& result);
  // The member "award" of an exchange-code result; null when absent.
  static nlohmann::json Award(const nlohmann::json& result);
};

}  // namespace MyApp::Api
