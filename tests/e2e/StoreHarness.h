#pragma once
// What the store's end-to-end tests share: a child process (the game to kill, or a test body in
// a mount namespace or without root's right to write past file modes), a small disk to fill,
// and a look at a store file the way a restarted game finds it.
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "data/BoardJson.h"
#include "data/GameStatus.h"
#include "data/RecordJson.h"
#include "engine/audio/Audio.h"
#include "engine/res/Resources.h"
#include "util/OutsideJson.h"

namespace E2E::StoreHarness {

namespace fs = std::filesystem;

// The exit code a test body answers when the machine cannot run it.
inline constexpr int Skipped = 77;

struct ChildEnd {
  bool killed = false;  // ended by SIGKILL
  int code = -1;        // its exit code otherwise (-1: another signal)
};

// Threads this process runs now.
inline int Threads() {
  int n = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator("/proc/self/task", ec); !ec && it != fs::directory_iterator(); ++it) ++n;
  return n;
}

// Stops the engine's worker threads (pictures, clips, the audio device's mixer): a forked child
// has only the thread that forked, so a lock another thread held, or work it owed, would hang
// the child forever. Caches stay, so a child starts warm; the threads start again on demand.
// False when some thread is still running.
inline bool QuiesceForFork() {
  Engine::Audio::WaitForPreparedClips();
  Engine::Audio::ForceNoDevice(true);
  Engine::Audio::ForceNoDevice(false);
  Engine::Resources::StopWorkers();
  // A joined thread may still be listed for a moment: the kernel lets its joiner go before the
  // thread has wholly left.
  for (int i = 0; i < 500 && Threads() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return Threads() == 1;
}

// Runs body in a forked child; its answer is the child's exit code (2 when this process could
// not be made fork-safe). Nothing of the parent's store may be open (no SQLite connection
// crosses a fork).
inline ChildEnd RunInChild(const std::function<int()>& body) {
  if (!QuiesceForFork()) {
    ChildEnd refused;
    refused.code = 2;
    return refused;
  }
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  ChildEnd end;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return end;
  end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) end.code = WEXITSTATUS(status);
  return end;
}

// In a child process: gives it a mount namespace of its own (a user namespace too when not
// root) and mounts a tmpfs of `bytes` at dir. False, with why, where the machine forbids it.
inline bool MountSmallDisk(const fs::path& dir, std::size_t bytes, std::string& why) {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      why = std::string("no user namespace: ") + std::strerror(errno);
      return false;
    }
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  } else if (unshare(CLONE_NEWNS) != 0) {
    why = std::string("no mount namespace: ") + std::strerror(errno);
    return false;
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    why = std::string("cannot make mounts private: ") + std::strerror(errno);
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string options = "size=" + std::to_string(bytes);
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// Writes one file until the disk has no byte left; removing it frees the disk again.
inline fs::path FillDisk(const fs::path& dir) {
  const fs::path filler = dir / "filler";
  std::FILE* f = std::fopen(filler.c_str(), "wb");
  if (!f) return filler;
  std::setvbuf(f, nullptr, _IONBF, 0);
  static const std::string block(4096, 'x');
  while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
  }
  while (std::fwrite(block.data(), 1, 1, f) == 1) {
  }
  std::fclose(f);
  return filler;
}

// For root: gives up writing past file modes (CAP_DAC_OVERRIDE, and CAP_FOWNER, which could
// change them), so a read-only file or folder is read-only to this process. Reading and
// searching everywhere stay (CAP_DAC_READ_SEARCH): becoming "nobody" instead made the game
// unable to reach its assets when the tree lives in a folder only root may enter, such as a
// fresh machine's /root. False when it cannot.
inline bool DropPrivileges() {
  if (geteuid() != 0) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_FOWNER}) {
    const unsigned bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

// A store file as a restarted game finds it.
struct Stored {
  bool whole = false;          // opened and passed SQLite's integrity check
  std::optional<std::string> board;  // "BLOCKS_DATA"
  std::optional<int> boardScore;     // "BLOCKS_DATA_SCORE"
  std::optional<int> score;          // "SCORE_CUR"
  int slide = -1;                    // "GAME_STATUS".SlideNumber
  std::string historyTop;            // newest entry of "LAST_BLOCKS_DATAS"
  std::string music, sound;          // "MUSIC_ON_OFF", "SOUND_ON_OFF"
};

inline Stored Inspect(const fs::path& file) {
  Stored s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return s;
  }
  auto text = [db](const char* sql) -> std::optional<std::string> {
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_type(st, 0) != SQLITE_NULL) {
      out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
  };
  auto integer = [&text](const char* sql) -> std::optional<int> {
    auto t = text(sql);
    return t ? std::optional<int>(std::atoi(t->c_str())) : std::nullopt;
  };
  s.whole = text("PRAGMA integrity_check") == std::optional<std::string>("ok");
  s.board = text("SELECT v FROM kv WHERE k = 'BLOCKS_DATA'");
  s.boardScore = integer("SELECT v FROM kv WHERE k = 'BLOCKS_DATA_SCORE'");
  s.score = integer("SELECT v FROM kv WHERE k = 'SCORE_CUR'");
  s.music = text("SELECT v FROM kv WHERE k = 'MUSIC_ON_OFF'").value_or("");
  s.sound = text("SELECT v FROM kv WHERE k = 'SOUND_ON_OFF'").value_or("");
  std::string why;
  if (auto status = text("SELECT v FROM kv WHERE k = 'GAME_STATUS'")) {
    if (auto j = Other::ParseOutsideJson(*status, why); j && j->is_object() && (*j)["SlideNumber"].is_number()) {
      s.slide = (*j)["SlideNumber"].get<int>();
    }
  }
  if (auto history = text("SELECT v FROM kv WHERE k = 'LAST_BLOCKS_DATAS'")) {
    if (auto j = Other::ParseOutsideJson(*history, why); j && j->is_array() && !j->empty() && (*j)[0].is_string()) {
      s.historyTop = (*j)[0].get<std::string>();
    }
  }
  sqlite3_close(db);
  return s;
}

// What must hold of any store a kill leaves: whole, a sound board (if any) and the score that
// belongs to it. Empty when it holds, else what is wrong.
inline std::string ConsistencyFault(const Stored& s) {
  if (!s.whole) return "the store fails SQLite's integrity check";
  if (!s.board) return {};
  std::string why;
  if (!Models::BoardFromJson(*s.board, &why)) return "the stored board is not sound: " + why;
  if (s.boardScore != s.score) {
    return "BLOCKS_DATA_SCORE " + (s.boardScore ? std::to_string(*s.boardScore) : std::string("missing")) +
           " but SCORE_CUR " + (s.score ? std::to_string(*s.score) : std::string("missing")) +
           ": the board and the score are of two turns";
  }
  return {};
}

}  // namespace E2E::StoreHarness
