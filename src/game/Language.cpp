/*
 * Settles the language at scene start and changes it while the game runs. ChooseAtStart hands its
 * pick to Texts, which holds the current language; Switch stores the new one, makes it current and
 * then rewrites the screen, in that order, so the rewriting finds the new language in place.
 */
#include "game/Language.h"

#include "data/ManagerLocalData.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "game/SceneInit.h"
#include "game/ScoreGroup.h"
#include "services/LocalText.h"

namespace UI {
namespace {

using Manager::ManagerLocalData;
using Other::Texts;

struct State {
  std::optional<Other::Language> commandLine;
};

State& S() {
  static State state;
  return state;
}

void Remember(Other::Language language) {
  ManagerLocalData::SetSettingStringData(Language::StoreKey, Texts::Code(language));
  ManagerLocalData::SaveData();
}

}  // namespace

void Language::SetCommandLine(std::optional<Other::Language> language) { S().commandLine = language; }

void Language::ChooseAtStart() {
  Other::Language chosen;
  if (S().commandLine) {
    chosen = *S().commandLine;
    // Stored only when it differs, which spares a save at each start with the same option.
    if (ManagerLocalData::GetStringData(StoreKey) != Texts::Code(chosen)) Remember(chosen);
  } else {
    const std::string stored = ManagerLocalData::GetStringData(StoreKey);
    const std::optional<Other::Language> parsed = Texts::Parse(stored);
    // An empty entry just means no choice yet, so only unreadable text is worth a warning.
    if (!stored.empty() && !parsed) {
      Engine::Log::Warn("{}: stored language \"{}\" is neither zh nor en; the system language is used", StoreKey,
                        stored);
    }
    chosen = parsed ? *parsed : Texts::FromSystemLanguage(Engine::Screen::SystemLanguage());
  }
  Texts::SetLanguage(chosen);
}

Other::Language Language::Current() { return Texts::Current(); }

void Language::Switch(Other::Language language) {
  if (language == Texts::Current()) return;
  Remember(language);
  Texts::SetLanguage(language);
  SceneInit::ApplyLevelTexts();
  if (Engine::World* world = Engine::World::Current()) {
    Other::LocalText::RetextAll(*world);
    for (ScoreGroup* panel : world->FindObjectsOfType<ScoreGroup>(true)) panel->RetextLevel();
  }
  Engine::Log::Info("language: {}", Texts::Code(language));
}

Other::Language Language::Toggle() {
  Switch(Texts::Current() == Other::Language::Chinese ? Other::Language::English : Other::Language::Chinese);
  return Texts::Current();
}

// Also forgets the command line's choice.
void Language::ResetState() { S() = State{}; }

}  // namespace UI
