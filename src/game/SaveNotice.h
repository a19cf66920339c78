#pragma once
// Tells the player on screen when their progress cannot be kept: once when a save fails (a
// full disk) and once when saving works again, once at start when the save file may only be
// read, is open in another copy of the game or cannot be used. The store reports; this shows
// it through the game's long toast, in the player's language.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/store/SettingsStore.h"

namespace UI {

class SaveNotice : public Engine::Component {
 public:
  using Problem = Engine::SettingsStore::Problem;
  // The message for a change of problem; empty when there is nothing to say (no problem, and
  // none before it).
  static std::string MessageFor(Problem problem, Problem before);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Heard(Problem problem);

  Problem _last = Problem::None;
  // Shown in the next update, not from inside the store's call: a commit may run in the middle
  // of building or tearing down objects.
  std::optional<std::string> _waiting;
};

}  // namespace UI
