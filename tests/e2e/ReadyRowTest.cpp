// The ready strip promises the next row. The rows already drawn are saved with the board, so
// closing the game, or losing it to a kill, never draws them again: a restart cannot reroll
// the coming row.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/SimBot.h"
#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"
#include "e2e/GameFixture.h"
#include "e2e/StoreHarness.h"
#include "engine/log/Log.h"
#include "game/ReadyGroup.h"

namespace E2E {
namespace {

using Manager::ManagerLocalData;
using Models::Blocks;

std::string Queue(const UI::GamePlayDialog& screen) { return Models::ReadyRowsToJson(screen.ReadyBlocksData()); }

// The strip as drawn: "x+width" of every bar, in units of the board.
std::string Strip(UI::GamePlayDialog& screen) {
  std::string out;
  auto* ready = screen.readyGroup ? screen.readyGroup->GetComponent<UI::ReadyGroup>() : nullptr;
  if (!ready) return "no strip";
  for (const auto& bar : ready->Items()) {
    if (!bar) continue;
    out += std::to_string(static_cast<int>(bar->LocalPosition().x)) + "+" +
           std::to_string(static_cast<int>(bar->Size().x)) + " ";
  }
  return out;
}

// Some move a finger could make now.
std::pair<int, int> SomeMove() {
  const auto moves = App::LegalMoves();
  if (moves.empty()) return {-1, 0};
  return {moves.front()[2], moves.front()[0]};
}

// Row 0 of the board in the stored rows' form.
std::string BottomRow() {
  std::vector<Models::BlockData> blocks;
  for (int c = 0; c < Models::BoardLie; ++c) {
    if (auto r = Blocks::GetBlockDataByIndex(c); r && (*r)[+Blocks::Key::Length] > 0) blocks.push_back(r);
  }
  return Models::ReadyRowsToJson({blocks});
}

class ReadyRowTest : public GameFixture {};

TEST_F(ReadyRowTest, ThreeRestartsShowTheSameComingRowAndItIsTheOneThatRises) {
  Start();
  const auto [pos, cols] = SomeMove();
  ASSERT_GE(pos, 0) << Picture();
  PlayDrag(pos, cols);
  const std::string queue = Queue(Screen());
  const std::string strip = Strip(Screen());
  ASSERT_NE(strip, "");
  EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::ReadyRowsKey), queue);
  for (int restart = 1; restart <= 3; ++restart) {
    SCOPED_TRACE("restart " + std::to_string(restart));
    Restart();
    EXPECT_EQ(Queue(Screen()), queue);
    EXPECT_EQ(Strip(Screen()), strip);
  }
  // What the strip showed is what comes up: row 0 in the frame the row rises, before anything
  // can fall into it.
  const std::string front = Models::ReadyRowsToJson({Screen().ReadyBlocksData().front()});
  const auto [pos2, cols2] = SomeMove();
  ASSERT_GE(pos2, 0) << Picture();
  StartTurn(pos2, cols2);
  for (int i = 0; i < 240 && Queue(Screen()) == queue; ++i) Frames(1);
  ASSERT_NE(Queue(Screen()), queue) << "no row rose";
  EXPECT_EQ(BottomRow(), front);
  EXPECT_TRUE(StepUntilInput());
}

// The text under the key at start-up, or nothing; the queue it must give ("" = drawn as a store
// without the key gives it); the log lines it costs.
struct StoredRowsCase {
  const char* name;
  std::optional<std::string> stored;
  std::string expected;
  int lines;
};

class StoredRowsTest : public GameFixture, public ::testing::WithParamInterface<StoredRowsCase> {};

TEST_P(StoredRowsTest, AreReadAsWrittenOrDrawnAgainWithOneLine) {
  const StoredRowsCase& c = GetParam();
  SaveBoard(OneRowBoard, 0, 1000000);
  if (c.stored) ManagerLocalData::SetStringData(ManagerLocalData::ReadyRowsKey, *c.stored);
  Engine::Log::Capture capture;
  Start();
  EXPECT_EQ(capture.Count("READY_BLOCKS_DATA: stored rows rejected"), c.lines);
  if (c.expected.empty()) {
    // Drawn as the game always drew them: two rows and one more behind.
    EXPECT_EQ(Screen().ReadyBlocksData().size(), 3u);
  } else {
    EXPECT_EQ(Queue(Screen()), c.expected);
  }
  // Either way the save point that ends start-up keeps what is shown now.
  EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::ReadyRowsKey), Queue(Screen()));
}

const std::string TwoRows = "[[[4,2,0,0,0,0],[3,1,4,0,0,0]],[[2,5,1,0,2,0]]]";

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredRowsTest,
    ::testing::Values(StoredRowsCase{"before_rows_were_kept", std::nullopt, "", 0},
                      StoredRowsCase{"as_written", TwoRows, TwoRows, 0},
                      // Variant 3 has no rainbow blocks: a row drawn under other switches rises without it.
                      StoredRowsCase{"switched_off_rainbow", "[[[3,3,2,1,0,0]]]", "[[[3,3,2,0,0,0]]]", 0},
                      StoredRowsCase{"not_json", "[[[4,2,0", "", 1}, StoredRowsCase{"no_rows", "[]", "", 1},
                      StoredRowsCase{"two_blocks_on_one_cell", "[[[4,2,0,0,0,0],[2,1,3,0,0,0]]]", "", 1},
                      StoredRowsCase{"past_the_rows_end", "[[[3,2,6,0,0,0]]]", "", 1}),
    [](const ::testing::TestParamInfo<StoredRowsCase>& info) { return std::string(info.param.name); });

TEST_F(ReadyRowTest, ANewRoundForgetsTheRowsOfTheRoundBefore) {
  StartWith(OneRowBoard, {{{4, 2, 0, 0, 0, 0}}, {{2, 1, 0, 0, 0, 0}}}, 0, "3");
  ManagerLocalData::SaveData();
  Screen().RestartGame(true);
  // Until the new round's first save point nothing of the old queue is left to restore.
  EXPECT_FALSE(ManagerLocalData::HaveData(ManagerLocalData::ReadyRowsKey));
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::ReadyRowsKey), Queue(Screen()));
}

// A kill is not a close: nothing runs on the way out. The child reports its queue through a
// pipe, then dies; the parent starts on the same store.
class ReadyRowKillTest : public GameFixture {
 protected:
  std::string KilledChildQueue(const std::function<std::string()>& body) {
    int fds[2];
    if (!StoreHarness::QuiesceForFork()) return "threads left before the fork";
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
      close(fds[0]);
      const std::string queue = body();
      if (write(fds[1], queue.data(), queue.size()) != static_cast<ssize_t>(queue.size())) _exit(4);
      close(fds[1]);
      raise(SIGKILL);
      _exit(3);
    }
    close(fds[1]);
    std::string queue;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) queue.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get to its kill";
    return queue;
  }
};

TEST_F(ReadyRowKillTest, AKillBetweenTurnsKeepsTheComingRow) {
  const std::string queue = KilledChildQueue([this] {
    Start();
    const auto [pos, cols] = SomeMove();
    if (pos < 0) return std::string("no move");
    PlayDrag(pos, cols);
    return Queue(Screen());
  });
  ASSERT_EQ(queue.rfind("[[[", 0), 0u) << queue;
  Start();
  EXPECT_EQ(Queue(Screen()), queue);
}

TEST_F(ReadyRowKillTest, AKillMidTurnKeepsTheRowsOfTheTurnBefore) {
  // Two known rows: the drag raises the first, and the kill comes after the rise, before the
  // turn's save point.
  const std::vector<BlockRecords> rows = StackingRows(2);
  const std::string before = KilledChildQueue([this, &rows] {
    StartWith(OneRowBoard, rows);
    ManagerLocalData::SaveData();
    const std::string queue = Queue(Screen());
    StartTurn(12, 3);
    for (int i = 0; i < 240 && Queue(Screen()) == queue; ++i) Frames(1);
    if (Queue(Screen()) == queue || Models::Player::UserCanMove()) return std::string("the row never rose mid-turn");
    return queue;
  });
  ASSERT_EQ(before.rfind("[[[", 0), 0u) << before;
  Start();
  EXPECT_EQ(Queue(Screen()), before);
  EXPECT_EQ(Models::BoardToJson(Blocks::GetBlocksData()), Models::BoardToJson(BoardOf(OneRowBoard)));
}

}  // namespace
}  // namespace E2E
