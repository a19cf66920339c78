#pragma once
// The board lab: reproduces a board and a sequence of moves in the real game screen,
// headless and fast-forwarded, for QA and designers. It prints one JSON object per line:
// the settled state after the start, then one per move. The same input gives the same
// output, byte for byte.
#include <iosfwd>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessGame.h"
#include "app/LabInput.h"

namespace App {

class LabSession {
 public:
  // draws: frames are drawn (screenshots); language: as `--lang` (unset: the stored or the
  // system language).
  LabSession(const LabInput& input, bool draws, std::optional<Other::Language> language = std::nullopt);

  // Stores the saved state the start-up reads, queues the rows, loads the scene and applies
  // the constants; no frame has run yet.
  void Prepare();
  // Prepare, then steps until input first opens. False when it never does.
  bool Start();
  // The input's moves, in order; each result line goes to onLine. With holdLast, the last
  // move is only dragged (its turn just started) so a caller can look into the turn.
  void PlayMoves(const std::function<void(const nlohmann::ordered_json&)>& onLine, bool holdLast = false);
  // The state as a result line for `move` (null: the start), with ok and error.
  nlohmann::ordered_json StateLine(const nlohmann::json& move, bool ok, const std::string& error) const;

  HeadlessGame& Game() { return *_game; }

 private:
  // Empty when the move is playable now; else why not.
  static std::string CheckMove(const nlohmann::json& move, int& columns, int& posIndex);

  LabInput _input;
  std::unique_ptr<HeadlessGame> _game;
  bool _prepared = false;
};

// `slidestack lab FILE` ("-": standard input). Result lines to out, diagnostics to err.
int RunLab(const std::string& file, std::ostream& out, std::ostream& err);
// The same on text already read.
int RunLabText(const std::string& text, std::ostream& out, std::ostream& err);

// The whole of a file, or standard input for "-"; nullopt (error set) when unreadable or
// larger than the limit on outside JSON (Other::OutsideJsonLimits).
std::optional<std::string> ReadInputFile(const std::string& file, std::string& error);

}  // namespace App
