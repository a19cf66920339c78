/*
 * Turns stored texts into typed values and keeps the undo history of boards and scores paired. A
 * save compares the new board with the stored one, pushes a stored board that differs, with its
 * score, onto two newest-first lists, then overwrites both. An undo reads an entry from both
 * lists, makes it the saved pair and trims the lists. A process-wide State caches the last texts
 * seen, to spare decoding and checking.
 */
#include "data/ManagerLocalData.h"

#include <algorithm>
#include <climits>

#include <fmt/ranges.h>

#include "util/OutsideJson.h"

namespace Manager {
namespace {

using MyApp::Utils::PlayerPrefsX;

constexpr std::string_view KeyBoard = "BLOCKS_DATA";
constexpr std::string_view KeyLastBoard = "LAST_BLOCKS_DATA";
constexpr std::string_view KeyLastBoards = "LAST_BLOCKS_DATAS";
constexpr std::string_view KeyLastScore = "LAST_SCORE_CUR";
constexpr std::string_view KeyLastScores = "LAST_SCORE_CURS";
constexpr std::string_view KeyScore = "SCORE_CUR";

// The board history is ~20 board texts inside one JSON array; decoding it on every save
// dominated the save point, so the last decoded form is kept beside the text it came from.
struct State {
  // The cached list is valid only while this equals the text under LAST_BLOCKS_DATAS, so a write
  // made past StoreHistory is noticed by comparison.
  std::string historyText;
  std::vector<std::string> history;
  // The board text this process last saved: it is known sound and already in its written
  // form, so the next save need not parse it again.
  std::string savedBoardText;
};

State& S() {
  static State state;
  return state;
}

// Board texts are digits, commas, brackets and "null": they go into the history array
// without the per-character escaping pass, which dominated the save point.
std::string EncodeHistory(const std::vector<std::string>& history) {
  std::string out = "[";
  for (std::size_t i = 0; i < history.size(); ++i) {
    if (i > 0) out.push_back(',');
    const auto& e = history[i];
    // A control character, quote, backslash or non-ASCII byte sends the entry through the JSON
    // library; pasted raw, it could make the whole history array unreadable. An entry such as
    // [null,[2,1,3,0,0,0]] is plain and only gets quotes.
    bool plain = std::all_of(e.begin(), e.end(), [](char c) {
      return c >= 0x20 && c != '"' && c != '\\' && static_cast<unsigned char>(c) < 0x80;
    });
    if (plain) {
      out.push_back('"');
      out += e;
      out.push_back('"');
    } else {
      out += nlohmann::json(e).dump();
    }
  }
  out.push_back(']');
  return out;
}

void StoreHistory(std::vector<std::string> history) {
  auto& s = S();
  // The text is encoded before history is moved from. Caching it with the list lets the next
  // GetLastBlocksDatas find equal texts and skip decoding.
  s.historyText = EncodeHistory(history);
  s.history = std::move(history);
  ManagerLocalData::SetStringData(KeyLastBoards, s.historyText);
}

template <typename T>
std::vector<T> PushFront(const std::vector<T>& old, T value) {
  std::vector<T> out;
  out.reserve(std::min<std::size_t>(old.size() + 1, ManagerLocalData::MAX_LENGTH));
  out.push_back(std::move(value));
  // The new value takes one place, so at most 19 old entries follow: pushing onto a full list of
  // 20 drops the oldest.
  for (std::size_t i = 0; i < old.size() && i + 1 < static_cast<std::size_t>(ManagerLocalData::MAX_LENGTH); ++i) {
    out.push_back(old[i]);
  }
  return out;
}

// The length must not be 0, or the subtraction would wrap to a huge index; callers test for an
// empty history first. With 5 entries, steps 2 gives index 1, steps 9 gives 4 and steps 0 gives 0.
std::size_t EntryIndex(std::size_t length, int steps) {
  std::size_t s = static_cast<std::size_t>(std::max(steps, 1));
  return std::min(length, s) - 1;
}

}  // namespace

bool ManagerLocalData::HaveData(std::string_view key) { return PlayerPrefsX::HasKey(key); }

void ManagerLocalData::ClearData(std::string_view key) {
  if (HaveData(key)) PlayerPrefsX::DeleteKey(key);
}

void ManagerLocalData::SaveData() { PlayerPrefsX::SaveImmediately(); }

void ManagerLocalData::DeleteAll() { PlayerPrefsX::DeleteAll(); }

int ManagerLocalData::GetIntData(std::string_view key) { return HaveData(key) ? PlayerPrefsX::GetInt(key) : 0; }

float ManagerLocalData::GetFloatData(std::string_view key) {
  return HaveData(key) ? PlayerPrefsX::GetFloat(key) : 0.0f;
}

std::string ManagerLocalData::GetStringData(std::string_view key) {
  return HaveData(key) ? PlayerPrefsX::GetString(key) : std::string{};
}

void ManagerLocalData::SetIntData(std::string_view key, int value) { PlayerPrefsX::SetInt(key, value); }
void ManagerLocalData::SetFloatData(std::string_view key, float value) { PlayerPrefsX::SetFloat(key, value); }
void ManagerLocalData::SetStringData(std::string_view key, std::string_view value) {
  PlayerPrefsX::SetString(key, value);
}
void ManagerLocalData::SetSettingStringData(std::string_view key, std::string_view value) {
  PlayerPrefsX::SetSettingString(key, value);
}
void ManagerLocalData::SetSettingFloatData(std::string_view key, float value) {
  PlayerPrefsX::SetSettingFloat(key, value);
}

std::optional<nlohmann::json> ManagerLocalData::ParseStored(std::string_view key, std::string& text) {
  text = GetStringData(key);
  if (text.empty()) return std::nullopt;
  std::string why;
  auto j = Other::ParseOutsideJson(text, why);
  if (!j) Engine::Log::Warn("{}: stored text is {}; it is ignored", key, why);
  return j;
}

void ManagerLocalData::LogRepairs(std::string_view key, const std::vector<std::string>& repaired) {
  if (repaired.empty()) return;
  Engine::Log::Warn("{}: stored members of the wrong type or out of range were reset or clamped: {}", key,
                    fmt::join(repaired, ", "));
}

std::optional<std::vector<int>> ManagerLocalData::DecodeInts(const nlohmann::json& j, std::string_view key) {
  if (!j.is_array()) {
    Engine::Log::Warn("{}: stored text is not a JSON array; it is ignored", key);
    return std::nullopt;
  }
  std::vector<int> out;
  out.reserve(j.size());
  bool dropped = false;
  for (const auto& e : j) {
    bool clamped = false;
    auto v = RecordJson::ReadInteger(e, {INT_MIN, INT_MAX}, clamped);
    // An integer that does not fit an int is dropped, not clamped as in DecodeCounts. Later
    // entries move up: [4,"x",7] becomes [4,7].
    if (v && !clamped) {
      out.push_back(static_cast<int>(*v));
    } else {
      dropped = true;
    }
  }
  if (dropped) Engine::Log::Warn("{}: entries that are not ints were dropped", key);
  return out;
}

std::optional<std::vector<std::string>> ManagerLocalData::DecodeStrings(const nlohmann::json& j,
                                                                        std::string_view key) {
  if (!j.is_array()) {
    Engine::Log::Warn("{}: stored text is not a JSON array; it is ignored", key);
    return std::nullopt;
  }
  std::vector<std::string> out;
  out.reserve(j.size());
  bool dropped = false;
  for (const auto& e : j) {
    if (e.is_string()) {
      out.push_back(e.get<std::string>());
    } else {
      dropped = true;
    }
  }
  if (dropped) Engine::Log::Warn("{}: entries that are not strings were dropped", key);
  return out;
}

std::optional<std::map<std::string, int>> ManagerLocalData::DecodeCounts(const nlohmann::json& j,
                                                                         std::string_view key) {
  if (!j.is_object()) {
    Engine::Log::Warn("{}: stored text is not a JSON object; it is ignored", key);
    return std::nullopt;
  }
  std::map<std::string, int> out;
  std::vector<std::string> repaired;
  for (const auto& [name, value] : j.items()) {
    bool clamped = false;
    auto v = RecordJson::ReadInteger(value, {0, INT_MAX}, clamped);
    // A clamped count is kept and reported; an unreadable one is left out of the map and reported
    // too.
    if (v) out[name] = static_cast<int>(*v);
    if (!v || clamped) repaired.push_back(name);
  }
  LogRepairs(key, repaired);
  return out;
}

std::optional<Models::BoardData> ManagerLocalData::ReadBoard(std::string_view text, std::string_view sourceKey) {
  std::string why;
  auto board = Models::BoardFromJson(text, &why);
  if (board) return board;
  std::string keep = std::string(sourceKey) + std::string(RejectedSuffix);
  Engine::Log::Warn("{}: stored board rejected ({}); its text is kept under {}", sourceKey, why, keep);
  // The text is copied aside before returning, because SaveBlocksData goes on to overwrite the
  // source key. BLOCKS_DATA is kept under BLOCKS_DATA_REJECTED, replacing any text put there
  // earlier.
  SetStringData(keep, text);
  return std::nullopt;
}

void ManagerLocalData::SetLastBlocksData(std::span<const Models::BlockData> value) {
  SetLastBlocksData(Models::BoardToJson(value));
}

void ManagerLocalData::SetLastBlocksData(std::string_view boardJson) {
  // LAST_BLOCKS_DATA mirrors the top of the history, so a repeat is found without decoding the
  // list. The early return skips the score push too, so neither history grows.
  if (HaveData(KeyLastBoard) && GetStringData(KeyLastBoard) == boardJson) return;
  auto history = PushFront(GetLastBlocksDatas(), std::string(boardJson));
  SetStringData(KeyLastBoard, boardJson);
  StoreHistory(std::move(history));
  // The board being pushed is the one saved at the previous save point, and its score was
  // written beside it; "LAST_SCORE_CUR" is only right when that turn scored exactly once,
  // so it serves as the fallback for a store written without the paired score.
  int score = HaveData(BoardScoreKey) ? GetIntData(BoardScoreKey) : GetIntData(KeyLastScore);
  SetLastScoreCur(score);
}

std::vector<std::string> ManagerLocalData::GetLastBlocksDatas() {
  auto& s = S();
  std::string text = GetStringData(KeyLastBoards);
  if (text.empty()) return {};
  // A text that cannot be decoded is cached as an empty list, so it is logged once and not at
  // every call.
  if (text != s.historyText) {
    s.history = GetTableData<std::vector<std::string>>(KeyLastBoards).value_or(std::vector<std::string>{});
    s.historyText = std::move(text);
  }
  return s.history;
}

std::optional<Models::BoardData> ManagerLocalData::GetLastBlocksData(int steps) {
  auto history = GetLastBlocksDatas();
  std::string text;
  if (!history.empty()) {
    text = history[EntryIndex(history.size(), steps)];
  } else if (HaveData(KeyLastBoard)) {
    // Without a list, the single last board serves whatever number of steps is asked for.
    text = GetStringData(KeyLastBoard);
  }
  if (text.empty()) return std::nullopt;
  return ReadBoard(text, history.empty() ? KeyLastBoard : KeyLastBoards);
}

// Negative steps drop nothing, where GetLastBlocksData counts them as 1. With 5 entries and steps
// 2, entries 2 to 4 stay and entry 2 becomes LAST_BLOCKS_DATA; steps of 5 or more delete both
// keys, and UndoLastBlocksData then finds no history.
void ManagerLocalData::RevokeLastBlocksData(int steps) {
  auto history = GetLastBlocksDatas();
  std::size_t s = static_cast<std::size_t>(std::max(steps, 0));
  if (s < history.size()) {
    std::vector<std::string> rest(history.begin() + static_cast<std::ptrdiff_t>(s), history.end());
    SetStringData(KeyLastBoard, rest.front());
    StoreHistory(std::move(rest));
  } else {
    ClearData(KeyLastBoard);
    ClearData(KeyLastBoards);
  }
}

void ManagerLocalData::SetLastScoreCur(int score) { SetTableData(KeyLastScores, PushFront(GetLastScoreCurs(), score)); }

std::vector<int> ManagerLocalData::GetLastScoreCurs() {
  return GetTableData<std::vector<int>>(KeyLastScores).value_or(std::vector<int>{});
}

int ManagerLocalData::GetLastScoreCur(int steps) {
  auto history = GetLastScoreCurs();
  if (!history.empty()) return history[EntryIndex(history.size(), steps)];
  return HaveData(KeyLastScore) ? GetIntData(KeyLastScore) : 0;
}

// Must be called with the same steps as RevokeLastBlocksData, or the remaining boards would be
// paired with the wrong scores.
void ManagerLocalData::RevokeLastScoreCur(int steps) {
  auto history = GetLastScoreCurs();
  std::size_t s = static_cast<std::size_t>(std::max(steps, 0));
  if (s >= history.size()) {
    ClearData(KeyLastScores);
  } else {
    SetTableData(KeyLastScores, std::vector<int>(history.begin() + static_cast<std::ptrdiff_t>(s), history.end()));
  }
}

void ManagerLocalData::SaveBlocksData(std::span<const Models::BlockData> board) {
  std::string current = Models::BoardToJson(board);
  if (HaveData(KeyBoard)) {
    std::string stored = GetStringData(KeyBoard);
    // Saving an unchanged board adds no undo step, but the score may have moved on, so it is still
    // refreshed.
    if (stored == current) {
      SetIntData(BoardScoreKey, GetIntData(KeyScore));
      return;
    }
    // A match means this process wrote the text, so the check is skipped. The push must come
    // before the writes below, since it takes its score from BLOCKS_DATA_SCORE, which still
    // belongs to the stored board.
    if (stored == S().savedBoardText) {
      SetLastBlocksData(stored);
    } else if (auto board = ReadBoard(stored, KeyBoard)) {
      // A stored board that fails the check is logged and kept aside by ReadBoard; it never
      // enters the history.
      std::string storedJson = Models::BoardToJson(*board);
      // Comparing the re-encoded text keeps a stored board that differs only in white space out of
      // the history.
      if (storedJson != current) SetLastBlocksData(storedJson);
    }
  }
  SetStringData(KeyBoard, current);
  S().savedBoardText = std::move(current);
  SetIntData(BoardScoreKey, GetIntData(KeyScore));
}

void ManagerLocalData::SaveReadyRows(const Models::ReadyRows& rows) {
  // An empty list deletes the key, because ReadyRowsFromJson requires at least one row.
  if (rows.empty()) {
    ClearData(ReadyRowsKey);
    return;
  }
  SetStringData(ReadyRowsKey, Models::ReadyRowsToJson(rows));
}

std::optional<Models::ReadyRows> ManagerLocalData::GetReadyRows() {
  const std::string text = GetStringData(ReadyRowsKey);
  if (text.empty()) return std::nullopt;
  std::string why;
  auto rows = Models::ReadyRowsFromJson(text, &why);
  // Unlike a rejected board, this text is not copied aside; it stays under its key until that is
  // next written or cleared.
  if (!rows) Engine::Log::Warn("{}: stored rows rejected ({}); the coming rows are drawn again", ReadyRowsKey, why);
  return rows;
}

std::optional<ManagerLocalData::UndoEntry> ManagerLocalData::UndoLastBlocksData(int steps) {
  if (!HaveData(KeyLastBoard)) return std::nullopt;
  // Raised to 1 here so the getters and the revokers below work with the same number.
  steps = std::max(steps, 1);
  // Board and score are read before the histories are trimmed, as trimming shifts the indexes.
  // With boards b0, b1, b2 and steps 2, b1 and its score become the saved pair and b2 is the only
  // entry left.
  auto board = GetLastBlocksData(steps);
  if (!board) return std::nullopt;
  UndoEntry entry{*board, GetLastScoreCur(steps)};
  // savedBoardText is not updated here, so unless the texts happen to match, the next save of a
  // different board checks this one again before pushing it.
  SetStringData(KeyBoard, Models::BoardToJson(entry.board));
  SetIntData(BoardScoreKey, entry.score);
  RevokeLastBlocksData(steps);
  RevokeLastScoreCur(steps);
  return entry;
}

// Drops only the caches, not stored data: the next read of a stored history decodes it again.
void ManagerLocalData::ResetState() { S() = State{}; }

}  // namespace Manager
