/*
 * Looks up texts in tables that load on first use and then stay in one function-local state. Get
 * and Format go through GetIn, which tries the asked language, then the other, then hands back the
 * name; Format fills the placeholders in what it found. SetLanguage changes which table is tried
 * first, then calls the listeners. Nothing here takes a lock, so calls must not overlap across
 * threads.
 */
#include "util/Texts.h"

#include <map>
#include <set>

#include "engine/log/Log.h"
#include "util/JsonParse.h"

namespace Other {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  // Chinese until the game picks one at start-up: the game's own texts are Chinese.
  Language current = Language::Chinese;
  // Indexed by Index(). An empty optional means not tried yet; a failed load is kept as an empty
  // table, so the resource is not read again on every lookup.
  std::optional<Table> tables[2];
  std::set<std::string, std::less<>> reportedMissing;
  std::map<int, std::function<void(Language)>> listeners;
  int nextToken = 1;
};

State& S() {
  static State state;
  return state;
}

int Index(Language language) { return language == Language::Chinese ? 0 : 1; }

Table LoadTable(Language language) {
  Table table;
  std::string resource = "data/texts/" + std::string(Texts::Code(language));
  auto j = Models::JsonResource::Load(resource);
  if (!j) return table;
  if (!j->is_object()) {
    Engine::Log::Warn("text table {} is not an object of names to texts; no texts in that language", resource);
    return table;
  }
  for (const auto& [name, text] : j->items()) {
    if (text.is_string())
      table.emplace(name, text.get<std::string>());
    else
      Engine::Log::Warn("text table {}: {} is not a text; skipped", resource, name);
  }
  return table;
}

const Table& TableOf(Language language) {
  auto& slot = S().tables[Index(language)];
  if (!slot) slot = LoadTable(language);
  return *slot;
}

}  // namespace

const std::string& Texts::Get(std::string_view name) { return GetIn(S().current, name); }

// The returned reference points into a table or into reportedMissing. Both are node-based, so
// later inserts leave it valid; ResetState does not.
const std::string& Texts::GetIn(Language first, std::string_view name) {
  Language second = first == Language::Chinese ? Language::English : Language::Chinese;
  for (Language language : {first, second}) {
    const Table& table = TableOf(language);
    if (auto it = table.find(name); it != table.end()) {
      // The set is shared with the not-found case below, so a name is logged once in all,
      // whichever case met it first.
      if (language != first && S().reportedMissing.emplace(name).second)
        Engine::Log::Warn("text {} has no {} version; showing the other language", name, Code(first));
      return it->second;
    }
  }
  auto [it, fresh] = S().reportedMissing.emplace(name);
  if (fresh) Engine::Log::Warn("text {} is in no text table; showing its name", name);
  return *it;
}

namespace {

template <typename Args>
std::string Fill(const std::string& pattern, const Args& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i + 1);
      // Accepts one or two digits: "{12}" has close - i equal to 3. "{}", "{123}", "{x}" and an
      // index past the arguments fall through and are copied as they stand.
      if (close != std::string::npos && close > i + 1 && close - i <= 3) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') digits = false;
          else index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
        }
        if (digits && index < args.size()) {
          // Arguments go straight to the output and are not scanned again, so one that contains
          // "{0}" stays as it is.
          out += *(args.begin() + static_cast<std::ptrdiff_t>(index));
          i = close + 1;
          continue;
        }
      }
    }
    out += pattern[i++];
  }
  return out;
}

}  // namespace

std::string Texts::Format(std::string_view name, std::initializer_list<std::string_view> args) {
  return Fill(Get(name), args);
}

std::string Texts::Format(std::string_view name, std::span<const std::string> args) { return Fill(Get(name), args); }

Language Texts::Current() { return S().current; }

void Texts::SetLanguage(Language language) {
  if (S().current == language) return;
  S().current = language;
  // Copy first: a listener may rebuild a screen that adds or removes listeners.
  auto listeners = S().listeners;
  // A listener removed during this loop still gets its call, from the copy.
  for (auto& [token, listener] : listeners) listener(language);
}

int Texts::AddChanged(std::function<void(Language)> listener) {
  int token = S().nextToken++;
  S().listeners.emplace(token, std::move(listener));
  return token;
}

void Texts::RemoveChanged(int token) { S().listeners.erase(token); }

std::optional<Language> Texts::Parse(std::string_view code) {
  if (code == "zh") return Language::Chinese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::string_view Texts::Code(Language language) { return language == Language::Chinese ? "zh" : "en"; }

Language Texts::FromSystemLanguage(std::string_view systemLanguage) {
  return systemLanguage.starts_with("Chinese") ? Language::Chinese : Language::English;
}

std::vector<std::string> Texts::Names(Language language) {
  std::vector<std::string> names;
  for (const auto& [name, text] : TableOf(language)) names.push_back(name);
  return names;
}

// Drops the tables, listeners and log memory and restarts tokens at 1, so references and tokens
// from before must not be used afterwards.
void Texts::ResetState() { S() = State{}; }

}  // namespace Other
