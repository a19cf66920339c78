/*
 * Checks the stored game data: the board and score histories used by undo, the typed getters, and
 * the handling of damaged records. SaveBlocksData moves the board stored so far into the history
 * together with the score it was saved with, then stores the new one; UndoLastBlocksData goes back
 * the other way. The two histories are kept newest first and have to stay in step, or an undone
 * board would come back with another board's score. Tests that need damaged input write raw text
 * under a key, and then read it through the typed calls while capturing the log.
 */
#include "data/ManagerLocalData.h"

#include "StoreFixture.h"
#include "data/AFData.h"
#include "data/GameStatus.h"
#include "data/GuideData.h"
#include "data/RateData.h"
#include "data/LoginData.h"
#include "engine/log/Log.h"

using Manager::ManagerLocalData;
using Models::BoardData;

namespace {

// A distinct sound board per n: one block of length 1..4 and colour 1..5 in row 0.
BoardData Board(int n) {
  BoardData b;
  for (auto& e : b) e = Models::NewEmptyBlock();
  // There are 9 - length starts at which a block fits in 8 columns, so the remainder keeps it
  // inside the row. For n = 5 this gives length 2, start 1 and colour 1; for n = 1 it gives length
  // 2, start 0 and colour 2.
  const int length = 1 + n % 4;
  const int pos = (n / 4) % (9 - length);
  b[pos] = Models::NewBlock({length, 1 + n % 5, pos, 0, 0, 0});
  return b;
}

std::string Json(int n) { return Models::BoardToJson(Board(n)); }

class ManagerLocalDataTest : public StoreFixture {};

TEST_F(ManagerLocalDataTest, BoardHistoryPushDedupeDepthReadAndPop) {
  ManagerLocalData::SetLastBlocksData(Board(1));
  ManagerLocalData::SetLastBlocksData(Board(1));  // same board on top: nothing changes
  EXPECT_EQ(ManagerLocalData::GetLastBlocksDatas().size(), 1u);
  EXPECT_EQ(ManagerLocalData::GetLastScoreCurs().size(), 1u);

  // With Board(1) this makes 25 pushes against a depth of 20, so boards 1 to 5 fall off the old
  // end and 25 down to 6 remain.
  for (int n = 2; n <= 25; ++n) ManagerLocalData::SetLastBlocksData(Board(n));
  auto history = ManagerLocalData::GetLastBlocksDatas();
  ASSERT_EQ(history.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(history[i], Json(25 - i)) << i;  // newest first
  EXPECT_EQ(ManagerLocalData::GetStringData("LAST_BLOCKS_DATA"), Json(25));
  EXPECT_EQ(ManagerLocalData::GetLastScoreCurs().size(), 20u);

  // Dropping the 17 newest of 20 leaves boards 8, 7 and 6, so one step back now reads board 8.
  ManagerLocalData::RevokeLastBlocksData(17);
  ASSERT_EQ(ManagerLocalData::GetLastBlocksDatas().size(), 3u);
  auto read = [](int steps) { return Models::BoardToJson(*ManagerLocalData::GetLastBlocksData(steps)); };
  EXPECT_EQ(read(1), Json(8));
  EXPECT_EQ(read(3), Json(6));
  EXPECT_EQ(read(5), Json(6));  // deeper than the history: the oldest
  EXPECT_EQ(read(0), Json(8));  // below 1 counts as 1
  EXPECT_EQ(read(-3), Json(8));

  ManagerLocalData::RevokeLastBlocksData(2);
  EXPECT_EQ(ManagerLocalData::GetLastBlocksDatas(), std::vector<std::string>{Json(6)});
  // The single key follows the new top of the history after a pop.
  EXPECT_EQ(ManagerLocalData::GetStringData("LAST_BLOCKS_DATA"), Json(6));
  ManagerLocalData::RevokeLastBlocksData(1);
  // Popping the last entry removes both keys instead of leaving an empty list behind.
  EXPECT_FALSE(ManagerLocalData::HaveData("LAST_BLOCKS_DATA"));
  EXPECT_FALSE(ManagerLocalData::HaveData("LAST_BLOCKS_DATAS"));
  EXPECT_FALSE(ManagerLocalData::GetLastBlocksData(1));
}

TEST_F(ManagerLocalDataTest, ScoreHistoryReadAndPop) {
  EXPECT_EQ(ManagerLocalData::GetLastScoreCur(1), 0);
  ManagerLocalData::SetIntData("LAST_SCORE_CUR", 77);
  EXPECT_EQ(ManagerLocalData::GetLastScoreCur(1), 77);  // no history yet: the single key
  for (int s : {10, 20, 30}) ManagerLocalData::SetLastScoreCur(s);
  EXPECT_EQ(ManagerLocalData::GetLastScoreCurs(), (std::vector<int>{30, 20, 10}));
  EXPECT_EQ(ManagerLocalData::GetLastScoreCur(2), 20);
  // A step deeper than the list gives the oldest score and step 0 the newest, the same clamping as
  // for boards.
  EXPECT_EQ(ManagerLocalData::GetLastScoreCur(9), 10);
  EXPECT_EQ(ManagerLocalData::GetLastScoreCur(0), 30);
  ManagerLocalData::RevokeLastScoreCur(2);
  EXPECT_EQ(ManagerLocalData::GetLastScoreCurs(), (std::vector<int>{10}));
  // Unlike the board history, pushing and popping scores leaves the single key alone.
  EXPECT_EQ(ManagerLocalData::GetIntData("LAST_SCORE_CUR"), 77);  // untouched
  ManagerLocalData::RevokeLastScoreCur(1);
  EXPECT_FALSE(ManagerLocalData::HaveData("LAST_SCORE_CURS"));
}

// Turns as the game plays them: set the score(s) of the turn, then the end-of-turn save.
// Each undo must bring back a board together with the score it was saved with.
TEST_F(ManagerLocalDataTest, UndoRestoresTheScoreThatWasSavedWithTheBoard) {
  int score = 0;
  // The old score is written before the new one, so after two scoring steps in one turn
  // LAST_SCORE_CUR holds 80, although the board being replaced was saved with 50. A history built
  // from that key would pair the wrong score.
  auto setScore = [&](int s) {  // what Player::SetCurScore writes
    ManagerLocalData::SetIntData("LAST_SCORE_CUR", score);
    score = s;
    ManagerLocalData::SetIntData("SCORE_CUR", s);
  };
  setScore(0);
  ManagerLocalData::SaveBlocksData(Board(1));  // saved with 0
  setScore(50);
  ManagerLocalData::SaveBlocksData(Board(2));  // one scoring step: saved with 50
  ManagerLocalData::SaveBlocksData(Board(3));  // no score: saved with 50
  setScore(80);
  setScore(130);
  ManagerLocalData::SaveBlocksData(Board(4));  // two scoring steps: saved with 130
  ManagerLocalData::SaveBlocksData(Board(4));  // unchanged board: no push

  // The newest board, 4, is the current one and not yet history; an entry is made when the next
  // different board replaces it.
  EXPECT_EQ(ManagerLocalData::GetLastBlocksDatas(), (std::vector<std::string>{Json(3), Json(2), Json(1)}));
  EXPECT_EQ(ManagerLocalData::GetLastScoreCurs(), (std::vector<int>{50, 50, 0}));

  // Two steps back over boards 3, 2, 1 lands on board 2. Both 3 and 2 leave the history, since
  // board 2 becomes the current board again.
  auto undo = ManagerLocalData::UndoLastBlocksData(2);
  ASSERT_TRUE(undo);
  EXPECT_EQ(Models::BoardToJson(undo->board), Json(2));
  EXPECT_EQ(undo->score, 50);
  EXPECT_EQ(ManagerLocalData::GetStringData("BLOCKS_DATA"), Json(2));
  EXPECT_EQ(ManagerLocalData::GetLastBlocksDatas(), std::vector<std::string>{Json(1)});
  EXPECT_EQ(ManagerLocalData::GetLastScoreCurs(), std::vector<int>{0});

  // Play on from the undone board: its own score goes with it into the history.
  setScore(undo->score);
  setScore(60);
  ManagerLocalData::SaveBlocksData(Board(5));
  // Board 2 enters the history with its restored 50; the new 60 belongs to board 5, which is now
  // current.
  EXPECT_EQ(ManagerLocalData::GetLastScoreCurs(), (std::vector<int>{50, 0}));
  EXPECT_EQ(ManagerLocalData::GetLastBlocksDatas(), (std::vector<std::string>{Json(2), Json(1)}));
}

// The history and its pairing survive a restart: a new process reads them from the file.
TEST_F(ManagerLocalDataTest, HistorySurvivesARestartInItsStoredForm) {
  ManagerLocalData::SetIntData("SCORE_CUR", 10);
  ManagerLocalData::SaveBlocksData(Board(1));
  ManagerLocalData::SetIntData("SCORE_CUR", 20);
  ManagerLocalData::SaveBlocksData(Board(2));
  ManagerLocalData::SetIntData("SCORE_CUR", 30);
  ManagerLocalData::SaveBlocksData(Board(3));
  ManagerLocalData::SetLastBlocksData(std::string_view("odd \"text\" \\ \n"));  // escaped on the way in
  // The file is reopened below, so the values have to be saved to it first.
  ManagerLocalData::SaveData();

  Engine::SettingsStore::OpenCurrent(_file);
  // Both layers above the store are reset as well, so that the checks read what the file holds and
  // not values left in memory.
  MyApp::Utils::PlayerPrefsX::ResetState();
  ManagerLocalData::ResetState();
  auto stored = nlohmann::json::parse(Store().GetString("LAST_BLOCKS_DATAS"));
  EXPECT_EQ(stored, (nlohmann::json{"odd \"text\" \\ \n", Json(2), Json(1)}));
  EXPECT_EQ(ManagerLocalData::GetLastScoreCurs(), (std::vector<int>{30, 20, 10}));
  // The third entry is board 1. The odd text on top is not a board, but it is only dropped on the
  // way and does not stop the undo.
  auto undo = ManagerLocalData::UndoLastBlocksData(3);
  ASSERT_TRUE(undo);
  EXPECT_EQ(Models::BoardToJson(undo->board), Json(1));
  EXPECT_EQ(undo->score, 10);
}

TEST_F(ManagerLocalDataTest, ABadStoredBoardNeverEntersTheHistory) {
  ManagerLocalData::SaveBlocksData(Board(1));
  nlohmann::json edited = nlohmann::json::parse(Json(1));
  // Length, colour and position are all valid and the cells are free, so the ice value alone makes
  // the board bad.
  edited[8] = {4, 2, 8, 0, 7, 0};  // ice 7
  ManagerLocalData::SetStringData("BLOCKS_DATA", edited.dump());
  Engine::Log::Capture capture;
  ManagerLocalData::SaveBlocksData(Board(2));
  EXPECT_EQ(capture.Count("BLOCKS_DATA: stored board rejected"), 1);
  // The bad board would have been pushed by this save. It is left out, yet the new board is still
  // stored.
  EXPECT_TRUE(ManagerLocalData::GetLastBlocksDatas().empty());
  EXPECT_EQ(ManagerLocalData::GetStringData("BLOCKS_DATA"), Json(2));
  ManagerLocalData::SaveBlocksData(Board(3));  // and the save point carries on as usual
  EXPECT_EQ(ManagerLocalData::GetLastBlocksDatas(), std::vector<std::string>{Json(2)});
}

TEST_F(ManagerLocalDataTest, UndoOfABadEntryChangesNothing) {
  ManagerLocalData::SetIntData("SCORE_CUR", 5);
  ManagerLocalData::SaveBlocksData(Board(1));
  ManagerLocalData::SaveBlocksData(Board(2));
  nlohmann::json entry = nlohmann::json::parse(Json(1));
  // Board(1) has its block at index 0, so a position of 9 breaks the rule that the two agree.
  entry[0][2] = 9;  // Pos no longer matches its index
  ManagerLocalData::SetTableData("LAST_BLOCKS_DATAS", std::vector<std::string>{entry.dump()});

  Engine::Log::Capture capture;
  EXPECT_FALSE(ManagerLocalData::UndoLastBlocksData(1));
  EXPECT_EQ(capture.Count("LAST_BLOCKS_DATAS: stored board rejected"), 1);
  EXPECT_EQ(ManagerLocalData::GetStringData("LAST_BLOCKS_DATAS_REJECTED"), entry.dump());
  // The entry is checked before anything is changed, so the current board and the history both
  // stay as they were.
  EXPECT_EQ(ManagerLocalData::GetStringData("BLOCKS_DATA"), Json(2));
  EXPECT_EQ(ManagerLocalData::GetLastBlocksDatas().size(), 1u);
}

TEST_F(ManagerLocalDataTest, TypedGettersTestPresenceFirst) {
  ManagerLocalData::SetIntData("GOLD", 12);
  EXPECT_EQ(ManagerLocalData::GetIntData("GOLD"), 12);
  ManagerLocalData::ClearData("GOLD");
  EXPECT_EQ(ManagerLocalData::GetIntData("GOLD"), 0);
  // Clearing a key that was not stored must pass quietly.
  ManagerLocalData::ClearData("never-there");
  EXPECT_EQ(ManagerLocalData::GetFloatData("ADREVENUE"), 0.0f);
  EXPECT_EQ(ManagerLocalData::GetStringData("MUSIC_ON_OFF"), "");
  ManagerLocalData::SetStringData("MUSIC_ON_OFF", "off");
  ManagerLocalData::DeleteAll();
  EXPECT_EQ(ManagerLocalData::GetStringData("MUSIC_ON_OFF"), "");
}

TEST_F(ManagerLocalDataTest, ANewGameStatusSerialisesWithItsFirstValues) {
  ManagerLocalData::SetTableData("GAME_STATUS", Manager::GameStatus{});
  auto j = nlohmann::json::parse(ManagerLocalData::GetStringData("GAME_STATUS"));
  // The exact count catches a member that is added to or lost from the stored form.
  EXPECT_EQ(j.size(), 55u);
  for (const auto& [name, value] : j.items()) {
    if (name == "videoReward") {
      // This is a string holding the word null, not a JSON null.
      EXPECT_EQ(value, "null");
    } else if (name == "IsFirstGetBestScorePreGame") {
      EXPECT_EQ(value, true);
    } else {
      // JSON comparison does not treat 0 and false as equal, so numbers and flags each need their
      // own test.
      EXPECT_TRUE(value == 0 || value == false) << name;
    }
  }
  EXPECT_EQ(ManagerLocalData::GetStringData("GAME_STATUS").find(' '), std::string::npos);

  Manager::GameStatus g;
  g.TotalBlockCount = 321;
  g.LastBronze = 150;
  g.LastGold = 300;
  g.InningTime = 12.5f;
  g.videoReward = "success";
  ManagerLocalData::SetTableData("GAME_STATUS", g);
  auto back = ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->TotalBlockCount, 321);
  EXPECT_EQ(back->LastBronze, 150);
  EXPECT_EQ(back->LastGold, 300);
  // 12.5 has an exact binary form, so the round trip can be compared without a tolerance.
  EXPECT_EQ(back->InningTime, 12.5f);
  EXPECT_EQ(back->videoReward, "success");
}

// Stored records are outside input: each bad form gives a default record or a repaired field,
// with exactly one log line.
TEST_F(ManagerLocalDataTest, BadRecordsFallBackOrAreRepairedWithOneLogLine) {
  struct Case {
    const char* key;
    const char* text;
    bool record;  // a record comes back (repaired) rather than nothing
  };
  const Case cases[] = {
      {"GAME_STATUS", R"({"SlideNumber":12,"RemoveNumber":-4,"Combo2Tip":"yes","InningTime":-1})", true},
      {"GAME_STATUS", R"({"SlideNumber":12)", false},
      {"GAME_STATUS", R"([1,2,3])", false},
      {"AF", R"({"guide_end":1,"level_2":true})", true},
      {"AF", "not json", false},
      {"LOGIN", R"({"dayNum":-7,"dayStepArr":[1,"x",-2],"_firstDateTime":"soon"})", true},
      {"GUIDE", R"({"step":-1,"end":false})", true},
      {"RATE", R"({"count":-2,"showRound":"5"})", true},
  };
  for (const auto& c : cases) {
    ManagerLocalData::SetStringData(c.key, c.text);
    Engine::Log::Capture capture;
    bool got = false;
    std::string key = c.key;
    // The record type is a template argument fixed at compile time, so the key has to choose the
    // call by hand.
    if (key == "GAME_STATUS") got = ManagerLocalData::GetTableData<Manager::GameStatus>(key).has_value();
    if (key == "AF") got = ManagerLocalData::GetTableData<Manager::AFData>(key).has_value();
    if (key == "LOGIN") got = ManagerLocalData::GetTableData<Manager::LoginData>(key).has_value();
    if (key == "GUIDE") got = ManagerLocalData::GetTableData<Manager::GuideData>(key).has_value();
    if (key == "RATE") got = ManagerLocalData::GetTableData<Manager::RateData>(key).has_value();
    EXPECT_EQ(got, c.record) << c.key << " " << c.text;
    // The first case has three bad members and still gives one line, so repairs are reported per
    // record and not per member.
    EXPECT_EQ(capture.Lines().size(), 1u) << c.key << " " << c.text;
  }

  ManagerLocalData::SetStringData("GAME_STATUS", cases[0].text);
  auto g = *ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS");
  EXPECT_EQ(g.SlideNumber, 12);
  EXPECT_EQ(g.RemoveNumber, 0);
  EXPECT_FALSE(g.Combo2Tip);
  EXPECT_EQ(g.InningTime, 0.0f);
  EXPECT_TRUE(g.IsFirstGetBestScorePreGame);  // missing members keep their first values

  ManagerLocalData::SetStringData("LOGIN", cases[5].text);
  auto login = *ManagerLocalData::GetTableData<Manager::LoginData>("LOGIN");
  // The fallback depends on the member: a negative dayNum becomes -1, while a negative
  // RemoveNumber above became 0.
  EXPECT_EQ(login.dayNum, -1);
  // Of the three stored entries two come back: 1 is kept, one bad entry becomes 0 and the other is
  // dropped.
  EXPECT_EQ(login.dayStepArr, (std::vector<int>{1, 0}));
  EXPECT_EQ(login._firstDateTime, 0);

  ManagerLocalData::SetStringData("PROP_DATA", R"({"b421":3,"b43221":-1,"x":"many"})");
  Engine::Log::Capture capture;
  auto props = *ManagerLocalData::GetTableData<std::map<std::string, int>>("PROP_DATA");
  // A negative amount is kept as 0, but an entry whose value is not a number is left out of the
  // map.
  EXPECT_EQ(props, (std::map<std::string, int>{{"b421", 3}, {"b43221", 0}}));
  EXPECT_EQ(capture.Lines().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ManagerLocalDataTest, DeeplyNestedStoredTextIsRefusedWithOneLineEach) {
  // Over 100000 levels of brackets are enough to exhaust the stack of a parser that recurses per
  // level, so the depth limit has to act before such a parse. The brackets are balanced, which
  // leaves depth as the reason for refusal.
  const std::string deep = "[" + std::string(100000, '[') + std::string(100000, ']') + "]";
  ManagerLocalData::SetStringData("GAME_STATUS", "{\"SlideNumber\":3,\"x\":" + deep + "}");
  ManagerLocalData::SetStringData("LAST_BLOCKS_DATAS", deep);
  ManagerLocalData::SetStringData("BLOCKS_DATA", deep);
  ManagerLocalData::SetStringData("LAST_BLOCKS_DATA", "[[0,0,0,0,0,0],[0,0");  // cut short
  Engine::Log::Capture capture;
  EXPECT_FALSE(ManagerLocalData::GetTableData<Manager::GameStatus>("GAME_STATUS"));
  EXPECT_TRUE(ManagerLocalData::GetLastBlocksDatas().empty());
  EXPECT_FALSE(ManagerLocalData::GetTableData<BoardData>("BLOCKS_DATA"));
  EXPECT_FALSE(ManagerLocalData::GetTableData<BoardData>("LAST_BLOCKS_DATA"));
  // One line each for the status record, the history list and the current board. The cut-short
  // board fails as invalid JSON instead and makes the fourth line.
  EXPECT_EQ(capture.Count("nested deeper than 64 levels"), 3);
  EXPECT_EQ(capture.Count("LAST_BLOCKS_DATA: stored board rejected (not valid JSON)"), 1);
  EXPECT_EQ(capture.Lines().size(), 4u);
  // A refused board is kept aside as it was, for diagnosis, even when it is not JSON.
  EXPECT_TRUE(ManagerLocalData::GetStringData("BLOCKS_DATA_REJECTED") == deep);
  EXPECT_EQ(ManagerLocalData::GetStringData("LAST_BLOCKS_DATA_REJECTED"), "[[0,0,0,0,0,0],[0,0");
}

}  // namespace
