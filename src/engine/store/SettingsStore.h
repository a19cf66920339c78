#pragma once
// The persistent key-value settings store: int, float and string values under case-sensitive
// keys in one SQLite file. Writes collect in one open transaction; Flush() commits it, so a
// crash or a kill between flushes leaves the last flushed state whole and loses only what
// came after it. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SettingsStore {
 public:
  // Opens (or creates) the store at file. A file that is not a usable database is renamed
  // to "<file>.damaged-<unix ms>" (never deleted), logged in one line, and a fresh store
  // starts. When even that fails the store lives in memory for the run (also logged).
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
  // A store that lives in memory only (tools, tests that need no file).
  static std::unique_ptr<SettingsStore> OpenInMemory();
  // $XDG_DATA_HOME/slidestack/settings.db, else ~/.local/share/slidestack/settings.db.
  static std::filesystem::path DefaultPath();

  // The process-wide store the game uses. Without one set, an in-memory store is made on
  // first use (logged), so nothing ever sees a null store.
  static SettingsStore& Current();
  // Replaces the current store (the old one commits and closes). nullptr drops it.
  static void SetCurrent(std::unique_ptr<SettingsStore> store);
  // Opens the file store and makes it current; the game calls this once at start.
  static SettingsStore& OpenCurrent(const std::filesystem::path& file = DefaultPath());

  ~SettingsStore();  // commits pending writes: an orderly shutdown loses nothing
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // A missing key, or one that holds another kind of value, gives the fallback.
  int GetInt(std::string_view key, int fallback = 0);
  float GetFloat(std::string_view key, float fallback = 0.0f);
  std::string GetString(std::string_view key, std::string_view fallback = {});

  // Commits every write since the last flush in one transaction. False (logged) on failure.
  bool Flush();
  // Writes made since the last flush that a kill would lose.
  bool HasPendingWrites() const { return _inTransaction; }
  // Empty for an in-memory store.
  const std::filesystem::path& Path() const { return _path; }

 private:
  SettingsStore(sqlite3* db, std::filesystem::path path);
  bool Prepare();
  bool BeginWrite();
  bool Exec(const char* sql);
  void Finalize();

  sqlite3* _db = nullptr;
  std::filesystem::path _path;
  bool _inTransaction = false;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _put = nullptr;
  sqlite3_stmt* _del = nullptr;
  sqlite3_stmt* _has = nullptr;
};

}  // namespace Engine
