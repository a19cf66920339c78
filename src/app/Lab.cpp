/*
 * Plays a parsed lab input through a HeadlessGame and reports what happened as JSON lines. RunLab
 * reads the text; RunLabText parses it and drives a LabSession. Start writes the saved state,
 * loads the scene and steps to the first open input, then PlayMoves checks each move, drags it and
 * emits a state line. Board, score and level are read from the game's static classes rather than
 * kept in the session, so Start has to come before PlayMoves: the checks and drags need a settled
 * board.
 */
#include "app/Lab.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/ExitCodes.h"
#include "board/Constant.h"
#include "data/BoardJson.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/RecordJson.h"
#include "engine/log/Log.h"
#include "game/GamePlayDialog.h"
#include "util/OutsideJson.h"

namespace App {
namespace {

using nlohmann::json;
using Models::Blocks;

// Counted on the game's virtual clock, for the start and for each turn. The time-out text in
// PlayMoves spells out 120 s, so the two change together.
constexpr double TurnLimitSeconds = 120.0;

// A missing record becomes null instead of being skipped, so the other entries of a queue row keep
// their places.
json RecordJsonOf(const Models::BlockData& r) {
  if (!r) return json(nullptr);
  json a = json::array();
  for (int v : *r) a.push_back(v);
  return a;
}

// Free cells left and right of the block whose record starts at posIndex.
void FreeRange(int posIndex, int length, int& left, int& right) {
  const auto& map = Blocks::GetBlocksMap();
  // Rounds down to the row's first cell: posIndex 19 gives row 16 and lie 3. With length 2 the
  // scans then visit columns 2, 1, 0 and 5, 6, 7, each stopping at the first occupied cell or the
  // board's edge.
  const int row = posIndex / Models::BoardLie * Models::BoardLie;
  const int lie = posIndex % Models::BoardLie;
  left = 0;
  for (int c = lie - 1; c >= 0 && map[static_cast<std::size_t>(row + c)] == 0; --c) ++left;
  right = 0;
  for (int c = lie + length; c < Models::BoardLie && map[static_cast<std::size_t>(row + c)] == 0; ++c) ++right;
}

}  // namespace

LabSession::LabSession(const LabInput& input, bool draws, std::optional<Other::Language> language) : _input(input) {
  HeadlessGameOptions options;
  options.language = language;
  options.variant = input.variant;
  options.seed = input.seed;
  options.draws = draws;
  // The input asks for the guide, the option says it is over, hence the negation.
  options.guideDone = !input.guide;
  _game = std::make_unique<HeadlessGame>(options);
}

// A second call does nothing, so a caller may run Prepare, change something, and still call Start.
void LabSession::Prepare() {
  if (_prepared) return;
  _prepared = true;
  using Manager::ManagerLocalData;
  // The saved state the start-up reads, as the game itself would have stored it.
  ManagerLocalData::SetIntData("SCORE_CUR", _input.score);
  // The best score is never stored below the current one: score 500 with best 0 stores 500.
  ManagerLocalData::SetIntData("SCORE_BEST", std::max(_input.best, _input.score));
  Manager::GameStatus status;
  status.SlideNumber = _input.slideNumber;
  ManagerLocalData::SetTableData("GAME_STATUS", status);
  if (_input.board) ManagerLocalData::SetStringData("BLOCKS_DATA", Models::BoardToJson(*_input.board));
  Blocks::QueueNextRows(_input.queue);

  // Comes after the store writes, which the set-up reads, and before the constants, which have to
  // be in place when the first frame runs.
  _game->Load();
  for (const auto& [name, value] : _input.constants.items()) {
    std::string error;
    // The error is dropped because ParseLabInput has already tried each constant with apply false
    // and refused the input if one failed.
    SetConstant(name, value, true, error);
  }
}

bool LabSession::Start() {
  Prepare();
  if (!_game->StepUntilInputOpen(TurnLimitSeconds)) return false;
  if (!_input.board && (_input.score > 0 || _input.slideNumber > 0)) {
    // A new round starts from zero; the lab's starting values take its place once it settled.
    Models::Player::SetCurScore(_input.score);
    Models::Constant::GameStatusData->SlideNumber = _input.slideNumber;
    // Level and length rate are worked out from the score and the move count, so both are brought
    // up to date after those are replaced.
    Blocks::UpdateLevelByScore(_input.score);
    Blocks::UpdateLengthRate(_input.slideNumber);
    if (UI::GamePlayDialog* game = HeadlessGame::Game()) game->UpdateScoreUi(false);
  }
  return true;
}

// Fills columns and posIndex only when the move is playable. The shape is tested first because the
// elements are then read by index.
std::string LabSession::CheckMove(const json& move, int& columns, int& posIndex) {
  if (!move.is_array() || move.size() != 3 || !move[0].is_number_integer() || !move[1].is_number_integer() ||
      !move[2].is_number_integer()) {
    return "a move is [columns, 0, posIndex] with three integers";
  }
  // Kept in 64 bits until the range checks have passed; cast to int at once, 4294967297 columns
  // would turn into 1.
  const std::int64_t c = move[0].get<std::int64_t>(), rows = move[1].get<std::int64_t>(),
                     p = move[2].get<std::int64_t>();
  if (HeadlessGame::RoundOver()) return "the round is over";
  if (rows != 0) return "a block moves sideways only: rows moved must be 0";
  if (p < 0 || p >= Models::BoardCells) return "posIndex " + std::to_string(p) + " is outside 0..79";
  const Models::BlockData block = Blocks::GetBlockDataByIndex(static_cast<int>(p));
  if (!block || (*block)[+Blocks::Key::Length] == 0) return "no block starts at posIndex " + std::to_string(p);
  // Needs its own test, since 0 always lies within -left..right and would pass the range check
  // below.
  if (c == 0) return "the move does not move the block (0 columns)";
  if ((*block)[+Blocks::Key::Special] == Blocks::SpecialStone) return "the block at posIndex " + std::to_string(p) + " is a stone";
  int left = 0, right = 0;
  FreeRange(static_cast<int>(p), (*block)[+Blocks::Key::Length], left, right);
  // With one free cell on the left and two on the right, -1..2 is accepted and 3 is refused.
  if (c < -left || c > right) {
    return "the block at posIndex " + std::to_string(p) + " can move " + std::to_string(-left) + ".." +
           std::to_string(right) + " columns, not " + std::to_string(c);
  }
  columns = static_cast<int>(c);
  posIndex = static_cast<int>(p);
  return {};
}

// A refused move still gets its line and the loop goes on, so each move is checked against the
// board as the earlier ones left it.
void LabSession::PlayMoves(const std::function<void(const nlohmann::ordered_json&)>& onLine, bool holdLast) {
  for (std::size_t i = 0; i < _input.moves.size(); ++i) {
    const json& move = _input.moves[i];
    int columns = 0, posIndex = 0;
    std::string error = CheckMove(move, columns, posIndex);
    if (error.empty()) {
      // Reached only when the last move passed its check; the line then shows the board in
      // mid-turn, as no step to the next open input follows.
      if (holdLast && i + 1 == _input.moves.size()) {
        if (!_game->Drag(posIndex, columns)) error = "the block is not on the screen";
        if (onLine) onLine(StateLine(move, error.empty(), error));
        return;
      }
      if (!_game->PlayMove(posIndex, columns, TurnLimitSeconds)) {
        // PlayMove answers false for two reasons, told apart by the input: open means no turn was
        // counted, closed means the time ran out.
        error = HeadlessGame::InputOpen() ? "the game screen did not take the drag"
                                          : "the turn did not end within 120 s of game time";
      }
    }
    if (onLine) onLine(StateLine(move, error.empty(), error));
  }
}

nlohmann::ordered_json LabSession::StateLine(const json& move, bool ok, const std::string& error) const {
  // Members in a fixed order that reads well: what was asked first, the board after it.
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["move"] = move;
  line["ok"] = ok;
  if (!ok) line["error"] = error;
  line["board"] = Models::BoardToJsonValue(Blocks::GetBlocksData());
  line["score"] = Models::Player::GetCurScore();
  line["best"] = Models::Player::GetBestScore();
  line["level"] = Blocks::CurLevel();
  json queue = json::array();
  if (UI::GamePlayDialog* game = HeadlessGame::Game()) {
    for (const Models::BlockRow& row : game->ReadyBlocksData()) {
      json r = json::array();
      for (const Models::BlockData& b : row) r.push_back(RecordJsonOf(b));
      queue.push_back(std::move(r));
    }
  }
  line["queue"] = std::move(queue);
  line["hangNum"] = Blocks::GetHangNum();
  // No hint is looked for once the round is over; the line then carries null, as it does when
  // there is no tip.
  const auto tip = HeadlessGame::RoundOver() ? std::nullopt : Blocks::GetClearTip();
  line["hint"] = tip ? json(*tip) : json(nullptr);
  line["overflow"] = HeadlessGame::RoundOver();
  // The record is written to text and parsed back to keep its member order. The false argument
  // makes a parse failure yield a discarded value instead of an exception.
  line["stats"] = Models::Constant::GameStatusData
                      ? nlohmann::ordered_json::parse(Manager::RecordJson::ToJson(*Models::Constant::GameStatusData), nullptr, false)
                      : nlohmann::ordered_json(nullptr);
  return line;
}

std::optional<std::string> ReadInputFile(const std::string& file, std::string& error) {
  std::ifstream opened;
  if (file != "-") {
    opened.open(file, std::ios::binary);
    if (!opened) {
      error = "cannot read " + file;
      return std::nullopt;
    }
  }
  std::istream& in = file == "-" ? std::cin : opened;
  // Never more than one byte past the limit: an endless pipe or a huge file is refused, not
  // read into memory.
  const std::size_t limit = Other::OutsideJsonLimits.maxBytes;
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // With a limit of 10 the buffer holds 11 bytes: a 10-byte input leaves 10 and passes, anything
  // longer leaves 11 and is refused below.
  text.resize(static_cast<std::size_t>(in.gcount()));
  // Reaching the end early sets only the eof and fail bits, so a short input is not mistaken for a
  // read error.
  if (in.bad()) {
    error = "cannot read " + file;
    return std::nullopt;
  }
  if (text.size() > limit) {
    error = (file == "-" ? std::string("the standard input") : file) + " is more than " + std::to_string(limit) +
            " bytes";
    return std::nullopt;
  }
  return text;
}

// The exit code covers the input and the start only; a refused move shows as ok false in its own
// line and the run still ends with Exit::Ok.
int RunLabText(const std::string& text, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<LabInput> input = ParseLabInput(text, error);
  if (!input) {
    err << "slidestack lab: " << error << "\n";
    return Exit::BadInput;
  }
  for (const std::string& name : input->unknownMembers) {
    err << "slidestack lab: unknown member \"" << name << "\" ignored\n";
  }
  LabSession lab(*input, false);
  if (!lab.Start()) {
    err << "slidestack lab: the game never opened input after the start\n";
    return Exit::Failed;
  }
  const auto print = [&out](const nlohmann::ordered_json& line) { out << line.dump() << "\n"; };
  print(lab.StateLine(json(nullptr), true, {}));
  lab.PlayMoves(print);
  out.flush();
  return Exit::Ok;
}

int RunLab(const std::string& file, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<std::string> text = ReadInputFile(file, error);
  if (!text) {
    err << "slidestack lab: " << error << "\n";
    return Exit::BadInput;
  }
  return RunLabText(*text, out, err);
}

}  // namespace App
