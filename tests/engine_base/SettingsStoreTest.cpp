#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <variant>

#include "engine/log/Log.h"

namespace fs = std::filesystem;
using Engine::SettingsStore;
using Problem = SettingsStore::Problem;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/slidestack-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    _file = _dir / "settings.db";
  }
  void TearDown() override {
    SettingsStore::SetProblemListener(nullptr);
    SettingsStore::SetCurrent(nullptr);
    chmod(_dir.c_str(), 0700);
    fs::remove_all(_dir);
  }

  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(_dir)) {
      if (e.path().filename().string().starts_with("settings.db.damaged-")) out.push_back(e.path());
    }
    return out;
  }

  // Writes one row straight into the file, of whatever SQLite type v has.
  using Raw = std::variant<std::int64_t, double, std::string, std::vector<char>, std::nullptr_t>;
  void WriteRaw(const std::string& key, const Raw& v) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v) WITHOUT ROWID", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2)", -1, &put, nullptr), SQLITE_OK);
    sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (auto* i = std::get_if<std::int64_t>(&v)) sqlite3_bind_int64(put, 2, *i);
    if (auto* f = std::get_if<double>(&v)) sqlite3_bind_double(put, 2, *f);
    if (auto* s = std::get_if<std::string>(&v)) sqlite3_bind_text(put, 2, s->c_str(), -1, SQLITE_TRANSIENT);
    if (auto* b = std::get_if<std::vector<char>>(&v)) {
      sqlite3_bind_blob(put, 2, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
    }
    EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
    sqlite3_finalize(put);
    sqlite3_close(db);
  }

  std::uintmax_t WalSize() const {
    std::error_code ec;
    const auto size = fs::file_size(_file.string() + "-wal", ec);
    return ec ? 0 : size;
  }

  // Runs body in a child process that cannot override file permissions (root drops to nobody),
  // and answers its exit code; 77 when no such process can be made.
  int RunUnprivileged(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
      _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fs::path _dir;
  fs::path _file;
};

TEST_F(SettingsStoreTest, ValuesOfEachKindSurviveReopening) {
  {
    auto store = SettingsStore::Open(_file);
    EXPECT_EQ(store->CurrentProblem(), Problem::None);
    store->SetInt("i", -42);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "星 \"quoted\" \n line");
    store->SetString("empty", "");
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingWrites());
  }
  auto store = SettingsStore::Open(_file);
  EXPECT_EQ(store->GetInt("i"), -42);
  EXPECT_EQ(store->GetFloat("f"), 0.1f);
  EXPECT_EQ(store->GetString("s"), "星 \"quoted\" \n line");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "x"), "");
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_FALSE(store->HasKey("missing"));
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitiveAndDeletesAreKeyed) {
  auto store = SettingsStore::Open(_file);
  store->SetInt("Gold", 1);
  store->SetInt("GOLD", 2);
  store->SetInt("gold", 3);
  EXPECT_EQ(store->GetInt("Gold"), 1);
  EXPECT_EQ(store->GetInt("GOLD"), 2);
  store->DeleteKey("GOLD");
  EXPECT_FALSE(store->HasKey("GOLD"));
  EXPECT_TRUE(store->HasKey("Gold"));
  EXPECT_TRUE(store->HasKey("gold"));
  ASSERT_TRUE(store->Flush());
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Gold"));
  EXPECT_FALSE(store->HasKey("gold"));
  store->SetInt("gold", 4);  // usable after a delete-all
  EXPECT_EQ(store->GetInt("gold"), 4);
  ASSERT_TRUE(store->Flush());
  auto disk = SettingsStore::OpenToRead(_file);
  EXPECT_FALSE(disk->HasKey("Gold"));
  EXPECT_EQ(disk->GetInt("gold"), 4);
}

// A value of another kind than the reader wants (written by an older build, another tool or a
// damaged copy): converted where that means something, else the fallback, one line per key.
TEST_F(SettingsStoreTest, WrongKindsAreConvertedOrRefusedWithOneLineEach) {
  WriteRaw("floatScore", 12.6);
  WriteRaw("textScore", std::string("42"));
  WriteRaw("wordScore", std::string("many"));
  WriteRaw("intVolume", std::int64_t{1});
  WriteRaw("blobBoard", std::vector<char>{'[', '1', ']'});
  WriteRaw("intText", std::int64_t{5});
  WriteRaw("nothing", nullptr);
  Engine::Log::Capture capture;
  auto store = SettingsStore::Open(_file);
  struct Case {
    const char* key;
    std::function<bool(SettingsStore&)> readsRight;
  } cases[] = {
      {"floatScore", [](SettingsStore& s) { return s.GetInt("floatScore", -1) == 13; }},
      {"textScore", [](SettingsStore& s) { return s.GetInt("textScore", -1) == 42; }},
      {"wordScore", [](SettingsStore& s) { return s.GetInt("wordScore", -1) == -1; }},
      {"intVolume", [](SettingsStore& s) { return s.GetFloat("intVolume", -1.0f) == 1.0f; }},
      {"blobBoard", [](SettingsStore& s) { return s.GetString("blobBoard", "none") == "[1]"; }},
      {"intText", [](SettingsStore& s) { return s.GetString("intText", "none") == "5"; }},
      {"nothing", [](SettingsStore& s) { return s.GetInt("nothing", -1) == -1 && s.GetString("nothing") == ""; }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.readsRight(*store)) << c.key;
    EXPECT_TRUE(c.readsRight(*store)) << c.key;  // read twice, told once
    EXPECT_EQ(capture.Count(std::string("\"") + c.key + "\" holds"), 1) << c.key;
    EXPECT_TRUE(store->HasKey(c.key)) << c.key;
  }
  // The right kind says nothing.
  store->SetInt("floatScore", 7);
  capture.Clear();
  EXPECT_EQ(store->GetInt("floatScore"), 7);
  EXPECT_EQ(capture.Lines().size(), 0u);
}

// The child commits one state, writes more without flushing and is killed: the reopened
// store holds exactly the committed state.
TEST_F(SettingsStoreTest, KillBetweenFlushesKeepsTheLastCommitWhole) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SettingsStore::Open(_file);
    store->SetInt("SCORE_CUR", 100);
    store->SetString("BLOCKS_DATA", "committed");
    store->Flush();
    store->SetInt("SCORE_CUR", 200);
    store->SetString("BLOCKS_DATA", "pending");
    store->SetInt("NEW_KEY", 1);
    store->DeleteKey("BLOCKS_DATA");
    std::ofstream(_dir / "ready") << "1";
    for (;;) pause();
  }
  for (int i = 0; i < 500 && !fs::exists(_dir / "ready"); ++i) usleep(10000);
  const bool ready = fs::exists(_dir / "ready");
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(ready);
  ASSERT_TRUE(WIFSIGNALED(status));

  Engine::Log::Capture capture;
  auto store = SettingsStore::Open(_file);
  EXPECT_EQ(store->CurrentProblem(), Problem::None);  // the dead child's lock went with it
  EXPECT_EQ(store->GetInt("SCORE_CUR"), 100);
  EXPECT_EQ(store->GetString("BLOCKS_DATA"), "committed");
  EXPECT_FALSE(store->HasKey("NEW_KEY"));
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(capture.Count("damaged"), 0);
}

// What a turn writes becomes durable together: flushes during the hold commit what came
// before it and what was written apart, never part of the turn; a close during the hold
// keeps the turn out.
TEST_F(SettingsStoreTest, AHoldCommitsItsGroupTogetherAndNothingSlipsPast) {
  auto store = SettingsStore::Open(_file);
  store->SetInt("SCORE_CUR", 10);
  store->SetString("BLOCKS_DATA", "board 1");
  ASSERT_TRUE(store->Flush());

  store->SetString("AF", "before the turn");
  store->BeginHold();
  store->SetInt("SCORE_CUR", 20);
  store->DeleteKey("BLOCKS_DATA");
  store->SetString("MUSIC_ON_OFF", "on");  // held like the rest, then overtaken by a setting
  store->SetString("MUSIC_ON_OFF", "off", SettingsStore::Group::Apart);
  store->SetString("SOUND_ON_OFF", "off", SettingsStore::Group::Apart);
  EXPECT_EQ(store->GetInt("SCORE_CUR"), 20);  // reads see every write at once
  EXPECT_FALSE(store->HasKey("BLOCKS_DATA"));
  ASSERT_TRUE(store->Flush());
  EXPECT_TRUE(store->HasPendingWrites());
  {
    auto disk = SettingsStore::OpenToRead(_file);
    EXPECT_EQ(disk->GetInt("SCORE_CUR"), 10);
    EXPECT_EQ(disk->GetString("BLOCKS_DATA"), "board 1");
    EXPECT_EQ(disk->GetString("AF"), "before the turn");
    EXPECT_EQ(disk->GetString("MUSIC_ON_OFF"), "off");
    EXPECT_EQ(disk->GetString("SOUND_ON_OFF"), "off");
  }
  store->EndHold();
  EXPECT_FALSE(store->IsHeld());
  ASSERT_TRUE(store->Flush());
  {
    auto disk = SettingsStore::OpenToRead(_file);
    EXPECT_EQ(disk->GetInt("SCORE_CUR"), 20);
    EXPECT_FALSE(disk->HasKey("BLOCKS_DATA"));
    EXPECT_EQ(disk->GetString("MUSIC_ON_OFF"), "off");
  }

  store->BeginHold();
  store->SetInt("SCORE_CUR", 30);
  Engine::Log::Capture capture;
  store.reset();
  EXPECT_EQ(capture.Count("closed during a hold"), 1);
  EXPECT_EQ(SettingsStore::Open(_file)->GetInt("SCORE_CUR"), 20);
}

// Only what changed reaches the file, so a flush that changes nothing writes nothing.
TEST_F(SettingsStoreTest, UnchangedValuesAreNotWrittenAgain) {
  auto store = SettingsStore::Open(_file);
  const std::string history(20000, 'h');
  store->SetString("LAST_BLOCKS_DATAS", history);
  store->SetInt("SCORE_CUR", 1);
  ASSERT_TRUE(store->Flush());
  const auto afterFirst = WalSize();
  store->SetString("LAST_BLOCKS_DATAS", history);
  store->SetInt("SCORE_CUR", 1);
  store->SetString("GONE", "x");
  store->DeleteKey("GONE");
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(WalSize(), afterFirst);
  store->SetInt("SCORE_CUR", 2);
  ASSERT_TRUE(store->Flush());
  EXPECT_LT(WalSize() - afterFirst, 8u * 1024) << "a small change rewrote the large value";
}

// A commit that cannot be written (here the file may not grow: a disk full for this process)
// leaves memory the truth and the file at its last whole state; the next flush after the
// disk frees writes everything. One log line and one word to the listener per episode.
TEST_F(SettingsStoreTest, AFailedCommitKeepsMemoryTheTruthAndRetriesEverything) {
  std::vector<Problem> told;
  SettingsStore::SetProblemListener([&](Problem p) { told.push_back(p); });
  SettingsStore& store = SettingsStore::OpenCurrent(_file);
  store.SetInt("SCORE_CUR", 10);
  store.SetString("BLOCKS_DATA", "board 1");
  ASSERT_TRUE(store.Flush());

  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto previousSignal = signal(SIGXFSZ, SIG_IGN);
  struct rlimit full = old;
  full.rlim_cur = static_cast<rlim_t>(WalSize());
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);

  Engine::Log::Capture capture;
  store.SetInt("SCORE_CUR", 20);
  store.SetString("BLOCKS_DATA", std::string(5000, 'b'));
  const bool firstFlush = store.Flush();
  store.SetInt("SCORE_CUR", 30);
  store.DeleteKey("OLD");
  const bool secondFlush = store.Flush();
  const auto diskWhileFull = SettingsStore::OpenToRead(_file);

  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousSignal);

  EXPECT_FALSE(firstFlush);
  EXPECT_FALSE(secondFlush);
  EXPECT_EQ(store.CurrentProblem(), Problem::CannotSave);
  EXPECT_EQ(store.GetInt("SCORE_CUR"), 30);
  EXPECT_EQ(diskWhileFull->GetInt("SCORE_CUR"), 10);
  EXPECT_EQ(diskWhileFull->GetString("BLOCKS_DATA"), "board 1");
  EXPECT_EQ(capture.Count("cannot save"), 1);

  store.SetInt("SCORE_CUR", 40);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.CurrentProblem(), Problem::None);
  EXPECT_EQ(capture.Count("cannot save"), 1);
  EXPECT_EQ(told, (std::vector<Problem>{Problem::CannotSave, Problem::None}));
  auto disk = SettingsStore::OpenToRead(_file);
  EXPECT_EQ(disk->GetInt("SCORE_CUR"), 40);
  EXPECT_EQ(disk->GetString("BLOCKS_DATA"), std::string(5000, 'b'));
}

// One game per store: a second opener (another process) reads the saved state and writes
// nothing, until the first one dies, however it dies.
TEST_F(SettingsStoreTest, ASecondOpenerReadsButNeverWritesUntilTheFirstDies) {
  {
    auto store = SettingsStore::Open(_file);
    store->SetInt("SCORE_CUR", 10);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SettingsStore::Open(_file);
    store->SetInt("SCORE_CUR", 11);
    store->Flush();
    std::ofstream(_dir / "ready") << "1";
    for (;;) pause();
  }
  for (int i = 0; i < 500 && !fs::exists(_dir / "ready"); ++i) usleep(10000);
  {
    Engine::Log::Capture capture;
    auto second = SettingsStore::Open(_file);
    EXPECT_EQ(second->CurrentProblem(), Problem::InUse);
    EXPECT_EQ(capture.Count("in use by another copy"), 1);
    EXPECT_EQ(second->GetInt("SCORE_CUR"), 11);
    second->SetInt("SCORE_CUR", 99);
    EXPECT_EQ(second->GetInt("SCORE_CUR"), 99);  // it plays on in memory
    EXPECT_FALSE(second->Flush());
  }
  EXPECT_EQ(SettingsStore::OpenToRead(_file)->GetInt("SCORE_CUR"), 11);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  auto next = SettingsStore::Open(_file);
  EXPECT_EQ(next->CurrentProblem(), Problem::None);
  EXPECT_EQ(next->GetInt("SCORE_CUR"), 11);
}

// A store that may only be read (the file, its folder or both): the saved values are read,
// the game's writes stay in memory, the file is left exactly as it was.
TEST_F(SettingsStoreTest, AReadOnlyStoreIsReadAndNeverWritten) {
  const struct {
    const char* name;
    mode_t file, dir;
  } cases[] = {{"file", 0444, 0777}, {"folder", 0666, 0555}, {"both", 0444, 0555}};
  for (const auto& c : cases) {
    chmod(_dir.c_str(), 0755);
    for (const auto& e : fs::directory_iterator(_dir)) fs::remove(e.path());
    {
      auto store = SettingsStore::Open(_file);
      store->SetInt("SCORE_CUR", 10);
      store->SetString("BLOCKS_DATA", "saved board");
    }
    std::ifstream in(_file, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    chmod(_file.c_str(), c.file);
    chmod(_dir.c_str(), c.dir);
    const int code = RunUnprivileged([&] {
      Engine::Log::Capture capture;
      auto store = SettingsStore::Open(_file);
      if (store->CurrentProblem() != Problem::ReadOnly) return 1;
      if (capture.Count("cannot be written") != 1) return 2;
      if (store->GetInt("SCORE_CUR") != 10 || store->GetString("BLOCKS_DATA") != "saved board") return 3;
      store->SetInt("SCORE_CUR", 20);
      if (store->Flush() || store->GetInt("SCORE_CUR") != 20) return 4;
      return 0;
    });
    if (code == 77) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(code, 0) << c.name;
    chmod(_dir.c_str(), 0755);
    std::ifstream again(_file, std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(again)), {}) == before) << c.name;
  }
}

// A long run of commits never grows the WAL without end: the worker checkpoints in the gaps
// between commits (a player's turns are far apart), and commits without gaps (a headless run)
// checkpoint themselves now and then.
TEST_F(SettingsStoreTest, CheckpointsKeepTheWalBounded) {
  auto store = SettingsStore::Open(_file);
  auto commits = [&](int count, int gapMicros) {
    std::uintmax_t largest = 0;
    for (int i = 0; i < count; ++i) {
      store->SetString("LAST_BLOCKS_DATAS", std::string(20000, static_cast<char>('a' + i % 26)));
      store->SetInt("SCORE_CUR", i);
      EXPECT_TRUE(store->Flush());
      largest = std::max(largest, WalSize());
      if (gapMicros > 0) usleep(static_cast<useconds_t>(gapMicros));
    }
    return largest;
  };
  EXPECT_LT(commits(150, 5000), 2u << 20);
  EXPECT_LT(commits(1500, 0), 12u << 20);  // unbounded it would pass 30 MiB
  store.reset();
  EXPECT_EQ(WalSize(), 0u);  // closing checkpoints the rest
  EXPECT_EQ(SettingsStore::Open(_file)->GetInt("SCORE_CUR"), 1499);
}

// Files that are not a store: garbage, a store cut short, another program's table.
TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  std::string realStore;
  {
    auto store = SettingsStore::Open(_file);
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    store->Flush();
    store.reset();
    std::ifstream in(_file, std::ios::binary);
    realStore.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(_file);
  }
  ASSERT_GT(realStore.size(), 8192u);
  std::string otherTable;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::ifstream in(_file, std::ios::binary);
    otherTable.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(_file);
  }
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", std::string(4096, 'x')},
      {"cut short", realStore.substr(0, realStore.size() / 2)},
      {"another program's table", otherTable},
  };
  for (const auto& [name, content] : cases) {
    for (const auto& p : MovedAside()) fs::remove(p);
    std::ofstream(_file, std::ios::binary | std::ios::trunc) << content;
    Engine::Log::Capture capture;
    auto store = SettingsStore::Open(_file);
    EXPECT_EQ(capture.Count("damaged"), 1) << name;
    EXPECT_EQ(store->CurrentProblem(), Problem::None) << name;
    EXPECT_EQ(store->Path(), _file) << name;
    EXPECT_FALSE(store->HasKey("key1")) << name;
    store->SetInt("k", 5);
    ASSERT_TRUE(store->Flush()) << name;

    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u) << name;
    std::ifstream in(aside[0], std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(kept == content) << name;  // moved as it was, not deleted or rewritten

    store.reset();
    EXPECT_EQ(SettingsStore::Open(_file)->GetInt("k"), 5) << name;
    fs::remove(_file);
  }
}

TEST_F(SettingsStoreTest, AnEmptyFileIsANewStoreNotDamage) {
  std::ofstream(_file, std::ios::binary) << "";
  Engine::Log::Capture capture;
  auto store = SettingsStore::Open(_file);
  EXPECT_EQ(capture.Count("damaged"), 0);
  store->SetInt("k", 1);
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SettingsStoreTest, AnUnusablePlaceKeepsTheRunInMemoryAndSaysSo) {
  fs::create_directory(_file);  // a directory where the file should be
  Engine::Log::Capture capture;
  auto store = SettingsStore::Open(_file);
  EXPECT_NE(store->CurrentProblem(), Problem::None);
  EXPECT_EQ(capture.Count(_file.string()), 1);
  store->SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k"), 1);
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(SettingsStore::DefaultPath(), fs::path("/data/home/slidestack/settings.db"));
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(SettingsStore::DefaultPath().parent_path().filename(), "slidestack");
  EXPECT_NE(SettingsStore::DefaultPath(), fs::path("relative/slidestack/settings.db"));
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
