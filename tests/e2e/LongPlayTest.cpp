// Many real turns on generated rows, in every variant: after each turn the views match the
// model one to one, the stored board is the board, and nothing was logged as an error.
#include <random>

#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"
#include "e2e/GameFixture.h"
#include "services/ManagerDialog.h"
#include "engine/log/Log.h"

namespace E2E {
namespace {

using Models::Blocks;

class LongPlay : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LongPlay, RandomMovesKeepViewsModelAndStoreTogether) {
  Engine::Log::Capture log;
  // Special blocks turn up early; rainbows where the variant keeps them.
  Start(GetParam(), [] {
    Models::Constant::SpecialRainbowSwitch = true;
    Models::Constant::BlockSpecialRate = 60;
    Models::Constant::SpecialBronzeRandom = "5,10,10";
    Models::Constant::SpecialGoldRandom = "10,20,20";
  });
  std::mt19937 pick(7);
  int turns = 0, rounds = 1;
  for (int attempt = 0; attempt < 400 && turns < 80; ++attempt) {
    if (Screen().RoundOver()) {
      // An overflowed round: close the second chance (and a game-over dialog, if the
      // greying got that far) as the player would, then start the next round from the
      // menu's restart.
      Manager::ManagerDialog::DestroyDialog("SecondChanceDialog");
      Manager::ManagerDialog::DestroyDialog("GameOverDialog");
      Screen().RestartGame(true);
      ASSERT_TRUE(StepUntilInput());
      ++rounds;
      continue;
    }
    std::vector<std::pair<int, int>> moves;  // posIndex, columns
    for (int p = 0; p < Models::BoardCells; ++p) {
      auto r = Blocks::GetBlockDataByIndex(p);
      if (!r || (*r)[0] == 0 || (*r)[+Blocks::Key::Special] == Blocks::SpecialStone) continue;
      const auto edge = Blocks::GetEdgeIndex(*r);
      for (int to = edge[0]; to <= edge[1]; ++to) {
        if (to != p % 8) moves.emplace_back(p, to - p % 8);
      }
    }
    if (moves.empty()) break;
    // Mostly the hint's move, so rounds last and rows clear; otherwise any legal move.
    auto [from, columns] = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(pick)];
    if (const auto tip = Blocks::GetClearTip(); tip && std::uniform_int_distribution<int>(0, 9)(pick) < 8) {
      from = (*tip)[2];
      columns = (*tip)[0];
    }
    PlayDrag(from, columns);
    ++turns;
    if (Screen().RoundOver()) continue;
    ASSERT_NO_FATAL_FAILURE(ExpectViewsMatchModel()) << "after turn " << turns << Picture();
    EXPECT_EQ(Manager::ManagerLocalData::GetStringData("BLOCKS_DATA"), Models::BoardToJson(Blocks::GetBlocksData()));
  }
  EXPECT_EQ(turns, 80);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::Log::Level::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Variants, LongPlay, ::testing::Values("1", "2", "3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string("Variant") + info.param;
                         });

}  // namespace
}  // namespace E2E
