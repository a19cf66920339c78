#include "app/Sim.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.h"
#include "app/GameBoot.h"
#include "app/HeadlessGame.h"
#include "app/SimWorkers.h"
#include "app/StopSignals.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "board/ConstantSettings.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "services/ManagerDialog.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/GamePlayDialog.h"
#include "platform/utils/AdsController.h"

namespace App {
namespace {

using Models::Blocks;

// Virtual seconds per logic frame between drags. The turn chain runs on timed calls and
// tweens, which only need their time to pass, so a few big steps do what six 1/60 s frames
// would; drags keep the normal frame so the finger reads as a finger. The bot moves in the
// first frame input is open, so the step is also the bot's reaction time, and the game has
// timed draws of its own (the protection check two seconds after the start): another step
// plays other, equally valid rounds, which is why it is fixed.
constexpr double FastStep = 0.1;
// Game seconds a start or a turn may take before the round counts as stalled.
constexpr double TurnLimitSeconds = 120.0;

// The second-chance dialog's name in the dialog registry and its two buttons.
constexpr const char* SecondChanceDialog = "SecondChanceDialog";
constexpr const char* GoldDialog = "SpecialGoldDialog";
constexpr const char* GoldAcceptButton = "btnPlayOn";
constexpr double GoldDialogOpenSeconds = 0.6;  // the panel grows out of the gold block first
constexpr const char* AcceptButton = "btnUndo";
constexpr const char* DeclineButton = "btnNoThx";
// Game seconds a rewarded video may take before it counts as failed (the desktop's demo
// video rewards within a second).
constexpr double VideoLimitSeconds = 5.0;
// Failed videos the bot sits through before it declines the offer.
constexpr int VideoTries = 3;

bool Settled() { return HeadlessGame::InputOpen() || HeadlessGame::RoundOver(); }

Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->Name() == name) return root;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (Engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
  }
  return nullptr;
}

// A finger on the middle of a button of the dialog: down, a frame, up, a frame.
bool Tap(HeadlessGame& game, Engine::GameObject* dialog, const char* button) {
  Engine::GameObject* target = FindNamed(dialog, button);
  if (!target || !target->ActiveInHierarchy()) return false;
  const Engine::Rect r = target->LocalRect();
  Engine::Vec2 at;
  if (!Engine::EventSystem::LocalPointToScreenPoint(target, {r.x + r.width / 2, r.y + r.height / 2}, at)) return false;
  Engine::Input::InjectTouchDown(0, at.x, at.y);
  game.Step();
  Engine::Input::InjectTouchUp(0, at.x, at.y);
  game.Step();
  return true;
}

Engine::GameObject* GoldDialogShown() { return Manager::ManagerDialog::IsExistDialog(GoldDialog); }

// A gold clear that waits for its dialog (SpecialGoldAdClear) is answered as a player would:
// the video is watched once the panel has opened.
bool RunUntilSettled(HeadlessGame& game) {
  for (int answered = 0; !Settled(); ++answered) {
    if (!game.World().RunUntil([] { return Settled() || GoldDialogShown(); }, TurnLimitSeconds, FastStep)) return false;
    if (Engine::GameObject* dialog = GoldDialogShown()) {
      game.RunFor(GoldDialogOpenSeconds);
      if (answered >= VideoTries || !Tap(game, dialog, GoldAcceptButton)) return false;
    }
  }
  return true;
}

// A drag the screen takes closes input on release (or one frame later).
bool DragTaken(HeadlessGame& game, const Models::MoveData& move) {
  if (!game.Drag(move[2], move[0])) return false;
  if (HeadlessGame::InputOpen()) game.Step();
  return !HeadlessGame::InputOpen();
}

Engine::GameObject* SecondChanceDialogShown() { return Manager::ManagerDialog::IsExistDialog(SecondChanceDialog); }

// The board overflowed. "take" accepts the free offer, then the video offer (a failed video is
// tried again, then the offer declined with what was granted); "decline" declines at once.
// Answers whether the round goes on (a second chance wound it back).
bool AnswerSecondChance(HeadlessGame& game, SimSecondChance answer, SimRound& round) {
  int failedVideos = 0;
  bool freeOfferTaken = false;
  while (Engine::GameObject* dialog = SecondChanceDialogShown()) {
    const bool accept = answer == SimSecondChance::Take && failedVideos < VideoTries;
    if (!Tap(game, dialog, accept ? AcceptButton : DeclineButton)) return false;
    if (!accept) {
      if (SecondChanceDialogShown()) return false;  // a decline that closes nothing: give up
      break;
    }
    if (!freeOfferTaken) {
      freeOfferTaken = true;
      continue;
    }
    // The video offer answers when the video ends.
    game.World().RunUntil([] { return SecondChanceDialogShown() == nullptr; }, VideoLimitSeconds, FastStep);
    if (SecondChanceDialogShown()) ++failedVideos;
  }
  // The dialog closed with one call: Undo opened the round again, or the game-over began.
  if (HeadlessGame::RoundOver()) return false;
  ++round.secondChances;
  return true;
}

void ReadStatistics(SimRound& round) {
  round.score = Models::Player::GetCurScore();
  round.level = std::max(round.level, Blocks::CurLevel());
  if (const auto* status = Models::Constant::GameStatusData.get()) {
    round.rows = status->RemoveNumber;
    round.combo = status->HighComboNumber;
    round.ice = status->RemoveFrozen;
    round.gold = status->SpecialGold;
  }
}

std::string Fixed1(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

}  // namespace

SimRound PlaySimRound(const SimOptions& options, int index, const SimTurnObserver& observer) {
  SimRound round;
  round.index = index;
  round.seed = options.seed + static_cast<std::uint32_t>(index - 1);
  HeadlessGameOptions gameOptions;
  gameOptions.variant = options.variant;
  gameOptions.seed = round.seed;
  gameOptions.draws = false;
  gameOptions.guideDone = true;
  gameOptions.prepareAssets = options.prepareAssets;
  HeadlessGame game(gameOptions);
  game.Load();
  for (const std::string& assignment : options.constants) {
    std::string name, error;
    nlohmann::json value;
    if (Models::ConstantSettings::ParseAssignment(assignment, name, value, error)) {
      Models::ConstantSettings::Set(name, value, true, error);
    }
  }
  // The ads controller the splash makes in the app: on the desktop its rewarded videos are the
  // demo ones, so "take" can watch the second chance's video.
  Engine::GameObject::Create("AdsController")->AddComponent<MyApp::Utils::AdsController>();
  // The bot draws from its own generator so its choices never shift the rows the game draws.
  SimBot bot(options.bot, round.seed ^ 0x9E3779B9u);

  if (!RunUntilSettled(game)) {
    round.end = "stalled";
  }
  while (round.end.empty()) {
    if (StopSignals::Caught()) {
      round.end = Interrupted;
      break;
    }
    ReadStatistics(round);
    if (HeadlessGame::RoundOver()) {
      if (AnswerSecondChance(game, options.secondChance, round)) {
        if (!RunUntilSettled(game)) round.end = "stalled";
        continue;
      }
      round.end = "game-over";
      break;
    }
    if (round.turns >= options.maxTurns) {
      round.end = "turn-cap";
      break;
    }
    if (observer) observer(game, round);
    const std::optional<Models::MoveData> move = bot.Choose();
    if (!move) {
      round.end = "no-move";
      break;
    }
    // Every legal move is a drag the screen takes; one it refuses means the round cannot go on.
    if (!DragTaken(game, *move)) {
      round.end = "refused";
      break;
    }
    ++round.turns;
    if (!RunUntilSettled(game)) round.end = "stalled";
  }
  ReadStatistics(round);
  return round;
}

SimSummaryFigures Summarize(std::vector<int> values) {
  SimSummaryFigures f;
  if (values.empty()) return f;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  double sum = 0.0;
  for (int v : values) sum += v;
  f.mean = sum / static_cast<double>(n);
  f.median = n % 2 ? values[n / 2] : (static_cast<double>(values[n / 2 - 1]) + values[n / 2]) / 2.0;
  // Nearest rank: the smallest value with at least 90% of the rounds at or below it.
  const std::size_t rank = (n * 90 + 99) / 100;
  f.p90 = values[std::max<std::size_t>(rank, 1) - 1];
  return f;
}

std::string SimRoundLine(const SimRound& r, bool json) {
  if (json) {
    nlohmann::ordered_json line;
    line["round"] = r.index;
    line["seed"] = r.seed;
    line["score"] = r.score;
    line["turns"] = r.turns;
    line["level"] = r.level;
    line["rows"] = r.rows;
    line["combo"] = r.combo;
    line["ice"] = r.ice;
    line["gold"] = r.gold;
    line["secondChances"] = r.secondChances;
    line["end"] = r.end;
    return line.dump();
  }
  return "round " + std::to_string(r.index) + " seed " + std::to_string(r.seed) + ": score " +
         std::to_string(r.score) + " turns " + std::to_string(r.turns) + " level " + std::to_string(r.level) +
         " rows " + std::to_string(r.rows) + " combo " + std::to_string(r.combo) + " ice " + std::to_string(r.ice) +
         " gold " + std::to_string(r.gold) + " second-chances " + std::to_string(r.secondChances) + " end " + r.end;
}

std::string SimSummaryLine(const std::vector<SimRound>& rounds, bool json) {
  std::vector<int> scores, turns;
  std::map<std::string, int> ends;
  for (const SimRound& r : rounds) {
    scores.push_back(r.score);
    turns.push_back(r.turns);
    ++ends[r.end];
  }
  const SimSummaryFigures s = Summarize(scores);
  const SimSummaryFigures t = Summarize(turns);
  if (json) {
    nlohmann::ordered_json line;
    line["summary"]["rounds"] = rounds.size();
    line["summary"]["score"] = {{"mean", s.mean}, {"median", s.median}, {"p90", s.p90}};
    line["summary"]["turns"] = {{"mean", t.mean}, {"median", t.median}, {"p90", t.p90}};
    nlohmann::ordered_json endsJson = nlohmann::ordered_json::object();
    for (const auto& [name, count] : ends) endsJson[name] = count;
    line["summary"]["ends"] = std::move(endsJson);
    return line.dump();
  }
  std::string text = "summary: rounds " + std::to_string(rounds.size()) + " score mean " + Fixed1(s.mean) +
                     " median " + Fixed1(s.median) + " p90 " + std::to_string(s.p90) + " turns mean " +
                     Fixed1(t.mean) + " median " + Fixed1(t.median) + " p90 " + std::to_string(t.p90) + " ends";
  for (const auto& [name, count] : ends) text += " " + name + " " + std::to_string(count);
  return text;
}

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
  if (options.rounds < 1 || options.maxTurns < 1 || options.jobs < 1) {
    err << "slidestack sim: --rounds, --max-turns and --jobs must be at least 1\n";
    return Exit::Usage;
  }
  if (!IsLayoutVariant(options.variant)) {
    err << "slidestack sim: unknown layout variant \"" << options.variant << "\"\n";
    return Exit::Usage;
  }
  for (const std::string& assignment : options.constants) {
    std::string name, error;
    nlohmann::json value;
    if (!Models::ConstantSettings::ParseAssignment(assignment, name, value, error)) {
      err << "slidestack sim: --constant " << error << "\n";
      return Exit::Usage;
    }
  }
  // Ctrl-C or SIGTERM: the round in play is dropped, the finished ones are summed up. Lines
  // are only ever written here, never from a handler, so none is cut.
  StopSignals stopSignals;
  std::vector<SimRound> rounds;
  rounds.reserve(static_cast<std::size_t>(options.rounds));
  // Each line goes out as its round ends, so a long run shows its progress through a pipe.
  const auto print = [&](const SimRound& round) {
    rounds.push_back(round);
    out << SimRoundLine(round, options.json) << "\n";
    out.flush();
  };
  if (options.jobs > 1 && options.rounds > 1) {
    std::string error;
    if (!PlayRoundsInWorkers(options, options.jobs, print, error) && !StopSignals::Caught()) {
      out.flush();
      err << "slidestack sim: " << error << "\n";
      return Exit::Failed;
    }
  } else {
    for (int i = 1; i <= options.rounds && !StopSignals::Caught(); ++i) {
      SimRound round = PlaySimRound(options, i);
      if (round.end != Interrupted) print(round);
    }
  }
  out << SimSummaryLine(rounds, options.json) << "\n";
  out.flush();
  if (const int sig = StopSignals::Caught()) {
    err << "slidestack sim: stopped by " << StopSignals::Name(sig) << " after " << rounds.size() << " of "
        << options.rounds << " rounds\n";
    return Exit::Stopped(sig);
  }
  return Exit::Ok;
}

}  // namespace App
