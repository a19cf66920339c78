#pragma once
// The game's cached front of the settings store. Every value read or written during the run
// stays in a cache; writes go through to the store at once, and the store's commit is batched
// to one second of real time after the first write of a burst. The game drives the batching
// with Update() once per frame, and flushes at once on pause and on quit: a phone may kill a
// paused app before a batched flush comes due. Every flush goes through the store, which
// honours the turn's hold (HoldFlush), whoever asks for it.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace MyApp::Utils {

class PlayerPrefsX {
 public:
  static constexpr double FlushDelay = 1.0;  // seconds of real time

  static bool HasKey(std::string_view name);
  // Both also evict the cached values, so a deleted key never answers its old value.
  static void DeleteKey(std::string_view name);
  static void DeleteAll();

  static void SetInt(std::string_view name, int intValue);
  static void SetFloat(std::string_view name, float floatValue);
  static void SetString(std::string_view name, std::string_view stringValue);
  static void SetBool(std::string_view name, bool booleanValue);  // int 1 or 0
  // A player's setting (music, sound, vibration): kept apart from a turn in flight, so the next
  // flush commits it at once and alone, without the turn's unfinished writes.
  static void SetSettingString(std::string_view name, std::string_view stringValue);
  static void SetSettingFloat(std::string_view name, float floatValue);

  // From the cache; on a miss from the store (0, 0.0 or "" when absent), then cached.
  static int GetInt(std::string_view name);
  static float GetFloat(std::string_view name);
  static std::string GetString(std::string_view name);
  static bool GetBool(std::string_view name);  // true only for a stored 1
  // defaultValue when the store lacks the key, else as above.
  static int GetInt(std::string_view name, int defaultValue);
  static float GetFloat(std::string_view name, float defaultValue);
  static std::string GetString(std::string_view name, std::string_view defaultValue);
  static bool GetBool(std::string_view name, bool defaultValue);

  // Schedules one flush FlushDelay seconds from now unless one is already pending.
  static void SetPrefsDirty();
  // Flushes now (during a hold: all but the held turn's writes); a pending batched flush still
  // runs when it comes due.
  static void SaveImmediately();
  static bool IsPendingUpdate();

  // Per-frame tick: runs the batched flush once it is due.
  static void Update();
  // Pausing flushes at once (and settles any pending batch); resuming does nothing.
  static void OnApplicationPause(bool pause);
  // The game holds the store while a turn resolves: until the hold is released, no flush (the
  // batch, a pause, SaveImmediately, a setting) commits any of the turn's writes, so they become
  // durable together at the turn's save point and a kill in between resumes at the last
  // completed turn. Releasing schedules a batch for whatever the hold kept back.
  static void HoldFlush(bool held);
  static bool IsFlushHeld();
  static void OnApplicationQuit();

  // Snapshot of the caches: {"dat": ints, "str": strings, "float": floats}.
  static nlohmann::json ToJsonData();

  static void ResetState();
};

}  // namespace MyApp::Utils
