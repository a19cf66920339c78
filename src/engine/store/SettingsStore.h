#pragma once
// The persistent key-value settings store: int, float and string values under case-sensitive
// keys in one SQLite file, one game per file.
//
// The whole store is read into memory when it opens. Reads answer from memory and writes change
// memory at once; nothing reaches the file until Flush(), which commits every change since the
// last successful commit in one transaction, writing only keys whose value changed. The file
// therefore always holds one committed state, whole. When a commit fails (a full disk, an I/O
// error) memory stays the truth: the transaction is rolled back if SQLite left it open, and the
// next Flush writes everything still missing from the file. One log line and one call of the
// problem listener per failure episode, not one per attempt.
//
// A hold groups writes that only make sense together (the game holds a turn from its first pass
// to its save point). While it is on, Flush commits only what was written before it began and
// what was written Apart (a player's setting), never a part of the held group; the group is
// committed by the first Flush after EndHold. A kill at any moment leaves the last whole group.
//
// One store per file across processes: an advisory lock on "<file>.lock", taken at open and
// released by the kernel when the process dies however it dies. A second opener reads the file
// and never writes to it (problem InUse).
//
// WAL checkpoints (the only fsync of the database file) run on a worker thread with its own
// connection, so a commit on the main thread never waits for the disk. Main thread only,
// apart from that worker.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SettingsStore {
 public:
  // Why what the game writes may not be kept. None for a store that saves, and for a store in
  // memory on purpose (tools, tests).
  enum class Problem {
    None,
    CannotSave,  // the last commit failed; memory holds the truth, the next Flush tries again
    ReadOnly,    // the file or its folder cannot be written: read at open, then memory only
    InUse,       // another copy of the game has the file open: read at open, never written
    Unusable,    // the file cannot be opened for writing (read at open when it could be): memory only
  };
  // Problem -> short English name ("cannot save", "read-only", ...), for logs and tools.
  static const char* ProblemName(Problem problem);

  // Whether a write made during a hold belongs to the held group or is committed apart from it.
  enum class Group { Held, Apart };

  // Opens (or creates) the store at file. A file that is not a usable database is renamed to
  // "<file>.damaged-<unix ms>" (never deleted), logged in one line, and a fresh store starts.
  // Never null: every other failure gives a store with a Problem (logged in one line).
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
  // The file as it is on disk: read without the lock, never written (tools and tests looking
  // at a store that another process may have open). Empty when it cannot be read.
  static std::unique_ptr<SettingsStore> OpenToRead(const std::filesystem::path& file);
  // A store that lives in memory only (tools, tests that need no file).
  static std::unique_ptr<SettingsStore> OpenInMemory();
  // $XDG_DATA_HOME/slidestack/settings.db, else ~/.local/share/slidestack/settings.db.
  static std::filesystem::path DefaultPath();
  // The lock file beside a store file.
  static std::filesystem::path LockPath(const std::filesystem::path& file);

  // The process-wide store the game uses. Without one set, an in-memory store is made on
  // first use (logged), so nothing ever sees a null store.
  static SettingsStore& Current();
  // Replaces the current store (the old one commits what it may and closes first, so a store
  // can be reopened on the same file). nullptr drops it.
  static void SetCurrent(std::unique_ptr<SettingsStore> store);
  // Opens the file store and makes it current; the game calls this once at start.
  static SettingsStore& OpenCurrent(const std::filesystem::path& file = DefaultPath());

  // Told (main thread) whenever the current store's problem changes, and at once when it is
  // set while the current store has one. The game shows the player a message from it.
  using ProblemListener = std::function<void(Problem)>;
  static void SetProblemListener(ProblemListener listener);

  ~SettingsStore();  // commits what the hold allows: an orderly shutdown loses nothing whole
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key, Group group = Group::Held);
  void DeleteAll();

  void SetInt(std::string_view key, int value, Group group = Group::Held);
  void SetFloat(std::string_view key, float value, Group group = Group::Held);
  void SetString(std::string_view key, std::string_view value, Group group = Group::Held);

  // A missing key gives the fallback. A key holding another kind of value is converted when
  // that is meaningful (a float 12.0 read as an int is 12, an int as text its digits), else
  // gives the fallback; either way one log line per key names what was found.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void BeginHold();
  // Ends the hold; its writes join the pending ones, committed by the next Flush.
  void EndHold();
  bool IsHeld() const { return _holding; }

  // Commits every pending change the hold allows, in one transaction. True when nothing that
  // may be committed now is left out of the file (or the store is in memory on purpose).
  bool Flush();
  // Changes not yet in the file (a kill now would lose them).
  bool HasPendingWrites() const { return !_pending.empty() || !_held.empty(); }
  Problem CurrentProblem() const { return _problem; }
  // Empty for a store in memory.
  const std::filesystem::path& Path() const { return _path; }
  // Waits until the checkpoint worker has nothing left to do (benchmarks that stand for the
  // time between a player's turns; the game itself never waits for it).
  void WaitForCheckpoints();

 private:
  struct Value {
    enum class Kind : std::uint8_t { Int, Float, Text, Blob, Null, TooLarge };
    Kind kind = Kind::Int;
    std::int64_t integer = 0;  // Int; the size in bytes for TooLarge
    double real = 0.0;
    std::string bytes;  // Text, Blob
    bool operator==(const Value&) const = default;
  };
  // nullopt: the key is deleted.
  using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

  class Checkpointer;

  SettingsStore(sqlite3* db, std::filesystem::path path, int lockFd, Problem problem);
  static std::unique_ptr<SettingsStore> OpenForReading(const std::filesystem::path& file, int lockFd,
                                                       Problem problem);
  bool Prepare();
  void Finalize();
  bool LoadAll(sqlite3* db);
  void Write(std::string_view key, std::optional<Value> value, Group group);
  const Value* Find(std::string_view key) const;
  bool Commit(const Changes& changes, std::string& why);
  void SetProblem(Problem problem, const std::string& why);
  void WarnType(std::string_view key, const Value& found, const char* wanted, const std::string& readAs) const;
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

  sqlite3* _db = nullptr;  // only while the store can write
  std::filesystem::path _path;
  int _lockFd = -1;
  Problem _problem = Problem::None;
  sqlite3_stmt* _put = nullptr;
  sqlite3_stmt* _del = nullptr;

  std::map<std::string, Value, std::less<>> _committed;  // what the file holds
  Changes _pending;                                      // changes since, outside the hold
  Changes _held;                                         // changes of the hold in progress
  bool _holding = false;
  mutable std::set<std::string, std::less<>> _typeWarned;
  std::unique_ptr<Checkpointer> _checkpointer;
};

}  // namespace Engine
