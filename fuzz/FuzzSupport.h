#pragma once
// What every fuzz target shares: quiet logs, the game's static classes back at first use on a
// fresh in-memory store, and a hard stop when the code breaks one of its own promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/GameBoot.h"
#include "data/ManagerLocalData.h"
#include "data/PlayerPrefsX.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

namespace Fuzz {

// A refusal is one warning line, the expected answer to most inputs: it is still formatted,
// only not printed (millions of them would be the fuzzer's whole run time).
inline void QuietLogs() { Engine::Log::SetLevel(Engine::Log::Level::Error); }

inline void FreshStore() {
  App::ResetGameStatics();
  Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Splits "first line\nrest" (no newline: all of it is the first line, the rest empty).
inline std::pair<std::string, std::string> FirstLine(const std::string& text) {
  const std::size_t nl = text.find('\n');
  if (nl == std::string::npos) return {text, {}};
  return {text.substr(0, nl), text.substr(nl + 1)};
}

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
  std::abort();
}

template <typename A, typename B>
void CheckEqual(const A& a, const B& b, const char* what, const char* file, int line) {
  if (a == b) return;
  std::fprintf(stderr, "%s:%d: %s: %s != %s\n", file, line, what, std::to_string(a).c_str(), std::to_string(b).c_str());
  Broken(what, file, line);
}

}  // namespace Fuzz

// Numbers: both values are printed when they differ.
#define FUZZ_CHECK_EQ(a, b) ::Fuzz::CheckEqual((a), (b), #a " == " #b, __FILE__, __LINE__)

#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) ::Fuzz::Broken(#condition, __FILE__, __LINE__); \
  } while (0)
