#pragma once
// The records page: the player's records across rounds (Manager::Records) in the look of the
// other pages: best score, rounds played, highest level, best combo, lines cleared, frozen
// blocks broken and total play time, one row each. Opened by name (GamePlayDialog::
// RecordsPageName) from the menu's records button and the settings dialog's records row;
// closed by its close or back button. The numbers are read when it opens.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace UI {

class RecordsPage : public Engine::Component {
 public:
  // One row per record, top to bottom; the text names are "records.<key>".
  static constexpr std::array<const char*, 7> Keys{"best", "rounds", "level", "combo", "lines", "frozen", "time"};

  std::array<Engine::Ref<Engine::Text>, Keys.size()> values;
  Engine::Ref<Engine::GameObject> note;  // some records were counted only from a later version on

  static void BuildTemplate(Engine::GameObject& root);

  // "close"
  void OnBtnClk(const std::string& btnType);
  // Writes the records as they are now.
  void Refresh();

  // A play time as the name of its text and the numbers that fill it: hours and minutes,
  // minutes alone under an hour, seconds under a minute.
  struct TimeText {
    std::string name;
    std::vector<std::string> args;
  };
  static TimeText PlayTime(double seconds);

 protected:
  void Start() override;
};

}  // namespace UI
