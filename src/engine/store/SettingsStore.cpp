#include "engine/store/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/log/Log.h"
#include "engine/sys/Clock.h"

namespace Engine {
namespace {

std::unique_ptr<SettingsStore> g_current;
SettingsStore::ProblemListener g_listener;

// New stores use small pages: a turn rewrites a few values of one to two kilobytes, and every
// page it touches is written whole to the WAL.
constexpr int NewStorePageSize = 1024;
// WAL frames after which the worker checkpoints (SQLite's own default threshold).
constexpr int CheckpointFrames = 1000;
// A WAL this long means commits come faster than the worker can checkpoint between them (a
// headless run on a virtual clock, never a player's pace): the committing thread checkpoints
// itself, so the WAL stays bounded.
constexpr int CheckpointFramesAtOnce = 4 * CheckpointFrames;
// A value larger than this is not loaded (nothing the game writes comes near it).
constexpr int MaxValueBytes = 8 << 20;
constexpr std::int64_t MaxLoadedBytes = std::int64_t{64} << 20;

// Why a file could not serve as a store: the file itself is bad (move it aside), it may only be
// read, or the place is unusable otherwise (no space, an I/O error).
enum class OpenFault { None, Damaged, ReadOnly, Unusable };

OpenFault FaultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK: return OpenFault::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: return OpenFault::Damaged;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return OpenFault::ReadOnly;
    default: return OpenFault::Unusable;
  }
}

OpenFault Exec(sqlite3* db, const char* sql, std::string& why) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc == SQLITE_OK) return OpenFault::None;
  why = err ? err : sqlite3_errstr(rc);
  sqlite3_free(err);
  return FaultOf(sqlite3_extended_errcode(db));
}

// Checks come first and only read, so a file that turns out not to be ours is moved aside
// exactly as it was found.
OpenFault Check(sqlite3* db, std::string& why) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return FaultOf(sqlite3_extended_errcode(db));
  }
  rc = sqlite3_step(check);
  std::string verdict;
  OpenFault fault = OpenFault::Damaged;
  if (rc == SQLITE_ROW) {
    if (auto* text = sqlite3_column_text(check, 0)) verdict = reinterpret_cast<const char*>(text);
  } else {
    verdict = sqlite3_errmsg(db);
    fault = FaultOf(sqlite3_extended_errcode(db));
  }
  sqlite3_finalize(check);
  if (verdict != "ok") {
    why = verdict;
    return fault == OpenFault::None ? OpenFault::Damaged : fault;
  }
  sqlite3_stmt* layout = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'", -1, &layout, nullptr);
  const bool haveTable = rc == SQLITE_OK && sqlite3_step(layout) == SQLITE_ROW;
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
  return OpenFault::None;
}

OpenFault Configure(sqlite3* db, std::string& why) {
  sqlite3_busy_timeout(db, 1000);
  if (auto fault = Check(db, why); fault != OpenFault::None) return fault;
  // SQLite opens a file it may not write read-only without a word; the first write would say so.
  if (sqlite3_db_readonly(db, "main") == 1) {
    why = "the file is read-only";
    return OpenFault::ReadOnly;
  }
  const std::string pageSize = "PRAGMA page_size=" + std::to_string(NewStorePageSize);  // only a new file takes it
  for (const char* sql : {pageSize.c_str(), "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v) WITHOUT ROWID",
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

int ClampToInt(std::int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

struct StepGuard {
  sqlite3_stmt* stmt;
  ~StepGuard() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// The lock beside the store. flock belongs to the open file, so the kernel drops it when the
// process ends, killed or not; a lock file is never deleted (deleting one races a new opener).
enum class LockResult { Taken, Busy, ReadOnlyPlace, Failed };

LockResult TakeLock(const std::filesystem::path& lockFile, int& fd, std::string& why) {
  fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    const int openErrno = errno;
    fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      why = std::strerror(openErrno);
      return LockResult::ReadOnlyPlace;
    }
  }
  if (fd < 0) {
    why = std::strerror(errno);
    return LockResult::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int lockErrno = errno;
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    fd = -1;
    if (lockErrno != EWOULDBLOCK) {
      why = std::strerror(lockErrno);
      return LockResult::Failed;
    }
    why = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string();
    return LockResult::Busy;
  }
  // Who holds it, for the message a second copy prints.
  const std::string pid = std::to_string(::getpid());
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // Only the message a second copy prints loses the process number.
  }
  return LockResult::Taken;
}

// "file:" URI of a path, for opening a store that cannot even get its side files made.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// A stored text as a log line shows it: short, and on one line.
std::string Describe(std::string_view text, std::size_t max = 40) {
  std::string out;
  for (const char c : text.substr(0, max)) {
    if (static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  if (text.size() > max) out += "…";
  return out;
}

}  // namespace

// Checkpoints the WAL into the database file on its own thread and connection, when asked to
// after a commit. PASSIVE checkpoints never take the writer's lock, so a commit on the main
// thread goes on while one runs.
class SettingsStore::Checkpointer {
 public:
  explicit Checkpointer(std::filesystem::path file) : _file(std::move(file)), _thread([this] { Run(); }) {}
  ~Checkpointer() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_one();
    _thread.join();
  }
  void Request() {
    {
      std::lock_guard lock(_mutex);
      _requested = true;
    }
    _wake.notify_one();
  }
  void WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return (!_requested && !_busy) || _stop; });
  }

 private:
  void Run() {
    sqlite3* db = nullptr;
    bool failing = false;
    for (;;) {
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return _requested || _stop; });
        // Closing the store checkpoints anyway.
        if (_stop) break;
        _requested = false;
        _busy = true;
      }
      // A connection learns that the file is in WAL mode from its first read.
      if (!db && (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                  sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK)) {
        if (!failing) Log::Error("settings store {}: checkpoints cannot open it: {}", _file.string(), sqlite3_errmsg(db));
        failing = true;
        sqlite3_close(db);
        db = nullptr;
        {
          std::lock_guard lock(_mutex);
          _busy = false;
        }
        _idle.notify_all();
        continue;
      }
      const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        // The WAL keeps every commit; only the file around it grows until a checkpoint passes.
        if (!failing) Log::Error("settings store {}: checkpoint failed: {}", _file.string(), sqlite3_errmsg(db));
        failing = true;
      } else if (rc == SQLITE_OK) {
        failing = false;
      }
      {
        std::lock_guard lock(_mutex);
        _busy = false;
      }
      _idle.notify_all();
    }
    sqlite3_close(db);
    _idle.notify_all();
  }

  std::filesystem::path _file;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  bool _requested = false;
  bool _busy = false;
  bool _stop = false;
  std::thread _thread;  // last: it starts running once everything above exists
};

const char* SettingsStore::ProblemName(Problem problem) {
  switch (problem) {
    case Problem::None: return "none";
    case Problem::CannotSave: return "cannot save";
    case Problem::ReadOnly: return "read-only";
    case Problem::InUse: return "in use by another copy";
    case Problem::Unusable: return "unusable";
  }
  return "?";
}

std::filesystem::path SettingsStore::LockPath(const std::filesystem::path& file) {
  return file.string() + ".lock";
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  int lockFd = -1;
  std::string lockWhy;
  switch (TakeLock(LockPath(file), lockFd, lockWhy)) {
    case LockResult::Taken: break;
    case LockResult::Busy:
      Log::Error("settings store {} is in use by another copy of the game{}; this copy reads it and will not write to it",
                 file.string(), lockWhy.empty() ? std::string() : " (process " + lockWhy + ")");
      return OpenForReading(file, -1, Problem::InUse);
    case LockResult::ReadOnlyPlace:
      Log::Error("settings store {} cannot be written ({}); the saved game is read, nothing new will be kept",
                 file.string(), lockWhy);
      return OpenForReading(file, -1, Problem::ReadOnly);
    case LockResult::Failed:
      // No lock (a full disk, say) must not cost the player the saved game: go on without it.
      Log::Warn("settings store {}: no lock beside it ({}); a second copy of the game would not be noticed",
                file.string(), lockWhy);
      break;
  }

  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    OpenFault fault = OpenFault::None;
    if (rc != SQLITE_OK) {
      why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      fault = FaultOf(db ? sqlite3_extended_errcode(db) : rc);
    } else {
      fault = Configure(db, why);
    }
    if (fault == OpenFault::None) {
      std::unique_ptr<SettingsStore> store(new SettingsStore(db, file, lockFd, Problem::None));
      if (store->Prepare() && store->LoadAll(db)) {
        // Checkpoints are the worker's (OnWalCommit asks for them); this replaces SQLite's own.
        sqlite3_wal_hook(db, &SettingsStore::OnWalCommit, store.get());
        return store;
      }
      why = "unexpected table layout";
      fault = OpenFault::Damaged;
      store->_lockFd = -1;  // the lock stays with this attempt
      store.reset();
      db = nullptr;
    }
    if (db) sqlite3_close(db);
    if (fault == OpenFault::ReadOnly) {
      Log::Error("settings store {} cannot be written ({}); the saved game is read, nothing new will be kept",
                 file.string(), why);
      return OpenForReading(file, lockFd, Problem::ReadOnly);
    }
    if (fault == OpenFault::Unusable || attempt == 1) {
      Log::Error("settings store {} cannot be used ({}); keeping settings in memory for this run", file.string(), why);
      return OpenForReading(file, lockFd, Problem::Unusable);
    }
    MoveAside(file, why);
  }
  return OpenForReading(file, lockFd, Problem::Unusable);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenForReading(const std::filesystem::path& file, int lockFd,
                                                             Problem problem) {
  std::unique_ptr<SettingsStore> store(new SettingsStore(nullptr, file, lockFd, problem));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return store;
  // Plain reading first (it sees a WAL another process keeps); a folder that allows no side
  // files at all still lets the file be read as it stands.
  for (const bool immutable : {false, true}) {
    sqlite3* db = nullptr;
    const std::string name = immutable ? ImmutableUri(file) : file.string();
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    bool loaded = false;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 1000);
      std::string why;
      loaded = Check(db, why) == OpenFault::None && store->LoadAll(db);
    }
    sqlite3_close(db);
    if (loaded) return store;
  }
  Log::Warn("settings store {}: its saved values could not be read either", file.string());
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenToRead(const std::filesystem::path& file) {
  return OpenForReading(file, -1, Problem::ReadOnly);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore(nullptr, {}, -1, Problem::None));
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

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
  g_current.reset();
  g_current = std::move(store);
  if (g_current && g_current->_problem != Problem::None && g_listener) g_listener(g_current->_problem);
}

SettingsStore& SettingsStore::OpenCurrent(const std::filesystem::path& file) {
  g_current.reset();  // first, so its lock is free for the file it may have had open
  SetCurrent(Open(file));
  return *g_current;
}

void SettingsStore::SetProblemListener(ProblemListener listener) {
  g_listener = std::move(listener);
  if (g_listener && g_current && g_current->_problem != Problem::None) g_listener(g_current->_problem);
}

SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path path, int lockFd, Problem problem)
    : _db(db), _path(std::move(path)), _lockFd(lockFd), _problem(problem) {}

SettingsStore::~SettingsStore() {
  _checkpointer.reset();
  if (_db) {
    if (!_held.empty()) {
      Log::Warn("settings store {}: closed during a hold; its {} unfinished writes are not kept", _path.string(),
                _held.size());
    }
    Flush();
    Finalize();
    sqlite3_close(_db);
  }
  if (_lockFd >= 0) ::close(_lockFd);
}

bool SettingsStore::Prepare() {
  struct Entry {
    sqlite3_stmt** stmt;
    const char* sql;
  } entries[] = {
      {&_put, "INSERT OR REPLACE INTO kv(k, v) VALUES(?1, ?2)"},
      {&_del, "DELETE FROM kv WHERE k = ?1"},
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
  for (sqlite3_stmt** s : {&_put, &_del}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

bool SettingsStore::LoadAll(sqlite3* db) {
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT k, v FROM kv", -1, &all, nullptr) != SQLITE_OK) {
    // A new file has no table yet; one with a table we cannot read is not ours.
    const bool noTable = std::string_view(sqlite3_errmsg(db)).starts_with("no such table");
    sqlite3_finalize(all);
    return noTable;
  }
  std::int64_t loadedBytes = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    if (!k) continue;
    std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
    Value v;
    const int type = sqlite3_column_type(all, 1);
    if (type == SQLITE_INTEGER) {
      v.integer = sqlite3_column_int64(all, 1);
    } else if (type == SQLITE_FLOAT) {
      v.kind = Value::Kind::Float;
      v.real = sqlite3_column_double(all, 1);
    } else if (type == SQLITE_NULL) {
      v.kind = Value::Kind::Null;
    } else {
      const int size = sqlite3_column_bytes(all, 1);
      if (size > MaxValueBytes || loadedBytes + size > MaxLoadedBytes) {
        Log::Warn("settings store {}: \"{}\" holds {} bytes, more than the game ever writes; it is not read",
                  _path.string(), Describe(key), size);
        v.kind = Value::Kind::TooLarge;
        v.integer = size;
      } else {
        v.kind = type == SQLITE_TEXT ? Value::Kind::Text : Value::Kind::Blob;
        const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(all, 1))
                                               : sqlite3_column_blob(all, 1);
        if (data && size > 0) v.bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
        loadedBytes += size;
      }
    }
    _committed.insert_or_assign(std::move(key), std::move(v));
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) {
    Log::Warn("settings store {}: reading it stopped early: {}", _path.string(), sqlite3_errmsg(db));
    return false;
  }
  return true;
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
  for (const Changes* layer : {&_held, &_pending}) {
    if (auto it = layer->find(key); it != layer->end()) return it->second ? &*it->second : nullptr;
  }
  auto it = _committed.find(key);
  return it == _committed.end() ? nullptr : &it->second;
}

void SettingsStore::Write(std::string_view key, std::optional<Value> value, Group group) {
  Changes& layer = _holding && group == Group::Held ? _held : _pending;
  if (auto it = layer.find(key); it != layer.end()) {
    it->second = std::move(value);
  } else {
    layer.emplace(std::string(key), std::move(value));
  }
  // A write apart is newer than whatever the hold wrote to the same key.
  if (&layer == &_pending && _holding) {
    if (auto it = _held.find(key); it != _held.end()) _held.erase(it);
  }
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void SettingsStore::DeleteKey(std::string_view key, Group group) {
  if (Find(key)) Write(key, std::nullopt, group);
}

void SettingsStore::DeleteAll() {
  std::set<std::string, std::less<>> keys;
  for (const auto& [k, v] : _committed) keys.insert(k);
  for (const Changes* layer : {&_pending, &_held}) {
    for (const auto& [k, v] : *layer) keys.insert(k);
  }
  for (const std::string& k : keys) DeleteKey(k, Group::Held);
}

void SettingsStore::SetInt(std::string_view key, int value, Group group) {
  Value v;
  v.integer = value;
  Write(key, std::move(v), group);
}

void SettingsStore::SetFloat(std::string_view key, float value, Group group) {
  Value v;
  v.kind = Value::Kind::Float;
  v.real = static_cast<double>(value);
  Write(key, std::move(v), group);
}

void SettingsStore::SetString(std::string_view key, std::string_view value, Group group) {
  Value v;
  v.kind = Value::Kind::Text;
  v.bytes = value;
  Write(key, std::move(v), group);
}

void SettingsStore::WarnType(std::string_view key, const Value& found, const char* wanted,
                             const std::string& readAs) const {
  if (_typeWarned.contains(key)) return;
  _typeWarned.emplace(key);
  std::string what;
  switch (found.kind) {
    case Value::Kind::Int: what = fmt::format("an int ({})", found.integer); break;
    case Value::Kind::Float: what = fmt::format("a float ({})", found.real); break;
    case Value::Kind::Text: what = fmt::format("text (\"{}\")", Describe(found.bytes)); break;
    case Value::Kind::Blob: what = fmt::format("a blob of {} bytes", found.bytes.size()); break;
    case Value::Kind::Null: what = "null"; break;
    case Value::Kind::TooLarge: what = fmt::format("{} bytes, too many to read", found.integer); break;
  }
  Log::Warn("settings store: \"{}\" holds {}, not {}; read as {}", Describe(key), what, wanted, readAs);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const Value* v = Find(key);
  if (!v) return fallback;
  std::optional<int> converted;
  switch (v->kind) {
    case Value::Kind::Int: return ClampToInt(v->integer);
    case Value::Kind::Float:
      if (std::isfinite(v->real)) {
        converted = ClampToInt(static_cast<std::int64_t>(std::llround(std::clamp(v->real, -9.0e18, 9.0e18))));
      }
      break;
    case Value::Kind::Text: {
      std::int64_t parsed = 0;
      const char* end = v->bytes.data() + v->bytes.size();
      auto [p, ec] = std::from_chars(v->bytes.data(), end, parsed);
      if (ec == std::errc() && p == end && !v->bytes.empty()) converted = ClampToInt(parsed);
      break;
    }
    default: break;
  }
  const int result = converted.value_or(fallback);
  WarnType(key, *v, "an int", std::to_string(result));
  return result;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = Find(key);
  if (!v) return fallback;
  std::optional<float> converted;
  switch (v->kind) {
    case Value::Kind::Float: return static_cast<float>(v->real);
    case Value::Kind::Int: converted = static_cast<float>(v->integer); break;
    case Value::Kind::Text: {
      double parsed = 0.0;
      const char* end = v->bytes.data() + v->bytes.size();
      auto [p, ec] = std::from_chars(v->bytes.data(), end, parsed);
      if (ec == std::errc() && p == end && !v->bytes.empty() && std::isfinite(parsed)) {
        converted = static_cast<float>(parsed);
      }
      break;
    }
    default: break;
  }
  const float result = converted.value_or(fallback);
  WarnType(key, *v, "a float", fmt::format("{}", result));
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = Find(key);
  if (!v) return std::string(fallback);
  std::optional<std::string> converted;
  switch (v->kind) {
    case Value::Kind::Text: return v->bytes;
    case Value::Kind::Int: converted = std::to_string(v->integer); break;
    case Value::Kind::Float: converted = fmt::format("{}", v->real); break;
    // Text that some other writer stored as a blob is still the text; whoever reads it checks it.
    case Value::Kind::Blob: converted = v->bytes; break;
    default: break;
  }
  std::string result = converted.value_or(std::string(fallback));
  WarnType(key, *v, "text",
           v->kind == Value::Kind::Blob ? "its bytes as text" : "\"" + Describe(result) + "\"");
  return result;
}

void SettingsStore::BeginHold() { _holding = true; }

void SettingsStore::EndHold() {
  if (!_holding) return;
  _holding = false;
  for (auto& [k, v] : _held) _pending.insert_or_assign(k, std::move(v));
  _held.clear();
}

bool SettingsStore::Commit(const Changes& changes, std::string& why) {
  // A transaction that an earlier failure left open would swallow this one.
  if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* stmt = value ? _put : _del;
    StepGuard guard{stmt};
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      switch (value->kind) {
        case Value::Kind::Int: sqlite3_bind_int64(stmt, 2, value->integer); break;
        case Value::Kind::Float: sqlite3_bind_double(stmt, 2, value->real); break;
        case Value::Kind::Text:
          sqlite3_bind_text(stmt, 2, value->bytes.data(), static_cast<int>(value->bytes.size()), SQLITE_STATIC);
          break;
        default: sqlite3_bind_null(stmt, 2); break;  // never written: setters make only the three kinds
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (ok) ok = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) return true;
  why = sqlite3_errmsg(_db);
  // SQLite rolls some failures back itself (a full disk, say) and leaves others open: ask it.
  if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SettingsStore::Flush() {
  if (_pending.empty()) return true;
  Changes changes;
  for (auto& [k, v] : _pending) {
    auto it = _committed.find(k);
    const bool same = v ? it != _committed.end() && it->second == *v : it == _committed.end();
    if (!same) changes.emplace(k, v);
  }
  std::string why;
  if (_db && !changes.empty() && !Commit(changes, why)) {
    SetProblem(Problem::CannotSave, why);
    return false;
  }
  for (auto& [k, v] : changes) {
    if (v) {
      _committed.insert_or_assign(k, std::move(*v));
    } else {
      _committed.erase(k);
    }
  }
  _pending.clear();
  if (_problem == Problem::CannotSave) SetProblem(Problem::None, {});
  // A store that cannot write keeps what it was given in memory only.
  return _db || _problem == Problem::None;
}

void SettingsStore::SetProblem(Problem problem, const std::string& why) {
  if (problem == _problem) return;
  if (problem == Problem::CannotSave) {
    Log::Error("settings store {}: cannot save ({}); the game goes on and keeps everything in memory until it can",
               _path.string(), why);
  } else if (problem == Problem::None) {
    Log::Info("settings store {}: saving again; everything kept in memory is on disk", _path.string());
  }
  _problem = problem;
  if (this == g_current.get() && g_listener) g_listener(problem);
}

void SettingsStore::WaitForCheckpoints() {
  if (_checkpointer) _checkpointer->WaitUntilIdle();
}

int SettingsStore::OnWalCommit(void* self, sqlite3* db, const char* /*name*/, int pages) {
  auto* store = static_cast<SettingsStore*>(self);
  if (pages >= CheckpointFramesAtOnce) {
    // Makes the next commit restart the WAL. Only one checkpoint runs at a time, so while the
    // worker is half-way through one of its own this answers busy at once: let the worker finish
    // and try again, or a slow worker (a loaded machine) lets the WAL grow past this bound.
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_BUSY &&
        store->_checkpointer) {
      store->_checkpointer->WaitUntilIdle();
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    }
  } else if (pages >= CheckpointFrames) {
    if (!store->_checkpointer) store->_checkpointer = std::make_unique<Checkpointer>(store->_path);
    store->_checkpointer->Request();
  }
  return SQLITE_OK;
}

}  // namespace Engine
