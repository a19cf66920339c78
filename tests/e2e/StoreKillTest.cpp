// The game killed at random moments, again and again, on one store file: a child process plays
// greedy turns (and switches music and sound in the middle of some), the test kills it with
// SIGKILL after a random few milliseconds (mostly mid-turn, sometimes mid-commit), looks at the
// store the way the next start finds it, and starts the next child on it. After every kill:
// the store is whole, its board sound and paired with its score, the stored turn is the last
// turn the child reported or the one after it (with the reported board on top of the undo
// history), and the switches are as last set. A second run does the same on a small disk that
// is filled up and freed again at random.
//
// The default run is short; SLIDESTACK_KILLS=500 (and SLIDESTACK_KILL_SEED) make a long one.
#include <fcntl.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/HeadlessGame.h"
#include "app/SimBot.h"
#include "board/Constant.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameOverDialogA.h"
#include "e2e/GameFixture.h"
#include "e2e/StoreHarness.h"
#include "engine/store/SettingsStore.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"

namespace E2E {
namespace {

namespace fs = std::filesystem;
using namespace StoreHarness;
using Engine::SettingsStore;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// A board with its gold blocks made common: a gold block's countdown may end and be saved
// between two reports, which changes nothing else.
std::string WithoutGold(const std::string& json) {
  auto board = Models::BoardFromJson(json, nullptr);
  if (!board) return json;
  for (auto& b : *board) {
    constexpr auto special = static_cast<std::size_t>(Models::Blocks::Key::Special);
    if (b && (*b)[special] == Models::Blocks::SpecialGold) (*b)[special] = Models::Blocks::SpecialNone;
  }
  return Models::BoardToJson(*board);
}

// Copies the WAL into the store file and cuts it to nothing, keeping the WAL and its index
// in place; no child may have the store open. A WAL once checkpointed is written over from its
// start, so a long one left by a killed child is room for many more commits: a disk filled on
// top of it might never refuse a save.
std::string EmptyWal(const fs::path& store) {
  sqlite3* db = nullptr;
  std::string fault;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    fault = std::string("cannot open the store to empty its WAL: ") + sqlite3_errmsg(db);
  } else {
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    // A connection finds the WAL at its first read.
    if (sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
      fault = std::string("cannot empty the WAL: ") + sqlite3_errmsg(db);
    }
  }
  sqlite3_close(db);
  std::error_code ec;
  const fs::path wal = store.string() + "-wal";
  if (fault.empty() && fs::exists(wal) && fs::file_size(wal, ec) != 0) fault = "the WAL kept its length";
  return fault;
}

// One line, written whole with one write(2), so a kill never leaves half a line.
void Report(int fd, const std::string& line) {
  const std::string whole = line + "\n";
  if (write(fd, whole.data(), whole.size()) != static_cast<ssize_t>(whole.size())) _exit(40);
}

bool Saved() { return SettingsStore::Current().CurrentProblem() != SettingsStore::Problem::CannotSave; }

void ReportTurn(int fd) {
  std::ostringstream line;
  line << "S " << Models::Constant::GameStatusData->SlideNumber << " " << Models::Player::GetCurScore() << " "
       << (Saved() ? 1 : 0) << " " << Models::BoardToJson(Models::Blocks::GetBlocksData());
  Report(fd, line.str());
}

void ReportSwitches(int fd, char tag) {
  Report(fd, std::string(1, tag) + " " + (Manager::ManagerAudio::GetMusicEnabled() ? "on" : "off") + " " +
                 (Manager::ManagerAudio::GetSoundEnabled() ? "on" : "off") + " " + (Saved() ? "1" : "0"));
}

// The child: plays until it is killed, reporting each finished turn, each switch and each
// round end on fd.
[[noreturn]] void PlayUntilKilled(const fs::path& store, int fd, std::uint32_t seed) {
  App::HeadlessGameOptions options;
  options.store = store;
  options.seed = seed;
  App::HeadlessGame game(options);
  game.Load();
  Models::Constant::SecondChanceEnabled = false;  // rounds end in the game-over dialog
  if (!game.StepUntilInputOpen()) _exit(30);
  ReportTurn(fd);
  ReportSwitches(fd, 'M');
  App::SimBot bot(App::SimBotKind::Greedy, seed);
  std::mt19937 rng(seed);
  for (;;) {
    if (App::HeadlessGame::RoundOver()) {
      Report(fd, "O");
      Engine::GameObject* dialog = nullptr;
      for (int i = 0; i < 200 && !dialog; ++i) {
        game.RunFor(0.1);
        dialog = Manager::ManagerDialog::IsExistDialog(UI::GameOverDialog::DialogName);
      }
      if (!dialog) _exit(31);
      if (auto* d = dialog->GetComponent<UI::GameOverDialog>()) d->OnBtnClk("again");
      if (auto* a = dialog->GetComponent<UI::GameOverDialogA>()) a->OnBtnClk("again");
      if (!game.StepUntilInputOpen()) _exit(32);
      Report(fd, "N");
      ReportTurn(fd);
      continue;
    }
    const auto move = bot.Choose();
    const int scoreBefore = Models::Player::GetCurScore();
    if (!move || !game.Drag((*move)[2], (*move)[0])) _exit(33);
    // Now and then a switch in the middle of the turn, as the menu allows: at a random frame, or
    // just after the turn's clear scored (its score is then written, the turn not yet whole).
    const unsigned when = rng() % 3;
    const int switchAt = when == 0 ? static_cast<int>(rng() % 20) : -1;
    bool switched = false;
    for (int frame = 0; !App::HeadlessGame::InputOpen() && !App::HeadlessGame::RoundOver(); ++frame) {
      if (frame > 3600) _exit(34);
      const bool scored = Models::Player::GetCurScore() != scoreBefore;
      if (!switched && (frame == switchAt || (when == 1 && scored))) {
        switched = true;
        std::string music = Manager::ManagerAudio::GetMusicEnabled() ? "on" : "off";
        std::string sound = Manager::ManagerAudio::GetSoundEnabled() ? "on" : "off";
        const bool flipMusic = rng() % 2 == 0;
        std::string& flipped = flipMusic ? music : sound;
        flipped = flipped == "on" ? "off" : "on";
        Report(fd, "m " + music + " " + sound + " 0");  // what a kill inside the switch may leave
        if (flipMusic) {
          music == "on" ? Manager::ManagerAudio::SetMusicOn(false) : Manager::ManagerAudio::SetMusicOff();
        } else {
          sound == "on" ? Manager::ManagerAudio::SetSoundOn(false) : Manager::ManagerAudio::SetSoundOff();
        }
        ReportSwitches(fd, 'M');
      }
      game.Step();
    }
    if (!App::HeadlessGame::RoundOver()) ReportTurn(fd);
  }
}

struct Turn {
  int slide = -1;
  int score = -1;
  bool saved = false;
  std::string board;
};

// What the reports allow the store to hold, carried from one child to the next.
struct Expectation {
  std::vector<Turn> sinceSaved;  // the turns reported since (and with) the last one saved
  Turn last;                     // the last turn reported
  // The last turn of each round that ended since the last turn saved: while the disk is full
  // the file may still hold such a round's end, or the moment the next round began.
  std::vector<Turn> endsSinceSaved;
  int unsaved = 0;  // turns and switches reported while the store could not save
  std::vector<std::pair<std::string, std::string>> switches{{"on", "on"}};  // since the last saved

  void Read(const std::string& lines) {
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // the last line may be cut: it has no newline
      std::istringstream words(line);
      std::string tag;
      words >> tag;
      if (tag == "S") {
        Turn t;
        int saved = 0;
        words >> t.slide >> t.score >> saved >> t.board;
        t.saved = saved == 1;
        if (!t.saved) ++unsaved;
        if (t.saved) {
          sinceSaved.clear();
          endsSinceSaved.clear();
        }
        sinceSaved.push_back(t);
        last = t;
      } else if (tag == "O") {
        endsSinceSaved.push_back(last);
      } else if (tag == "m" || tag == "M") {
        std::string music, sound, saved;
        words >> music >> sound >> saved;
        if (saved == "1") switches.clear();
        if (tag == "M" && saved == "0") ++unsaved;
        switches.emplace_back(music, sound);
      }
    }
  }

  // Empty when the stored state is one the reports allow.
  std::string Check(const Stored& s) const {
    if (std::string fault = ConsistencyFault(s); !fault.empty()) return fault;
    const std::string stored = s.board ? WithoutGold(*s.board) : "";
    for (const Turn& t : sinceSaved) {
      if (s.slide == t.slide && s.score == t.score && stored == WithoutGold(t.board)) return {};
    }
    // The next turn's save point went through before the child could say so.
    const bool next = s.slide == last.slide + 1 && WithoutGold(s.historyTop) == WithoutGold(last.board);
    if (next && s.board) return {};
    // A round ended after its last reported turn (or with it: a settle pass without a drag may
    // overflow): its overflowed board, then no board, then a new round; the round that ended is
    // the current one, or an earlier one when no save has gone through since.
    for (const Turn& end : endsSinceSaved) {
      const bool endNext = s.slide == end.slide + 1 && WithoutGold(s.historyTop) == WithoutGold(end.board);
      const bool sameOrNext = s.slide == end.slide || s.slide == end.slide + 1;
      if (endNext || (sameOrNext && !s.board) || s.slide == 0) return {};
    }
    std::ostringstream why;
    why << "stored turn " << s.slide << " score " << s.score.value_or(-1) << " board " << s.board.value_or("none")
        << " is none of the reported turns (last " << last.slide << " score " << last.score << " board "
        << last.board << ")";
    return why.str();
  }

  std::string CheckSwitches(const Stored& s) const {
    for (const auto& [music, sound] : switches) {
      if (s.music == music && s.sound == sound) return {};
    }
    return "stored switches " + s.music + "/" + s.sound + " were never set together";
  }
};

// Whether a child's reports so far say its store could not save.
bool ReportsUnsaved(const fs::path& progress) {
  std::ifstream in(progress);
  Expectation reported;
  reported.Read(std::string(std::istreambuf_iterator<char>(in), {}));
  return reported.unsaved > 0;
}

// Waits until the child has written something that passes `until`, or has ended; false after
// `seconds` (a guard only: on a loaded machine a start can take long). `status` is set when it ended.
template <typename Until>
bool WaitForChild(pid_t pid, const Until& until, double seconds, std::optional<int>& status) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (until()) return true;
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) == pid) {
      status = s;
      return until();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return until();
}

class StoreKillTest : public GameFixture {
 protected:
  // Kills `kills` children on the store at dir; with fill, the disk is filled and freed at
  // random. Answers what went wrong, or nothing.
  std::string KillRepeatedly(const fs::path& dir, int kills, std::uint32_t seed, bool fill) {
    const fs::path store = dir / "settings.db";
    std::mt19937 rng(seed);
    Expectation expect;
    {
      // Warm the caches the children inherit (sprites, fonts, sounds): each starts in a blink.
      App::HeadlessGame warm;
      warm.Start();
    }
    fs::path filler;
    for (int k = 0; k < kills; ++k) {
      const fs::path progress = StoreDir() / ("progress-" + std::to_string(k));
      const int fd = ::open(progress.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
      if (fd < 0) return "cannot write " + progress.string();
      // Until a child has felt the full disk, the first one started on it plays until it has.
      bool untilUnsaved = false;
      if (fill && rng() % 3 == 0) {
        if (filler.empty()) {
          if (fs::exists(store)) {
            if (std::string fault = EmptyWal(store); !fault.empty()) return fault;
          }
          filler = FillDisk(dir);
          untilUnsaved = expect.unsaved == 0;
        } else {
          fs::remove(filler);
          filler.clear();
        }
      }
      const std::uint32_t childSeed = seed + static_cast<std::uint32_t>(k);
      if (!QuiesceForFork()) return "threads still run before the fork";
      const pid_t pid = fork();
      if (pid == 0) PlayUntilKilled(store, fd, childSeed);
      ::close(fd);
      // From its first report on (the start takes a while), a few milliseconds of play.
      std::optional<int> ended;
      WaitForChild(pid, [&] { return fs::file_size(progress) > 0; }, 60.0, ended);
      if (!ended && untilUnsaved && !WaitForChild(pid, [&] { return ReportsUnsaved(progress); }, 60.0, ended) &&
          !ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return "child " + std::to_string(k) + " played a minute on a full disk and never said it could not save";
      }
      if (fill && filler.empty() && rng() % 2 == 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 10000));
        filler = FillDisk(dir);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 100000));
      int status = ended.value_or(0);
      if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
      std::ifstream in(progress);
      const std::string lines((std::istreambuf_iterator<char>(in)), {});
      if (!WIFSIGNALED(status)) {
        return "child " + std::to_string(k) + " ended by itself (exit " + std::to_string(WEXITSTATUS(status)) +
               ")\n" + lines;
      }
      expect.Read(lines);
      const Stored s = Inspect(store);
      std::string fault = expect.Check(s);
      if (fault.empty()) fault = expect.CheckSwitches(s);
      if (!fault.empty()) return "after kill " + std::to_string(k) + " (seed " + std::to_string(seed) + "): " + fault;
    }
    if (!filler.empty()) fs::remove(filler);
    if (fill && expect.unsaved == 0) return "the disk never filled up while a child played";
    return {};
  }
};

TEST_F(StoreKillTest, KillsAtRandomMomentsAlwaysLeaveTheLastWholeTurn) {
  const int kills = EnvInt("SLIDESTACK_KILLS", 30);
  const auto seed = static_cast<std::uint32_t>(EnvInt("SLIDESTACK_KILL_SEED", 20261225));
  EXPECT_EQ(KillRepeatedly(StoreDir(), kills, seed, false), "");
}

TEST_F(StoreKillTest, KillsWhileTheDiskFillsAndFreesAlwaysLeaveTheLastWholeTurn) {
  const int kills = EnvInt("SLIDESTACK_KILLS", 30);
  const auto seed = static_cast<std::uint32_t>(EnvInt("SLIDESTACK_KILL_SEED", 20261225)) + 1000;
  const fs::path disk = StoreDir() / "disk";
  const fs::path verdict = StoreDir() / "verdict";
  // The small disk lives in a mount namespace of a child: the whole run happens there.
  const ChildEnd run = RunInChild([&]() -> int {
    std::string why;
    if (!MountSmallDisk(disk, 8u << 20, why)) {
      std::ofstream(verdict) << "skipped: " << why;
      return Skipped;
    }
    const std::string fault = KillRepeatedly(disk, kills, seed, true);
    std::ofstream(verdict) << fault;
    return fault.empty() ? 0 : 1;
  });
  std::ifstream in(verdict);
  const std::string said((std::istreambuf_iterator<char>(in)), {});
  if (run.code == Skipped) GTEST_SKIP() << "no small disk to fill on this machine (" << said << ")";
  EXPECT_EQ(run.code, 0) << said;
}

}  // namespace
}  // namespace E2E
