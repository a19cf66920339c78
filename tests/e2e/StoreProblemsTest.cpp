// The store when things go wrong around it: the disk fills up in the middle of play, the save
// file may only be read, values of the wrong kind sit in it. The player's round and best score
// survive each, the player is told once, and nothing of two turns is ever mixed on disk.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "app/HeadlessGame.h"
#include "app/SimBot.h"
#include "data/ManagerLocalData.h"
#include "e2e/GameFixture.h"
#include "e2e/StoreHarness.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "platform/desktop/DesktopOverlay.h"
#include "util/Texts.h"

namespace E2E {
namespace {

namespace fs = std::filesystem;
using Manager::ManagerLocalData;
using namespace StoreHarness;

const BlockRecords SavedBoard = {{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 5, 8, 0, 0, 0}, {1, 3, 12, 0, 0, 0}};

class StoreProblemsTest : public GameFixture {
 protected:
  fs::path StoreFile() const { return StoreDir() / "settings.db"; }

  // On one line (the notes are lines).
  static std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
  static std::string ToastShown() {
    MyApp::Desktop::DesktopOverlay* overlay = MyApp::Desktop::DesktopOverlay::Get();
    return overlay && overlay->IsToastShown() ? OneLine(overlay->ToastText()) : std::string();
  }

  // A child's findings, one per line, for the parent to report.
  static void Note(const fs::path& file, const std::string& line) { std::ofstream(file, std::ios::app) << line << "\n"; }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// The disk fills up mid-play: saves fail while it is full (one log line, one message to the
// player), the game plays on from memory, the file keeps the last turn it could save, whole.
// When space returns the next save point writes everything, and a kill in the middle of the
// turn after that leaves exactly the turn before it.
TEST_F(StoreProblemsTest, AFullDiskKeepsTheLastWholeTurnAndSavesEverythingWhenSpaceReturns) {
  const fs::path disk = StoreDir() / "disk";
  const fs::path store = disk / "settings.db";
  const fs::path report = StoreDir() / "report";
  const ChildEnd harness = RunInChild([&]() -> int {
    std::string why;
    if (!MountSmallDisk(disk, 8u << 20, why)) {
      Note(report, "skipped: " + why);
      return Skipped;
    }
    const ChildEnd game = RunInChild([&]() -> int {
      App::HeadlessGameOptions options;
      options.store = store;
      options.seed = 20261225;
      options.language = Other::Texts::Current();  // the words this test compares with
      App::HeadlessGame game(options);
      if (!game.Start()) return 10;
      Engine::Log::Capture log;
      App::SimBot bot(App::SimBotKind::Greedy, 7);
      auto play = [&] {
        const auto move = bot.Choose();
        return move && game.PlayMove((*move)[2], (*move)[0]);
      };
      for (int i = 0; i < 3; ++i) {
        if (!play()) return 11;
      }
      const fs::path filler = FillDisk(disk);
      int turns = 0;
      auto failing = [] {
        return Engine::SettingsStore::Current().CurrentProblem() == Engine::SettingsStore::Problem::CannotSave;
      };
      while (!failing() && turns++ < 20) {
        if (!play()) return 12;
      }
      if (!failing()) return 13;  // the disk never said no
      game.Step();
      Note(report, "told while full: " + ToastShown());
      if (!play() || !play()) return 14;  // play goes on
      fs::remove(filler);
      if (!play()) return 15;
      game.Step();
      Note(report, "told when saved again: " + ToastShown());
      // Turns until one scores in the middle: stop there, killed with the clear's score in.
      for (int i = 0; i < 40; ++i) {
        const auto move = bot.Choose();
        if (!move) return 16;
        const int before = Models::Player::GetCurScore();
        Note(report, "expected " + std::to_string(Models::Constant::GameStatusData->SlideNumber) + " " +
                         std::to_string(before) + " " + Models::BoardToJson(Models::Blocks::GetBlocksData()));
        if (!game.Drag((*move)[2], (*move)[0])) return 17;
        for (int f = 0; f < 600 && !App::HeadlessGame::InputOpen(); ++f) {
          game.Step();
          if (Models::Player::GetCurScore() != before && !App::HeadlessGame::InputOpen()) {
            Note(report, "cannot-save lines " + std::to_string(log.Count("cannot save")));
            Note(report, "saving-again lines " + std::to_string(log.Count("saving again")));
            raise(SIGKILL);
          }
        }
      }
      return 18;
    });
    if (!game.killed) {
      Note(report, "the game was not killed mid-turn (exit " + std::to_string(game.code) + ")");
      return 1;
    }
    const Stored s = Inspect(store);
    if (const std::string fault = ConsistencyFault(s); !fault.empty()) {
      Note(report, "after the kill: " + fault);
      return 2;
    }
    Note(report, "stored " + std::to_string(s.slide) + " " + std::to_string(s.score.value_or(-1)) + " " +
                     s.board.value_or(""));
    return 0;
  });
  const std::string notes = Read(report);
  if (harness.code == Skipped) GTEST_SKIP() << notes;
  ASSERT_EQ(harness.code, 0) << notes;

  auto lineAfter = [&notes](const std::string& head) {
    const auto at = notes.rfind(head);
    if (at == std::string::npos) return std::string();
    const auto end = notes.find('\n', at);
    return notes.substr(at + head.size(), end - at - head.size());
  };
  EXPECT_EQ(lineAfter("stored "), lineAfter("expected ")) << notes;
  EXPECT_EQ(lineAfter("cannot-save lines "), "1") << notes;
  EXPECT_EQ(lineAfter("saving-again lines "), "1") << notes;
  EXPECT_EQ(lineAfter("told while full: "), OneLine(Other::Texts::Get("save.failing"))) << notes;
  EXPECT_EQ(lineAfter("told when saved again: "), OneLine(Other::Texts::Get("save.again"))) << notes;
}

// A save file that may only be read (a read-only folder or file, an old backup): the saved round
// is there as the player left it, play goes on, and the player is told once that this session
// will not be kept. The file is left exactly as it was.
TEST_F(StoreProblemsTest, AReadOnlyStoreShowsTheSavedRoundAndPlayGoesOn) {
  SaveBoard(SavedBoard, 40, 90);
  Restart();  // a whole run on the file, so it is as the game leaves it
  const std::string saved = Picture();
  Close();
  std::ifstream in(StoreFile(), std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  chmod(StoreFile().c_str(), 0444);
  chmod(StoreDir().c_str(), 0555);
  const fs::path report = "/tmp/slidestack-readonly-report-" + std::to_string(getpid());

  const ChildEnd child = RunInChild([&]() -> int {
    if (!DropPrivileges()) return Skipped;
    Engine::Log::Capture log;
    App::HeadlessGameOptions options;
    options.store = StoreFile();
    options.language = Other::Texts::Current();  // the words this test compares with
    App::HeadlessGame game(options);
    if (!game.Start()) return 10;
    Note(report, "board " + Picture());
    Note(report, "score " + std::to_string(Models::Player::GetCurScore()) + " best " +
                     std::to_string(Models::Player::GetBestScore()));
    game.Step();
    Note(report, "told " + ToastShown());
    App::SimBot bot(App::SimBotKind::Greedy, 3);
    for (int i = 0; i < 3; ++i) {
      const auto move = bot.Choose();
      if (!move || !game.PlayMove((*move)[2], (*move)[0])) return 11;
    }
    Note(report, "played " + std::to_string(Models::Constant::GameStatusData->SlideNumber));
    Note(report, "read-only lines " + std::to_string(log.Count("cannot be written")));
    return 0;
  });
  chmod(StoreDir().c_str(), 0755);
  const std::string notes = Read(report);
  fs::remove(report);
  if (child.code == Skipped) GTEST_SKIP() << "cannot give up root's right to write past file modes";
  ASSERT_EQ(child.code, 0) << notes;
  EXPECT_NE(notes.find("board " + saved + "\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("score 40 best 90\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("told " + OneLine(Other::Texts::Get("save.readOnly")) + "\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("played 3\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("read-only lines 1\n"), std::string::npos) << notes;
  std::ifstream again(StoreFile(), std::ios::binary);
  EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(again)), {}) == before) << "the read-only file changed";
}

// Values of the wrong kind (another build's, a tool's, a damaged copy's): one line each, the
// board that cannot be read kept aside under its _REJECTED name, a number that can be read as
// one read so (never a silent zero).
TEST_F(StoreProblemsTest, WrongKindsAtStartUpAreReadOrKeptAsideWithOneLineEach) {
  auto writeRaw = [this](const char* key, auto bind) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v) WITHOUT ROWID", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2)", -1, &put, nullptr), SQLITE_OK);
    sqlite3_bind_text(put, 1, key, -1, SQLITE_TRANSIENT);
    bind(put);
    EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
    sqlite3_finalize(put);
    sqlite3_close(db);
  };
  const std::string board = Models::BoardToJson(BoardOf(SavedBoard));
  writeRaw("BLOCKS_DATA", [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 2, board.c_str(), -1, SQLITE_TRANSIENT); });
  writeRaw("SCORE_CUR", [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 120.0); });
  writeRaw("BLOCKS_DATA_SCORE", [](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, 120); });
  writeRaw("SCORE_BEST", [](sqlite3_stmt* s) { sqlite3_bind_text(s, 2, "500", -1, SQLITE_TRANSIENT); });
  {
    Engine::Log::Capture log;
    Start();
    EXPECT_GE(Score(), 120);  // the round was restored (its settle pass may clear a row): a new one starts at 0
    EXPECT_EQ(Best(), 500);
    EXPECT_EQ(log.Count("\"SCORE_CUR\" holds a float"), 1);
    EXPECT_EQ(log.Count("\"SCORE_BEST\" holds text"), 1);
  }
  TearDown();
  SetUp();

  const std::string garbage = "\x01\x02 not a board";
  writeRaw("BLOCKS_DATA", [&](sqlite3_stmt* s) {
    sqlite3_bind_blob(s, 2, garbage.data(), static_cast<int>(garbage.size()), SQLITE_TRANSIENT);
  });
  Engine::Log::Capture log;
  Start();
  EXPECT_EQ(log.Count("\"BLOCKS_DATA\" holds a blob"), 1);
  EXPECT_EQ(log.Count("BLOCKS_DATA: stored board rejected"), 1);
  EXPECT_EQ(ManagerLocalData::GetStringData("BLOCKS_DATA_REJECTED"), garbage);
  EXPECT_EQ(Status().SlideNumber, 0);  // a new round
  EXPECT_TRUE(ManagerLocalData::HaveData("BLOCKS_DATA"));
}

}  // namespace
}  // namespace E2E
