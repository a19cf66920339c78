#pragma once
// `slidestack shot`: the game headless, run for some game seconds, the frame written as a PNG
// of the full reference resolution (1080 x 1920). How we look at the game from a terminal.
#include <iosfwd>
#include <optional>
#include <string>

namespace App {

struct ShotOptions {
  std::string out;
  // Game seconds to run: from the scene load, or with a lab file that has moves, from the
  // release of its last drag. Absent: until input opens (the first settle, or the last turn).
  std::optional<double> after;
  std::optional<std::string> variant;  // overrides the lab file's
  std::string lab;                     // a lab file ("-": standard input), or empty
  std::uint32_t seed = 1;
  // "zh" or "en" (as the window's --lang); empty: the system language.
  std::string lang;
};

// Exit code (ExitCodes.h): Ok; Usage for a bad option value; BadInput for a bad lab file; Failed
// when the picture could not be made or the lab's start never opened input.
int RunShot(const ShotOptions& options, std::ostream& err);

}  // namespace App
