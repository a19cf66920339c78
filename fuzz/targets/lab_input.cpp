// The lab's input file as `slidestack lab` reads it (ParseLabInput: the size and nesting
// limits, then every member checked), and for an input it accepts, the lab itself: the saved
// state written, the game started, the first few moves played and every result line written
// out, the way RunLab prints them.
// Promises: bad input is refused with a reason; accepted input runs without a crash and every
// line is one JSON object.
#include <sstream>

#include "FuzzSupport.h"
#include "app/Lab.h"
#include "app/LabInput.h"

namespace {

// Each move is a real turn; a few show what the lab does with them, thousands would only slow
// the fuzzer down.
constexpr std::size_t MaxMoves = 3;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<App::LabInput> input = App::ParseLabInput(Fuzz::Text(data, size), error);
  if (!input) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  if (input->moves.size() > MaxMoves) {
    nlohmann::json first = nlohmann::json::array();
    for (std::size_t i = 0; i < MaxMoves; ++i) first.push_back(input->moves[i]);
    input->moves = std::move(first);
  }
  App::LabSession lab(*input, false);
  if (!lab.Start()) return 0;
  std::ostringstream out;
  const auto print = [&out](const nlohmann::ordered_json& line) {
    const std::string text = line.dump();
    FUZZ_CHECK(!text.empty() && text.front() == '{' && text.find('\n') == std::string::npos);
    out << text << "\n";
  };
  print(lab.StateLine(nlohmann::json(nullptr), true, {}));
  lab.PlayMoves(print);
  return 0;
}
