/*
 * Turns members of a parsed JSON object into typed record fields, one overload per field type.
 * Each overload looks its member up, returns quietly if it is absent, and otherwise assigns a
 * usable value or leaves the field's default. Names that needed a repair collect in repaired,
 * which FromJson hands to its caller. Integers, alone or in arrays, go through ReadInteger.
 */
#include "data/RecordJson.h"

#include <algorithm>
#include <cmath>

namespace Manager::RecordJson {

std::optional<std::int64_t> ReadInteger(const nlohmann::json& j, IntRange range, bool& clamped) {
  clamped = false;
  std::int64_t v = 0;
  // Tested first because is_number_integer is also true for unsigned numbers, and reading one
  // above INT64_MAX as signed would turn it negative.
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    v = u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
  } else if (j.is_number_integer()) {
    v = j.get<std::int64_t>();
  } else {
    // Floating-point numbers end here too: 3.0 is not accepted as 3.
    return std::nullopt;
  }
  std::int64_t c = std::clamp(v, range.min, range.max);
  clamped = c != v;
  return c;
}

const nlohmann::json* Reader::Member(const char* name) const {
  auto it = _j.find(name);
  // The pointer leads into the caller's JSON document, which must outlive the Reader.
  return it == _j.end() ? nullptr : &*it;
}

void Reader::operator()(const char* name, int& v, IntRange range) {
  const auto* m = Member(name);
  if (!m) return;
  // Narrowing the range to int first makes the cast below lossless: 5000000000 becomes 2147483647
  // and is listed as repaired.
  range.min = std::max<std::int64_t>(range.min, INT_MIN);
  range.max = std::min<std::int64_t>(range.max, INT_MAX);
  bool clamped = false;
  auto value = ReadInteger(*m, range, clamped);
  if (value) v = static_cast<int>(*value);
  if (!value || clamped) repaired.emplace_back(name);
}

void Reader::operator()(const char* name, std::int64_t& v, IntRange range) {
  const auto* m = Member(name);
  if (!m) return;
  bool clamped = false;
  auto value = ReadInteger(*m, range, clamped);
  if (value) v = *value;
  if (!value || clamped) repaired.emplace_back(name);
}

void Reader::operator()(const char* name, bool& v) {
  const auto* m = Member(name);
  if (!m) return;
  if (m->is_boolean()) {
    v = m->get<bool>();
  } else {
    repaired.emplace_back(name);
  }
}

void Reader::operator()(const char* name, float& v, float min, float max) {
  const auto* m = Member(name);
  if (!m) return;
  if (!m->is_number()) {
    repaired.emplace_back(name);
    return;
  }
  double d = m->get<double>();
  bool clamped = false;
  // Equal bounds, as in the defaults, mean no limits.
  if (max > min && (d < min || d > max)) {
    d = std::clamp(d, static_cast<double>(min), static_cast<double>(max));
    clamped = true;
  }
  // A number such as 1e300 is a valid double but has no finite float, so the field keeps its
  // default.
  if (!std::isfinite(static_cast<float>(d))) {
    repaired.emplace_back(name);
    return;
  }
  v = static_cast<float>(d);
  if (clamped) repaired.emplace_back(name);
}

void Reader::operator()(const char* name, std::string& v) {
  const auto* m = Member(name);
  if (!m) return;
  if (m->is_string()) {
    v = m->get<std::string>();
  } else {
    repaired.emplace_back(name);
  }
}

void Reader::operator()(const char* name, std::vector<int>& v, IntRange range) {
  const auto* m = Member(name);
  if (!m) return;
  if (!m->is_array()) {
    repaired.emplace_back(name);
    return;
  }
  range.min = std::max<std::int64_t>(range.min, INT_MIN);
  range.max = std::min<std::int64_t>(range.max, INT_MAX);
  // Non-integers are dropped and out-of-range numbers clamped, with the order kept. For a range
  // from 0 up, [3, "x", -2] becomes [3, 0], and the name is listed once however many elements were
  // bad.
  std::vector<int> out;
  bool bad = false;
  for (const auto& e : *m) {
    bool clamped = false;
    auto value = ReadInteger(e, range, clamped);
    if (value) out.push_back(static_cast<int>(*value));
    bad = bad || !value || clamped;
  }
  v = std::move(out);
  if (bad) repaired.emplace_back(name);
}

}  // namespace Manager::RecordJson
