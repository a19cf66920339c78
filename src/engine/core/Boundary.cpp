/*
 * Turns caught exceptions into log lines, counting each failure under the lock and logging outside
 * it.
 */
#include "engine/core/Boundary.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Engine {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangled name is malloc'd, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace Detail {

namespace {
std::mutex g_mutex;
std::unordered_map<std::string, std::uint64_t> g_counts;
constexpr std::size_t MaxTracked = 1024;
}  // namespace

void LogFailure(const std::string& where, const char* what) {
  std::uint64_t n;
  {
    std::lock_guard lock(g_mutex);
    // Clearing bounds the memory, at the price that known failures log as new again.
    if (g_counts.size() >= MaxTracked) g_counts.clear();
    n = ++g_counts[where + '\n' + what];
  }
  if (n == 1) {
    Log::Error("{} failed: {}", where, what);
    return;
  }
  // p becomes the first power of ten not below n: 100 is logged, 101 ends at 1000 and stays
  // silent.
  std::uint64_t p = 10;
  while (p < n && p <= UINT64_MAX / 10) p *= 10;
  if (p == n) Log::Error("{} failed: {} (repeated {} times)", where, what, n);
}

void ResetFailureCounts() {
  std::lock_guard lock(g_mutex);
  g_counts.clear();
}

}  // namespace Detail

}  // namespace Engine
