#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/sys/Clock.h"

namespace Engine {
namespace {

std::unique_ptr<SettingsStore> g_current;

// Why a file could not serve as a store: the file itself is bad (move it aside) or the
// place is unusable (no permission, no space: keep the file, run from memory).
enum class OpenFault { None, Damaged, Unusable };

bool IsDamageCode(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT || rc == SQLITE_ERROR;
}

OpenFault Exec(sqlite3* db, const char* sql, std::string& why) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc == SQLITE_OK) return OpenFault::None;
  why = err ? err : sqlite3_errstr(rc);
  sqlite3_free(err);
  return IsDamageCode(rc) ? OpenFault::Damaged : OpenFault::Unusable;
}

// Checks come first and only read, so a file that turns out not to be ours is moved aside
// exactly as it was found.
OpenFault Configure(sqlite3* db, std::string& why) {
  sqlite3_busy_timeout(db, 1000);
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return IsDamageCode(rc) ? OpenFault::Damaged : OpenFault::Unusable;
  }
  rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    if (auto* text = sqlite3_column_text(check, 0)) verdict = reinterpret_cast<const char*>(text);
  } else {
    verdict = sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  if (verdict != "ok") {
    why = verdict;
    return OpenFault::Damaged;
  }
  sqlite3_stmt* layout = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'", -1, &layout, nullptr);
  bool haveTable = rc == SQLITE_OK && sqlite3_step(layout) == SQLITE_ROW;
  sqlite3_finalize(layout);
  if (haveTable) {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT k, v FROM kv WHERE k = ?1", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
      why = "unexpected table layout";
      return OpenFault::Damaged;
    }
  }
  for (const char* sql : {"CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v) WITHOUT ROWID",
                          "PRAGMA journal_mode=WAL",
                          // WAL with NORMAL survives a killed process; only a power cut may lose the newest commit.
                          "PRAGMA synchronous=NORMAL"}) {
    if (auto fault = Exec(db, sql, why); fault != OpenFault::None) return fault;
  }
  return OpenFault::None;
}

void MoveAside(const std::filesystem::path& file, const std::string& why) {
  const std::string suffix = ".damaged-" + std::to_string(Sys::UnixTimeMs());
  std::error_code ec;
  std::filesystem::rename(file, file.string() + suffix, ec);
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code sideEc;
    std::filesystem::path extra = file.string() + side;
    if (std::filesystem::exists(extra, sideEc)) std::filesystem::rename(extra, file.string() + suffix + side, sideEc);
  }
  if (ec) {
    Log::Error("settings store {} is damaged ({}) and could not be moved aside: {}", file.string(), why, ec.message());
  } else {
    Log::Error("settings store {} is damaged ({}); moved to {}{} and started fresh", file.string(), why,
               file.string(), suffix);
  }
}

int ClampToInt(sqlite3_int64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Binds a key for one step; the statement is reset before the view can go away.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

struct StepGuard {
  sqlite3_stmt* stmt;
  ~StepGuard() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    OpenFault fault = OpenFault::None;
    if (rc != SQLITE_OK) {
      why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      fault = IsDamageCode(rc) ? OpenFault::Damaged : OpenFault::Unusable;
    } else {
      fault = Configure(db, why);
    }
    if (fault == OpenFault::None) {
      std::unique_ptr<SettingsStore> store(new SettingsStore(db, file));
      if (store->Prepare()) return store;
      why = "unexpected table layout";
      fault = OpenFault::Damaged;
      store.reset();
      db = nullptr;
    }
    if (db) sqlite3_close(db);
    if (fault == OpenFault::Unusable || attempt == 1) {
      Log::Error("settings store {} cannot be used ({}); keeping settings in memory for this run",
                 file.string(), why);
      return OpenInMemory();
    }
    MoveAside(file, why);
  }
  return OpenInMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string why;
  Configure(db, why);
  std::unique_ptr<SettingsStore> store(new SettingsStore(db, {}));
  store->Prepare();
  return store;
}

std::filesystem::path SettingsStore::DefaultPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::current_path();
  }
  return base / "slidestack" / "settings.db";
}

SettingsStore& SettingsStore::Current() {
  if (!g_current) {
    Log::Warn("settings store used before one was opened; using a store in memory");
    g_current = OpenInMemory();
  }
  return *g_current;
}

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) { g_current = std::move(store); }

SettingsStore& SettingsStore::OpenCurrent(const std::filesystem::path& file) {
  g_current = Open(file);
  return *g_current;
}

SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path path) : _db(db), _path(std::move(path)) {}

SettingsStore::~SettingsStore() {
  if (_inTransaction) Flush();
  Finalize();
  sqlite3_close(_db);
}

bool SettingsStore::Prepare() {
  struct Entry {
    sqlite3_stmt** stmt;
    const char* sql;
  } entries[] = {
      {&_get, "SELECT v FROM kv WHERE k = ?1"},
      {&_put, "INSERT OR REPLACE INTO kv(k, v) VALUES(?1, ?2)"},
      {&_del, "DELETE FROM kv WHERE k = ?1"},
      {&_has, "SELECT 1 FROM kv WHERE k = ?1"},
  };
  for (auto& e : entries) {
    if (sqlite3_prepare_v3(_db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr) != SQLITE_OK) {
      Finalize();
      return false;
    }
  }
  return true;
}

void SettingsStore::Finalize() {
  for (sqlite3_stmt** s : {&_get, &_put, &_del, &_has}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

bool SettingsStore::Exec(const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    Log::Error("settings store: {} failed: {}", sql, err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return false;
  }
  return true;
}

bool SettingsStore::BeginWrite() {
  if (_inTransaction) return true;
  // If the transaction cannot start the write still lands, committed on its own.
  _inTransaction = Exec("BEGIN IMMEDIATE");
  return _inTransaction;
}

bool SettingsStore::HasKey(std::string_view key) {
  StepGuard guard{_has};
  BindKey(_has, key);
  return sqlite3_step(_has) == SQLITE_ROW;
}

void SettingsStore::DeleteKey(std::string_view key) {
  BeginWrite();
  StepGuard guard{_del};
  BindKey(_del, key);
  if (sqlite3_step(_del) != SQLITE_DONE) Log::Error("settings store: delete of {} failed: {}", key, sqlite3_errmsg(_db));
}

void SettingsStore::DeleteAll() {
  BeginWrite();
  Exec("DELETE FROM kv");
}

void SettingsStore::SetInt(std::string_view key, int value) {
  BeginWrite();
  StepGuard guard{_put};
  BindKey(_put, key);
  sqlite3_bind_int64(_put, 2, value);
  if (sqlite3_step(_put) != SQLITE_DONE) Log::Error("settings store: write of {} failed: {}", key, sqlite3_errmsg(_db));
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  BeginWrite();
  StepGuard guard{_put};
  BindKey(_put, key);
  sqlite3_bind_double(_put, 2, static_cast<double>(value));
  if (sqlite3_step(_put) != SQLITE_DONE) Log::Error("settings store: write of {} failed: {}", key, sqlite3_errmsg(_db));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  BeginWrite();
  StepGuard guard{_put};
  BindKey(_put, key);
  sqlite3_bind_text(_put, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  if (sqlite3_step(_put) != SQLITE_DONE) Log::Error("settings store: write of {} failed: {}", key, sqlite3_errmsg(_db));
}

int SettingsStore::GetInt(std::string_view key, int fallback) {
  StepGuard guard{_get};
  BindKey(_get, key);
  if (sqlite3_step(_get) != SQLITE_ROW || sqlite3_column_type(_get, 0) != SQLITE_INTEGER) return fallback;
  return ClampToInt(sqlite3_column_int64(_get, 0));
}

float SettingsStore::GetFloat(std::string_view key, float fallback) {
  StepGuard guard{_get};
  BindKey(_get, key);
  if (sqlite3_step(_get) != SQLITE_ROW || sqlite3_column_type(_get, 0) != SQLITE_FLOAT) return fallback;
  return static_cast<float>(sqlite3_column_double(_get, 0));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) {
  StepGuard guard{_get};
  BindKey(_get, key);
  if (sqlite3_step(_get) != SQLITE_ROW || sqlite3_column_type(_get, 0) != SQLITE_TEXT) return std::string(fallback);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_get, 0));
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_get, 0)));
}

bool SettingsStore::Flush() {
  if (!_inTransaction) return true;
  if (!Exec("COMMIT")) return false;  // still open: the next flush tries again
  _inTransaction = false;
  return true;
}

}  // namespace Engine
