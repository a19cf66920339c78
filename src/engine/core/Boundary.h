#pragma once
// The engine boundary: every call from the engine into game code (notifications, timed calls,
// routines, hooks, callbacks) goes through Guarded, so a throw becomes one log line and the
// frame goes on.
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/log/Log.h"

namespace Engine {

// Readable name of a type for log lines ("UI::GamePlayDialog").
std::string TypeName(const std::type_info& type);

namespace Detail {
// One line per failure; the same failure at the same place repeating (a throw in every Update)
// is logged the 1st, 10th, 100th, ... time with its count, so it never floods the log.
void LogFailure(const std::string& where, const char* what);
// Forgets the counts (a new world starts clean).
void ResetFailureCounts();
}  // namespace Detail

// Runs f; on a throw logs "<describe()> failed: <what>" and returns false. describe is only
// called on failure, so building the text costs nothing on the normal path.
template <typename F, typename D>
bool Guarded(F&& f, D&& describe) noexcept {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    try {
      Detail::LogFailure(describe(), e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      Detail::LogFailure(describe(), "unknown exception");
    } catch (...) {
    }
  }
  return false;
}

}  // namespace Engine
