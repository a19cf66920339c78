// Rows queued ahead of the generator (the board lab's "queue").
#include "RowsFixture.h"

namespace {

using Models::BlockRecord;
using Models::Blocks;

class QueuedRowsTest : public BoardFixture::RowsTest {};

TEST_F(QueuedRowsTest, QueuedRowsComeFirstAsFreshCopiesThenTheGeneratorFollows) {
  const std::vector<std::vector<BlockRecord>> rows = {{{2, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}}, {{4, 5, 1, 2, 0, 0}}};
  Blocks::QueueNextRows(rows);
  const Models::BlockRow first = Blocks::GetNextBlocksData();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(*first[0], rows[0][0]);
  EXPECT_EQ(*first[1], rows[0][1]);
  (*first[0])[2] = 5;  // the board moves the record it got; the next hand-out is untouched
  const Models::BlockRow second = Blocks::GetNextBlocksData();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(*second[0], rows[1][0]);
  EXPECT_EQ(Blocks::QueuedRowsLeft(), 0u);
  const Models::BlockRow drawn = Blocks::GetNextBlocksData();
  EXPECT_FALSE(drawn.empty()) << "the generator takes over";
}

}  // namespace
