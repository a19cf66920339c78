#pragma once
// Where the game's assets are, found from the program's own location so that an installed
// copy and a build tree both work and neither depends on where the sources were:
//   1. <program dir>/<installed path>  the installed layout: bin/slidestack beside
//                                       share/slidestack/ ("../share/slidestack" by default)
//   2. <program dir>/assets            beside the program: the link a build tree puts next
//                                       to each of its programs, or an unpacked copy
// The program is /proc/self/exe with links resolved, so a link to the program (a wrapper
// in /usr/local/bin, say) still finds the real layout.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine::Sys {

// The folder of the running program; absent when the system does not say.
std::optional<std::filesystem::path> ProgramDir();

// The first candidate above that is a folder, for a program in programDir. Absent when none
// is (the caller falls back to a relative "assets").
std::optional<std::filesystem::path> FindAssetDir(const std::filesystem::path& programDir,
                                                  const std::filesystem::path& installedRelative);

// FindAssetDir for this program and the build's installed path, else "assets" (relative to
// the working directory). Looked up once per process.
const std::filesystem::path& AssetDir();

}  // namespace Engine::Sys
