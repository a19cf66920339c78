#pragma once
// JSON form of the stored records: one member per property, named as the property, no extra
// white space. A record lists its properties once, in a static Fields(self, visit) template,
// and both directions walk that list. Reading is defensive because the store is outside
// input: a member of the wrong type keeps its default, a number outside its range is
// clamped, a missing member keeps its default (a record from an older build), and the caller
// gets the list of what was repaired to log in one line.
#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Manager::RecordJson {

struct IntRange {
  std::int64_t min = 0;
  std::int64_t max = INT_MAX;
};

class Writer {
 public:
  nlohmann::json json = nlohmann::json::object();

  void operator()(const char* name, const int& v, IntRange = {}) { json[name] = v; }
  void operator()(const char* name, const std::int64_t& v, IntRange = {}) { json[name] = v; }
  void operator()(const char* name, const bool& v) { json[name] = v; }
  void operator()(const char* name, const float& v, float = 0.0f, float = 0.0f) { json[name] = v; }
  void operator()(const char* name, const std::string& v) { json[name] = v; }
  void operator()(const char* name, const std::vector<int>& v, IntRange = {}) { json[name] = v; }
};

class Reader {
 public:
  explicit Reader(const nlohmann::json& j) : _j(j) {}
  // Names of the members that were of the wrong type or out of range.
  std::vector<std::string> repaired;

  void operator()(const char* name, int& v, IntRange range = {});
  void operator()(const char* name, std::int64_t& v, IntRange range = {INT64_MIN, INT64_MAX});
  void operator()(const char* name, bool& v);
  // Floats are clamped to min..max when max > min.
  void operator()(const char* name, float& v, float min = 0.0f, float max = 0.0f);
  void operator()(const char* name, std::string& v);
  void operator()(const char* name, std::vector<int>& v, IntRange range = {INT_MIN, INT_MAX});

 private:
  const nlohmann::json* Member(const char* name) const;
  const nlohmann::json& _j;
};

// Integer value of j clamped to range; nullopt when j is not an integer.
std::optional<std::int64_t> ReadInteger(const nlohmann::json& j, IntRange range, bool& clamped);

template <typename R>
std::string ToJson(const R& record) {
  Writer w;
  R::Fields(record, w);
  return w.json.dump();
}

// nullopt when j is not an object (the caller starts a new record); otherwise the record with
// every repair listed in repaired.
template <typename R>
std::optional<R> FromJson(const nlohmann::json& j, std::vector<std::string>& repaired) {
  if (!j.is_object()) return std::nullopt;
  R record{};
  Reader r(j);
  R::Fields(record, r);
  repaired = std::move(r.repaired);
  return record;
}

}  // namespace Manager::RecordJson
