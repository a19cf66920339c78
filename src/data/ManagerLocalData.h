#pragma once
// The game's facade over the settings store: typed getters with defaults, records and lists
// as JSON text ("table data"), and the two 20-deep history stacks (boards and scores) that
// the undo and the second chance wind back through. Every board read back is validated
// first; a bad one is never handed out.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/BoardJson.h"
#include "data/PlayerPrefsX.h"
#include "data/RecordJson.h"
#include "engine/log/Log.h"

namespace Manager {

template <typename T>
concept StoredRecord = requires(T& t, RecordJson::Writer& w) { T::Fields(t, w); };

class ManagerLocalData {
 public:
  static constexpr int MAX_LENGTH = 20;
  // The score that belongs to the board under "BLOCKS_DATA", written with it, so the undo
  // history pairs each board with its own score.
  static constexpr std::string_view BoardScoreKey = "BLOCKS_DATA_SCORE";
  // A rejected stored board is kept under its key + this suffix for diagnosis.
  static constexpr std::string_view RejectedSuffix = "_REJECTED";

  static void InitData() {}
  static bool HaveData(std::string_view key);
  static void ClearData(std::string_view key);
  static void SaveData();
  static void DeleteAll();

  static int GetIntData(std::string_view key);
  static float GetFloatData(std::string_view key);
  static std::string GetStringData(std::string_view key);
  static void SetIntData(std::string_view key, int value);
  static void SetFloatData(std::string_view key, float value);
  static void SetStringData(std::string_view key, std::string_view value);
  // A player's setting (music, sound, vibration): saved at the next SaveData even while a turn
  // holds its own writes back, and without them.
  static void SetSettingStringData(std::string_view key, std::string_view value);
  static void SetSettingFloatData(std::string_view key, float value);

  // Records (GameStatus, AFData, LoginData, GuideData, RateData), int and string lists,
  // string → int maps and boards.
  template <typename T>
  static void SetTableData(std::string_view key, const T& value) {
    SetStringData(key, Encode(value));
  }
  // nullopt for a missing or empty text, and (with one log line) for text that is not JSON
  // or not of the expected shape; callers then start from a new default. A record with a
  // member of the wrong type or out of range comes back repaired (also one log line).
  template <typename T>
  static std::optional<T> GetTableData(std::string_view key);

  // Board history, newest first, at most MAX_LENGTH. Pushing the board that is already on
  // top does nothing; a push also pushes the score that belonged to that board.
  static void SetLastBlocksData(std::span<const Models::BlockData> value);
  static void SetLastBlocksData(std::string_view boardJson);
  static std::vector<std::string> GetLastBlocksDatas();
  // The board steps turns back (steps < 1 counts as 1; deeper than the history gives the
  // oldest); nullopt when there is none or the entry is not a sound board.
  static std::optional<Models::BoardData> GetLastBlocksData(int steps);
  static void RevokeLastBlocksData(int steps);

  static void SetLastScoreCur(int score);
  static std::vector<int> GetLastScoreCurs();
  static int GetLastScoreCur(int steps);  // steps < 1 counts as 1
  static void RevokeLastScoreCur(int steps);

  // The end-of-turn save of the board: when the stored board differs from board, the stored
  // one goes onto the history with its score; then board is stored with the current score.
  static void SaveBlocksData(std::span<const Models::BlockData> board);

  // The rows already drawn to rise next, written with the board at every save point (inside the
  // same held turn) and deleted with it, so a restart shows the coming row it would have shown.
  static constexpr std::string_view ReadyRowsKey = "READY_BLOCKS_DATA";
  static void SaveReadyRows(const Models::ReadyRows& rows);
  // nullopt when none are stored (a store from before the rows were kept: the caller draws
  // them as it always did) and, with one log line, when the text fails the check.
  static std::optional<Models::ReadyRows> GetReadyRows();

  struct UndoEntry {
    Models::BoardData board;
    int score = 0;
  };
  // Winds back steps turns: the board and score steps back become the saved board and its
  // score, and both histories drop their newest steps entries. The caller installs the board
  // and sets the score (Player::SetCurScore). nullopt, with nothing changed, when there is no
  // history or its entry is not a sound board.
  static std::optional<UndoEntry> UndoLastBlocksData(int steps);

  // Validates a stored board; a bad one is kept under sourceKey + RejectedSuffix and logged.
  static std::optional<Models::BoardData> ReadBoard(std::string_view text, std::string_view sourceKey);

  static void ResetState();

 private:
  template <typename T>
  static std::string Encode(const T& value) {
    if constexpr (StoredRecord<T>) {
      return RecordJson::ToJson(value);
    } else if constexpr (std::is_same_v<T, Models::BoardData>) {
      return Models::BoardToJson(value);
    } else {
      return nlohmann::json(value).dump();
    }
  }
  static std::optional<nlohmann::json> ParseStored(std::string_view key, std::string& text);
  static std::optional<std::vector<int>> DecodeInts(const nlohmann::json& j, std::string_view key);
  static std::optional<std::vector<std::string>> DecodeStrings(const nlohmann::json& j, std::string_view key);
  static std::optional<std::map<std::string, int>> DecodeCounts(const nlohmann::json& j, std::string_view key);
  static void LogRepairs(std::string_view key, const std::vector<std::string>& repaired);
};

template <typename T>
std::optional<T> ManagerLocalData::GetTableData(std::string_view key) {
  std::string text;
  auto j = ParseStored(key, text);
  if (!j) return std::nullopt;
  if constexpr (StoredRecord<T>) {
    std::vector<std::string> repaired;
    auto record = RecordJson::FromJson<T>(*j, repaired);
    if (!record) {
      Engine::Log::Warn("{}: stored record is not a JSON object; a new record is used", key);
      return std::nullopt;
    }
    LogRepairs(key, repaired);
    return record;
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    return DecodeInts(*j, key);
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    return DecodeStrings(*j, key);
  } else if constexpr (std::is_same_v<T, std::map<std::string, int>>) {
    return DecodeCounts(*j, key);
  } else {
    static_assert(sizeof(T) == 0, "no stored form for this type");
  }
}

// A board goes straight to the board check, which keeps aside even text that is not JSON.
template <>
inline std::optional<Models::BoardData> ManagerLocalData::GetTableData<Models::BoardData>(std::string_view key) {
  const std::string text = GetStringData(key);
  if (text.empty()) return std::nullopt;
  return ReadBoard(text, key);
}

}  // namespace Manager
