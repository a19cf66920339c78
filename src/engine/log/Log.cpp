/*
 * Filters log lines by level, copies them to an active Capture and prints them through one spdlog
 * logger built on first use. The level is atomic, while g_mutex guards the capture pointer and the
 * lines added through it.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace Engine::Log {
namespace {

std::atomic<Level> g_level{Level::Info};
std::mutex g_mutex;
Capture* g_capture = nullptr;

spdlog::logger& Logger() {
  // stderr, so tools that print JSON on stdout stay clean.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("slidestack");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // Write filters by g_level, so spdlog's own threshold stays at the lowest level used here.
    l->set_level(spdlog::level::debug);
    if (const char* env = std::getenv("SLIDESTACK_LOG"); env && std::string_view(env) == "debug") {
      g_level = Level::Debug;
    }
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
  if (level < g_level.load()) return;
  {
    std::lock_guard lock(g_mutex);
    if (g_capture) g_capture->_lines.push_back({level, std::string(message)});
  }
  // The text goes in as an argument, so braces inside it are not read as format fields.
  Logger().log(ToSpd(level), "{}", message);
}

void SetLevel(Level minimum) { g_level = minimum; }
Level GetLevel() { return g_level.load(); }

// Captures nest like a stack: only the innermost receives lines, and its destructor reinstates the
// previous one. They must therefore end in reverse order of creation.
Capture::Capture() {
  std::lock_guard lock(g_mutex);
  _previous = g_capture;
  g_capture = this;
}

Capture::~Capture() {
  std::lock_guard lock(g_mutex);
  g_capture = _previous;
}

int Capture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& line : _lines) {
    if (line.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace Engine::Log
