#include "engine/sys/AssetDir.h"

#include <system_error>

#include "engine/log/Log.h"

namespace Engine::Sys {
namespace fs = std::filesystem;

namespace {

// Set by the build from its install directories (bin and share/slidestack relative to the
// prefix); the same relation holds wherever the prefix is, so no absolute path is kept.
#ifdef SLIDESTACK_INSTALLED_ASSETS
const char* const InstalledAssets = SLIDESTACK_INSTALLED_ASSETS;
#else
const char* const InstalledAssets = "../share/slidestack";
#endif

}  // namespace

std::optional<fs::path> ProgramDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  return exe.parent_path();
}

std::optional<fs::path> FindAssetDir(const fs::path& programDir, const fs::path& installedRelative) {
  for (const fs::path& candidate : {programDir / installedRelative, programDir / "assets"}) {
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

const fs::path& AssetDir() {
  static const fs::path dir = [] {
    const auto programDir = ProgramDir();
    if (programDir) {
      if (auto found = FindAssetDir(*programDir, InstalledAssets)) return *found;
    }
    // One clear line here, before the many missing pictures say the same thing one by one.
    Log::Error("assets: none beside the program (looked for {} and assets/ in {}); trying ./assets",
               InstalledAssets, programDir ? programDir->string() : std::string("an unknown folder"));
    return fs::path("assets");
  }();
  return dir;
}

}  // namespace Engine::Sys
