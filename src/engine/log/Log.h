#pragma once
// The one log of the engine and the game. Every failure is one clear line here;
// tests can capture the lines to check that a fault was reported exactly once.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view message);
void SetLevel(Level minimum);
Level GetLevel();

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
  if (GetLevel() <= Level::Debug) Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  if (GetLevel() <= Level::Info) Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

struct Line {
  Level level;
  std::string text;
};

// Collects every line written while it lives (in addition to the normal sink).
// Lines below the current level are not collected.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  // Number of captured lines containing the text.
  int Count(std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Line> _lines;
  Capture* _previous = nullptr;
};

}  // namespace Engine::Log
