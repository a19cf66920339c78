/*
 * Answers reads from three maps, one per kind of value, in front of the settings store. A setter
 * writes the store first, evicts the name from all three maps, remembers the new value in one and
 * marks a flush as due. Getters fill the maps on a miss, and Update compares the due time with the
 * clock to commit the batch. Everything shares one unlocked static state, so calls belong on a
 * single thread.
 */
#include "data/PlayerPrefsX.h"

#include <map>

#include "engine/store/SettingsStore.h"
#include "engine/sys/Clock.h"

namespace MyApp::Utils {
namespace {

struct State {
  // std::less<> lets lookups take a string_view without building a string.
  std::map<std::string, int, std::less<>> _data;
  std::map<std::string, std::string, std::less<>> _data_str;
  std::map<std::string, float, std::less<>> _data_float;
  // While this is false, _flushDueAt is left over from an earlier batch and means nothing.
  bool _isPendingUpdate = false;
  double _flushDueAt = 0.0;
};

State& S() {
  static State state;
  return state;
}

Engine::SettingsStore& Store() { return Engine::SettingsStore::Current(); }

// The lookup uses the string_view directly; a std::string key is built only when the name is new.
// Value is forwarded in just one of the branches, so it is moved from at most once.
template <typename Map, typename Value>
void Remember(Map& cache, std::string_view name, Value&& value) {
  auto it = cache.find(name);
  if (it == cache.end()) {
    cache.emplace(std::string(name), std::forward<Value>(value));
  } else {
    it->second = std::forward<Value>(value);
  }
}

// Looks in all three maps because a name read both as an int and as a float sits in two of them.
void Evict(std::string_view name) {
  auto& s = S();
  if (auto it = s._data.find(name); it != s._data.end()) s._data.erase(it);
  if (auto it = s._data_str.find(name); it != s._data_str.end()) s._data_str.erase(it);
  if (auto it = s._data_float.find(name); it != s._data_float.end()) s._data_float.erase(it);
}

// Clears the pending flag even if a hold kept some writes back; HoldFlush schedules those again on
// release.
void FlushPending() {
  Store().Flush();
  S()._isPendingUpdate = false;
}

}  // namespace

bool PlayerPrefsX::HasKey(std::string_view name) { return Store().HasKey(name); }

void PlayerPrefsX::DeleteKey(std::string_view name) {
  Store().DeleteKey(name);
  Evict(name);
}

void PlayerPrefsX::DeleteAll() {
  Store().DeleteAll();
  auto& s = S();
  s._data.clear();
  s._data_str.clear();
  s._data_float.clear();
}

void PlayerPrefsX::SetInt(std::string_view name, int intValue) {
  Store().SetInt(name, intValue);
  // A key holds one kind of value; a stale entry of another kind must not answer later.
  Evict(name);
  // Must follow the eviction, which would otherwise remove the new value too.
  Remember(S()._data, name, intValue);
  SetPrefsDirty();
}

void PlayerPrefsX::SetFloat(std::string_view name, float floatValue) {
  Store().SetFloat(name, floatValue);
  Evict(name);
  Remember(S()._data_float, name, floatValue);
  SetPrefsDirty();
}

void PlayerPrefsX::SetString(std::string_view name, std::string_view stringValue) {
  Store().SetString(name, stringValue);
  Evict(name);
  Remember(S()._data_str, name, std::string(stringValue));
  SetPrefsDirty();
}

// Bools share the int cache, so GetInt on the same name sees 1 or 0.
void PlayerPrefsX::SetBool(std::string_view name, bool booleanValue) { SetInt(name, booleanValue ? 1 : 0); }

void PlayerPrefsX::SetSettingString(std::string_view name, std::string_view stringValue) {
  // Only the store treats the setting apart; the cache entry is an ordinary one, so GetString
  // finds it like any other string.
  Store().SetString(name, stringValue, Engine::SettingsStore::Group::Apart);
  Evict(name);
  Remember(S()._data_str, name, std::string(stringValue));
  SetPrefsDirty();
}

void PlayerPrefsX::SetSettingFloat(std::string_view name, float floatValue) {
  Store().SetFloat(name, floatValue, Engine::SettingsStore::Group::Apart);
  Evict(name);
  Remember(S()._data_float, name, floatValue);
  SetPrefsDirty();
}

int PlayerPrefsX::GetInt(std::string_view name) {
  auto& cache = S()._data;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  int value = Store().GetInt(name, 0);
  // The 0 of an absent key is cached as well, which spares the store on repeated reads.
  Remember(cache, name, value);
  return value;
}

float PlayerPrefsX::GetFloat(std::string_view name) {
  auto& cache = S()._data_float;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  float value = Store().GetFloat(name, 0.0f);
  Remember(cache, name, value);
  return value;
}

std::string PlayerPrefsX::GetString(std::string_view name) {
  auto& cache = S()._data_str;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string value = Store().GetString(name);
  Remember(cache, name, value);
  return value;
}

bool PlayerPrefsX::GetBool(std::string_view name) { return GetInt(name) == 1; }

// Presence is asked of the store: a cached 0 may stand for a key that was never there.
int PlayerPrefsX::GetInt(std::string_view name, int defaultValue) {
  // For an absent key the default is returned without being cached, so one caller's default never
  // becomes another caller's value.
  return HasKey(name) ? GetInt(name) : defaultValue;
}

float PlayerPrefsX::GetFloat(std::string_view name, float defaultValue) {
  return HasKey(name) ? GetFloat(name) : defaultValue;
}

std::string PlayerPrefsX::GetString(std::string_view name, std::string_view defaultValue) {
  return HasKey(name) ? GetString(name) : std::string(defaultValue);
}

bool PlayerPrefsX::GetBool(std::string_view name, bool defaultValue) {
  return HasKey(name) ? GetBool(name) : defaultValue;
}

void PlayerPrefsX::SetPrefsDirty() {
  auto& s = S();
  // The first write of a burst fixes the due time. Writes at 10.0, 10.4 and 10.9 seconds are
  // flushed at 11.0, so a steady stream of writes cannot keep pushing the commit back.
  if (s._isPendingUpdate) return;
  s._isPendingUpdate = true;
  s._flushDueAt = Engine::Sys::RealtimeSinceStartup() + FlushDelay;
}

void PlayerPrefsX::SaveImmediately() { Store().Flush(); }

bool PlayerPrefsX::IsPendingUpdate() { return S()._isPendingUpdate; }

void PlayerPrefsX::Update() {
  auto& s = S();
  if (s._isPendingUpdate && Engine::Sys::RealtimeSinceStartup() >= s._flushDueAt) FlushPending();
}

void PlayerPrefsX::HoldFlush(bool held) {
  if (held) {
    Store().BeginHold();
    return;
  }
  Store().EndHold();
  // A flush during the hold has cleared the pending flag although the turn's writes stayed behind.
  // Without this check they would wait for the next write, pause or quit. If a batch is already
  // pending, its due time stands.
  if (Store().HasPendingWrites()) SetPrefsDirty();
}

bool PlayerPrefsX::IsFlushHeld() { return Store().IsHeld(); }

void PlayerPrefsX::OnApplicationPause(bool pause) {
  if (pause) FlushPending();
}

void PlayerPrefsX::OnApplicationQuit() { FlushPending(); }

// Shows only names read or written since the caches were last emptied, including defaults cached
// for absent keys, so it is not a full dump of the store.
nlohmann::json PlayerPrefsX::ToJsonData() {
  auto& s = S();
  nlohmann::json dat = nlohmann::json::object();
  for (const auto& [k, v] : s._data) dat[k] = v;
  nlohmann::json str = nlohmann::json::object();
  for (const auto& [k, v] : s._data_str) str[k] = v;
  nlohmann::json flt = nlohmann::json::object();
  for (const auto& [k, v] : s._data_float) flt[k] = v;
  return nlohmann::json{{"dat", std::move(dat)}, {"str", std::move(str)}, {"float", std::move(flt)}};
}

// Forgets the caches and any scheduled flush but leaves the store alone, so later reads fetch from
// it again.
void PlayerPrefsX::ResetState() { S() = State{}; }

}  // namespace MyApp::Utils
