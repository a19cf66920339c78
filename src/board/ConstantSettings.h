#pragma once
// Constants set by name from outside the code, and the order in which the layers apply.
//
// A scene start (SceneInit) builds the switches in three layers:
//   1. the remote configuration (GameConfig: the platform SDK's config text; on the desktop the
//      member "config" of assets/platform/desktop.json): only the RemoteSwitches below;
//   2. the layout variant's own settings (Constant::ApplyVariantSettings: variant "3" turns the
//      achievements off, variant "2" on, ...);
//   3. designer overrides (the window's `--constant NAME=VALUE` and the member "designer" of
//      assets/platform/desktop.json): any constant, so a designer can try a switch that the
//      variant forces off. Absent unless set.
// The lab's "constants" and sim's `--constant` set constants the same way after the scene's
// set-up, so they act like designer overrides. A value reaches a scene at its start: a remote
// configuration that arrives later counts from the next start.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Models {

class ConstantSettings {
 public:
  // Sets the Constant field called name from a JSON value of its kind (int, float, bool,
  // string; EmptyBlockRate as three [low, high] percent pairs). apply false only checks.
  // False with the reason in error.
  static bool Set(std::string_view name, const nlohmann::json& value, bool apply, std::string& error);

  // The switches the remote configuration may set, by their Constant names.
  static const std::vector<std::string_view>& RemoteSwitches();
  // Remembers the remote value of one of RemoteSwitches (anything else is refused, logged).
  static void SetRemoteSwitch(std::string_view name, bool on);
  // Designer overrides: an object of constant names and values. Entries that name no constant
  // or carry a value of the wrong kind are dropped with one log line each; the rest replace
  // the overrides given before.
  static void SetDesignerOverrides(const nlohmann::json& overrides);
  // name=value with value in JSON (true, 3, 0.5, "text"); a bare word counts as a text.
  // False with the reason in error when it is no assignment of a constant.
  static bool ParseAssignment(std::string_view text, std::string& name, nlohmann::json& value, std::string& error);

  // Layer 1 (before the variant's settings) and layer 3 (after them).
  static void ApplyRemote();
  static void ApplyDesignerOverrides();
  static const nlohmann::json& DesignerOverrides();

  static void ResetState();
};

}  // namespace Models
