// The fixture itself: a drag by cell goes through the real input path and ends a turn; a
// restart resumes the round from its save point.
#include "e2e/GameFixture.h"

#include "data/PlayerPrefsX.h"
#include "engine/input/Input.h"

namespace E2E {
namespace {

class GameFixtureTest : public GameFixture {};

// Row 0 misses its first cell; the single block above slides into the gap and the row clears.
const BlockRecords GapBoard = {{3, 2, 1, 0, 0, 0}, {4, 3, 4, 0, 0, 0}, {1, 1, 9, 0, 0, 0}, {2, 4, 12, 0, 0, 0}};
const std::vector<BlockRecords> KnownRows = {{{2, 5, 0, 0, 0, 0}, {3, 4, 3, 0, 0, 0}, {2, 1, 6, 0, 0, 0}},
                                             {{1, 2, 0, 0, 0, 0}, {4, 3, 2, 0, 0, 0}},
                                             {{2, 2, 0, 0, 0, 0}, {2, 3, 4, 0, 0, 0}}};

TEST_F(GameFixtureTest, ADragByCellPlaysOneTurnThroughTheFinger) {
  SaveBoard(GapBoard);
  QueueRows(KnownRows);
  Start();
  ASSERT_EQ(Picture().substr(8 * 9), ".1..2-..\n.3--4---\n");
  ExpectViewsMatchModel();
  PlayDrag(9, -1);
  EXPECT_EQ(Score(), 8);
  EXPECT_EQ(Status().SlideNumber, 1);
  EXPECT_EQ(Status().RemoveNumber, 1);
  ExpectViewsMatchModel();
  // A drag into a wall is no turn: the view goes back and input stays open.
  const std::string before = Picture();
  EXPECT_TRUE(DragBlock(Models::Blocks::GetHangNum() * 8 - 8, -1));
  Frames(30);
  EXPECT_TRUE(App::HeadlessGame::InputOpen());
  EXPECT_EQ(Picture(), before);
  ExpectViewsMatchModel();
}

// The engine still reports a lifted finger in the frame after its release; a press of the same
// finger in the very next frame is a new press, whether the first touch was a tap on a button
// or a drag that went nowhere.
TEST_F(GameFixtureTest, TheSameFingerPressingAgainInTheNextFrameDrags) {
  SaveBoard(GapBoard);
  QueueRows(KnownRows);
  Start();
  const auto empty = App::HeadlessGame::CellScreenPoint(70);
  ASSERT_TRUE(empty);
  Engine::Input::InjectTouchDown(0, empty->x, empty->y);
  Frames(1);
  Engine::Input::InjectTouchUp(0, empty->x, empty->y);
  Frames(1);
  ASSERT_TRUE(App::HeadlessGame::InputOpen());
  ASSERT_TRUE(DragBlock(4, 1));  // into the wall: no turn
  ASSERT_TRUE(App::HeadlessGame::InputOpen());
  ASSERT_TRUE(DragBlock(9, -1));
  if (App::HeadlessGame::InputOpen()) Frames(1);
  EXPECT_FALSE(App::HeadlessGame::InputOpen()) << "the press right after a release was taken for the same hold";
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Status().SlideNumber, 1);
}

TEST_F(GameFixtureTest, ARestartResumesTheSavedRound) {
  SaveBoard(GapBoard);
  QueueRows(KnownRows);
  Start("2");
  PlayDrag(9, -1);
  const std::string board = Picture();
  const int slides = Status().SlideNumber;
  Restart();
  EXPECT_EQ(Picture(), board);
  EXPECT_EQ(Score(), 8);
  EXPECT_EQ(Status().SlideNumber, slides);
  ExpectViewsMatchModel();
}

// Closing the game while a turn resolves (the window's close, Ctrl-C) lets the turn reach its
// save point first: the resumed round has the turn's board with the turn's score, never the
// old board with a new score.
TEST_F(GameFixtureTest, ClosingDuringATurnResumesAfterTheWholeTurn) {
  SaveBoard(GapBoard);
  QueueRows(KnownRows);
  Start();
  ASSERT_TRUE(DragBlock(9, -1));
  Frames(5);
  ASSERT_FALSE(App::HeadlessGame::InputOpen());
  ASSERT_TRUE(MyApp::Utils::PlayerPrefsX::IsFlushHeld()) << "the turn holds its writes";
  Restart();
  EXPECT_EQ(Score(), 8);
  EXPECT_EQ(Status().SlideNumber, 1);
  EXPECT_EQ(Status().RemoveNumber, 1);
  EXPECT_EQ(Picture().find(".1..2-..\n.3--4---\n"), std::string::npos) << "the board before the turn came back";
  ExpectViewsMatchModel();
}

}  // namespace
}  // namespace E2E
