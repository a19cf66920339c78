#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/log/Log.h"

namespace fs = std::filesystem;
using Engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/slidestack-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    _file = _dir / "settings.db";
  }
  void TearDown() override { fs::remove_all(_dir); }

  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(_dir)) {
      if (e.path().filename().string().starts_with("settings.db.damaged-")) out.push_back(e.path());
    }
    return out;
  }

  fs::path _dir;
  fs::path _file;
};

TEST_F(SettingsStoreTest, ValuesOfEachKindSurviveReopening) {
  {
    auto store = SettingsStore::Open(_file);
    store->SetInt("i", -42);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "星 \"quoted\" \n line");
    store->SetString("empty", "");
    ASSERT_TRUE(store->Flush());
  }
  auto store = SettingsStore::Open(_file);
  EXPECT_EQ(store->GetInt("i"), -42);
  EXPECT_EQ(store->GetFloat("f"), 0.1f);
  EXPECT_EQ(store->GetString("s"), "星 \"quoted\" \n line");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "x"), "");
  // A key of another kind answers the fallback, as does a missing key.
  EXPECT_EQ(store->GetInt("s", 7), 7);
  EXPECT_EQ(store->GetString("i", "none"), "none");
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
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Gold"));
  EXPECT_FALSE(store->HasKey("gold"));
  store->SetInt("gold", 4);  // usable after a delete-all
  EXPECT_EQ(store->GetInt("gold"), 4);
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
  EXPECT_EQ(store->GetInt("SCORE_CUR"), 100);
  EXPECT_EQ(store->GetString("BLOCKS_DATA"), "committed");
  EXPECT_FALSE(store->HasKey("NEW_KEY"));
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(capture.Count("damaged"), 0);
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

TEST_F(SettingsStoreTest, UnusablePlaceFallsBackToMemory) {
  fs::create_directory(_file);  // a directory where the file should be
  Engine::Log::Capture capture;
  auto store = SettingsStore::Open(_file);
  EXPECT_EQ(capture.Count("cannot be used"), 1);
  EXPECT_TRUE(store->Path().empty());
  store->SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k"), 1);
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
