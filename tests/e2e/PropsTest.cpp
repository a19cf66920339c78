// The props and the gold block's extras on the real game screen, each behind its switch: the
// B421 marker on a dangerous board, the B43221 banner, the gold countdown and the special-gold
// dialog. Screenshots (marker, banner, countdown, the dialog's demonstration) go under
// $SLIDESTACK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "dialogs/B43221Dialog.h"
#include "dialogs/SpecialGoldDialog.h"
#include "effects/B421Eff.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "effects/SpecialEffGoldCountDown.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/SceneScripts.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/SdkProxyController.h"
#include "services/ManagerDialog.h"
#include "support/FakeSdkClients.h"

namespace E2E {
namespace {

using Manager::ManagerDialog;
using Models::Blocks;
using Models::Constant;
using Models::Player;

// Row 0 waits for one cell: the single block above it, dragged one column right, drops in and
// clears the row with its gold bar.
const BlockRecords GoldBoard = {{2, 5, 0, 3, 0, 0}, {4, 1, 2, 0, 0, 0}, {1, 2, 6, 0, 0, 0},
                                {3, 3, 8, 0, 0, 0}, {2, 4, 12, 0, 0, 0}, {1, 3, 14, 0, 0, 0}};

// Some block that can slide one cell: [posIndex, columns].
std::pair<int, int> AnyMove() {
  // Takes the first block that qualifies, scanning up from cell 0, and tries right before left, so
  // the same board gives the same move. Empty cells, zero lengths and stones are passed over.
  for (int p = 0; p < Models::BoardCells; ++p) {
    const Models::BlockData b = Blocks::GetBlockDataByIndex(p);
    if (!b || (*b)[+Blocks::Key::Length] == 0 || (*b)[+Blocks::Key::Special] == Blocks::SpecialStone) continue;
    const int length = (*b)[+Blocks::Key::Length];
    const int column = p % Models::BoardLie;
    // The column test keeps the neighbour in the same row. With eight columns, a length-3 block at
    // column 4 has 4 + 3 = 7, so cell 7 of its row is checked; at column 5 the sum is 8 and p +
    // length would already be the first cell of the next row.
    if (column + length < Models::BoardLie && Blocks::IsEmpty(p + length)) return {p, 1};
    // Without the column check, p - 1 for a block at column 0 would be the last cell of the row
    // before, or -1 for cell 0.
    if (column > 0 && Blocks::IsEmpty(p - 1)) return {p, -1};
  }
  // No block can slide; callers must check for the negative index before they drag.
  return {-1, 0};
}

// Answers "y" to the demoAd key and hands back the caller's default for other keys, so the rest of
// the app's settings stay as they are.
class DemoAdsClient : public PlatformTest::FakeSdkClient {
 public:
  std::string GetAppInfo(const std::string& k, const std::string& defVal) override {
    return k == "demoAd" ? "y" : defVal;
  }
};

// Installs the demo client for each test, but leaves the ads controller out until a test calls
// AddDemoAds, so a test decides when videos become available.
class PropsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    UseSdkClient(std::make_shared<DemoAdsClient>());
    draws = getenv("SLIDESTACK_SHOT_DIR") != nullptr;
  }
  // The ads controller the app's splash makes, with demo videos that reward at once.
  void AddDemoAds() {
    Engine::GameObject* go = Game().World().CreateObject("Platform");
    go->AddComponent<MyApp::Utils::SdkProxyController>();
    go->AddComponent<MyApp::Utils::AdsController>();
    Frames(1);
  }
  // A finger taps the middle of the object.
  void Tap(Engine::GameObject* target) {
    ASSERT_TRUE(target && target->ActiveInHierarchy());
    const Engine::Rect r = target->LocalRect();
    Engine::Vec2 at;
    // The rect's own x and y are added to half its size, so the middle comes out right wherever
    // the object's origin lies: x = -50 with width 100 gives 0.
    ASSERT_TRUE(Engine::EventSystem::LocalPointToScreenPoint(target, {r.x + r.width / 2, r.y + r.height / 2}, at));
    // Press and release fall in separate frames, so the game sees a finger that is down before it
    // sees it lifted; the last frame lets the release act before the caller checks anything.
    Engine::Input::InjectTouchDown(0, at.x, at.y);
    Frames(1);
    Engine::Input::InjectTouchUp(0, at.x, at.y);
    Frames(1);
  }
  static UI::EffectController& Effects() { return *UI::SceneScripts::Get<UI::EffectController>(); }
  static Engine::GameObject* Marker() { return Engine::World::Get().Find("B421(Clone)"); }
  static Engine::GameObject* Banner() { return ManagerDialog::IsExistDialog(UI::B43221Dialog::DialogName); }
};

// ---- the B421 marker ----

TEST_F(PropsTest, TheB421MarkerSitsOnTheBlockOfFourAndATapBreaksIt) {
  // The switch is set through StartWith's callback, and the nine rows are high enough to raise the
  // danger warning that brings the marker.
  StartWith(NineRows(), {}, 0, "3", [] { Constant::B421Switch = true; });
  ASSERT_TRUE(Effects().IsB421EffShowing()) << "the danger warning brings the offer";
  Engine::GameObject* marker = Marker();
  ASSERT_NE(marker, nullptr);
  UI::BlockItem* target = ViewAt(Blocks::GetB421Block());
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetLength(), 4);
  EXPECT_EQ(marker->Parent(), target->GetGameObject());
  EXPECT_EQ(Status().b421_Count, 1);
  const int index = target->GetPosIndex();
  const int colour = target->GetColor();
  // The block's colour is the index into the marker's sprites, so the picture must match the block
  // it sits on.
  EXPECT_EQ(marker->GetComponent<Engine::Image>()->GetSprite(), Effects().b421EffImgs[static_cast<std::size_t>(colour)]);

  // A second offer while it shows changes nothing.
  UI::BlockItem* other = ViewAt(index == 0 ? 8 : 0);
  // The other view comes from cell 0, or from cell 8, the start of the next row, when the target
  // itself starts at 0, so the two blocks differ.
  Effects().AddB421Eff(other);
  EXPECT_EQ(marker->Parent(), target->GetGameObject());

  // It wiggles: ten units right and back, three times, then rests.
  const float x0 = marker->LocalPosition().x;
  // The marker returns to x0 between swings, so the furthest point is collected frame by frame;
  // its position at the end would show nothing. The half unit of tolerance allows for a peak that
  // falls between two frames.
  float most = x0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    most = std::max(most, marker->LocalPosition().x);
  }
  EXPECT_NEAR(most - x0, 10.0f, 0.5f);
  Screenshot("props_b421_marker");

  // Nothing while a block is dragged, nor while a turn resolves; other buttons mean nothing.
  Player::SetIsBlockMoving(true);
  // OnBtnClk is called directly, past the touch handling, so it is the marker's own check of the
  // player's state that must refuse.
  marker->GetComponent<UI::B421Eff>()->OnBtnClk("ad");
  Player::SetIsBlockMoving(false);
  Player::SetUserCanMove(false);
  marker->GetComponent<UI::B421Eff>()->OnBtnClk("ad");
  Player::SetUserCanMove(true);
  // Both flags are back to normal here, so the unknown button name is the one reason left for
  // nothing to happen.
  marker->GetComponent<UI::B421Eff>()->OnBtnClk("video");
  EXPECT_TRUE(Effects().IsB421EffShowing());
  EXPECT_FALSE(Status().b421_Clk);

  // The tap: the video rewards and the block of four breaks into single cells.
  AddDemoAds();
  Tap(marker);
  // The click shows at once, but the use is checked after input opens again, because the breaking
  // of the block runs as part of a turn.
  EXPECT_TRUE(Status().b421_Clk);
  EXPECT_FALSE(Effects().IsB421EffShowing());
  ASSERT_TRUE(StepUntilInput());
  EXPECT_TRUE(Status().b421_Use);
  // Uses the index saved before the tap. The four cells the block covered, index to index + 3,
  // must each hold a block of length 1.
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*Blocks::GetBlockDataByIndex(index + i))[+Blocks::Key::Length], 1) << Picture();
  ExpectViewsMatchModel();
}

TEST_F(PropsTest, NoMarkerWithTheSwitchOff) {
  StartWith(NineRows(), {});
  // Shows that the board is dangerous, so the two missing offers below are down to the switches
  // and not to a harmless board.
  EXPECT_TRUE(Effects().IsShowingDeadWarning());
  EXPECT_FALSE(Effects().IsB421EffShowing());
  EXPECT_EQ(Banner(), nullptr);
}

// ---- the B43221 banner ----

TEST_F(PropsTest, TheBannerOpensOnDangerAndItsAdBreaksTheLongBlocks) {
  StartWith(NineRows(), {}, 0, "3", [] { Constant::B43221Switch = true; });
  Engine::GameObject* banner = Banner();
  ASSERT_NE(banner, nullptr) << "the danger warning brings the offer";
  auto* dialog = banner->GetComponent<UI::B43221Dialog>();
  RunFor(0.6);
  EXPECT_EQ(dialog->StartSlideNumber(), Status().SlideNumber);
  EXPECT_NEAR(banner->LocalPosition().x, 0.0f, 0.5f) << "slid in";
  EXPECT_FLOAT_EQ(banner->LocalScale().x, 2.0f);
  Screenshot("props_b43221_banner");

  // "ad" while the player cannot move does nothing.
  Player::SetUserCanMove(false);
  // Compared by pointer afterwards: the same banner must still be open, not a new one put in its
  // place.
  dialog->OnBtnClk("ad");
  Player::SetUserCanMove(true);
  ASSERT_EQ(Banner(), banner);
  EXPECT_FALSE(Status().DWAD_CLICK);

  AddDemoAds();
  Tap(banner->FindChild("btnAd"));
  EXPECT_TRUE(Status().DWAD_CLICK);
  // The click stores the slide number it came at, 0 here because no drag has been played.
  EXPECT_EQ(Status().DWAD_CLICK_SLIDENUMBER, 0);
  EXPECT_EQ(Banner(), nullptr);
  ASSERT_TRUE(StepUntilInput());
  EXPECT_TRUE(Status().DWAD_USE);
  // Goes over the whole board, not just the blocks seen at the start; empty cells have no data to
  // read and are skipped.
  for (int i = 0; i < Models::BoardCells; ++i) {
    const Models::BlockData b = Blocks::GetBlockDataByIndex(i);
    if (b) {
      EXPECT_LE((*b)[+Blocks::Key::Length], 2) << "cell " << i << "\n" << Picture();
    }
  }
  ExpectViewsMatchModel();
}

TEST_F(PropsTest, TheBannerWithdrawsAfterThreeMovesAndANewRoundClosesIt) {
  // This board is low, so danger does not open the banner; the test registers its prefab and
  // creates it by hand.
  StartWith({{2, 1, 0, 0, 0, 0}, {1, 3, 5, 0, 0, 0}}, {{{1, 2, 7, 0, 0, 0}}, {{1, 4, 0, 0, 0, 0}}, {{1, 5, 3, 0, 0, 0}}}, 0,
            "3", [] { Constant::B43221Switch = true; });
  ManagerDialog::AddDialog(UI::B43221Dialog::DialogName, UI::MaterPool::Instace->B43221Dialog);
  ASSERT_NE(ManagerDialog::CreateDialog(UI::B43221Dialog::DialogName), nullptr);
  Frames(1);
  const int moves = Status().SlideNumber;
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Banner(), nullptr) << "after " << i << " moves";
    // Looked up afresh for each move, since the drag before it, with its falls and new row, has
    // changed the board.
    const auto [pos, columns] = AnyMove();
    ASSERT_GE(pos, 0) << Picture();
    PlayDrag(pos, columns);
  }
  // Each drag must count as exactly one slide; otherwise the banner's withdrawal would not prove
  // the limit of three.
  EXPECT_EQ(Status().SlideNumber, moves + 3);
  EXPECT_EQ(Banner(), nullptr);

  // The registration made above still holds, so the dialog can be created again by name alone.
  ASSERT_NE(ManagerDialog::CreateDialog(UI::B43221Dialog::DialogName), nullptr);
  Screen().RestartGame(false);
  Frames(1);
  EXPECT_EQ(Banner(), nullptr);
}

// ---- the gold countdown ----

TEST_F(PropsTest, TheGoldCountdownRunsFromFifteenAndTheBlockTurnsCommon) {
  // The first record is the gold bar: length 3, colour 5, starting at cell 2, with 3 in the
  // special field.
  StartWith({{3, 5, 2, 3, 0, 0}, {2, 1, 0, 0, 0, 0}, {2, 2, 5, 0, 0, 0}}, {}, 0, "3",
            [] { Constant::SpecialGoldCountDownSwitch = true; });
  int gold = -1;  // the start's top-up rows lifted it
  for (int i = 0; i < Models::BoardCells && gold < 0; ++i) {
    // HaveBlock comes first because the data of an empty cell must not be dereferenced. The loop
    // ends at the first gold block, and -1 remains if there is none.
    if (Blocks::HaveBlock(i) && (*Blocks::GetBlockDataByIndex(i))[+Blocks::Key::Special] == Blocks::SpecialGold) gold = i;
  }
  ASSERT_GE(gold, 0);
  Engine::GameObject* clock = Engine::World::Get().Find("SpecialEffGoldCountDown(Clone)");
  ASSERT_NE(clock, nullptr);
  auto* countDown = clock->GetComponent<UI::SpecialEffGoldCountDown>();
  const auto& digits = Effects().specialEffGoldCountDownNums;
  // A negative tens value stands for a one-digit number: num1 must be hidden and num2 centred at x
  // = 0. With two digits num2 moves to 18 to make room, so 15 is checked as (1, 5) and 9 as (-1,
  // 9).
  auto shows = [&](int tens, int units) {
    Engine::Image* a = countDown->num1.Get();
    Engine::Image* b = countDown->num2.Get();
    const bool two = tens >= 0;
    EXPECT_EQ(a->GetGameObject()->ActiveSelf(), two);
    if (two) {
      EXPECT_EQ(a->GetSprite(), digits[static_cast<std::size_t>(tens)]);
    }
    EXPECT_EQ(b->GetSprite(), digits[static_cast<std::size_t>(units)]);
    EXPECT_FLOAT_EQ(b->GetGameObject()->LocalPosition().x, two ? 18.0f : 0.0f);
  };
  EXPECT_EQ(countDown->RemainingTime(), 15);
  shows(1, 5);
  Screenshot("props_gold_countdown");
  // From a known moment: the first tick a row's rise later, then one a second; 9 comes six
  // seconds on, with one digit.
  const double start = Game().GameSeconds();
  countDown->StartCountDown();
  // The run is measured from start, so time already spent is taken off and errors do not add up.
  // At 6.3 s the tick for 9 has come and the one for 8 is still most of a second away.
  RunFor(start + 6.3 - Game().GameSeconds());
  EXPECT_EQ(countDown->RemainingTime(), 9);
  shows(-1, 9);
  // The tick that shows 0 is the last; about 16 s after the start the gold bar is a common one.
  RunFor(start + 15.9 - Game().GameSeconds());
  // At 15.9 s the clock shows 0 yet the bar is still gold; the change belongs to the second after
  // that tick, and the next 0.6 s reaches past it to about 16.5 s.
  EXPECT_EQ((*Blocks::GetBlockDataByIndex(gold))[+Blocks::Key::Special], Blocks::SpecialGold);
  EXPECT_EQ(countDown->RemainingTime(), 0);
  RunFor(0.6);
  EXPECT_EQ(Engine::World::Get().Find("SpecialEffGoldCountDown(Clone)"), nullptr);
  EXPECT_EQ((*Blocks::GetBlockDataByIndex(gold))[+Blocks::Key::Special], Blocks::SpecialNone);
  ExpectViewsMatchModel();
}

// ---- the special-gold dialog ----

TEST(SpecialGoldAdChoice, TheSwitchesAndWhatIsAvailablePickTheAd) {
  using UI::SpecialGoldDialog;
  using Choice = SpecialGoldDialog::AdChoice;
  // With both switches off only a rewarded ad will do; inter asks for an interstitial even when a
  // rewarded ad is ready; rvAndInter prefers the rewarded ad and falls back to the interstitial.
  struct Case {
    bool inter, rvAndInter, haveRewarded, haveInter;
    Choice expected;
  } cases[] = {
      {false, false, true, true, Choice::Rewarded},   {false, false, false, true, Choice::None},
      {true, false, true, true, Choice::Interstitial}, {true, false, true, false, Choice::None},
      {false, true, true, true, Choice::Rewarded},    {false, true, false, true, Choice::Interstitial},
      {false, true, false, false, Choice::None},      {true, true, false, false, Choice::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpecialGoldDialog::ChooseAd(c.inter, c.rvAndInter, c.haveRewarded, c.haveInter), c.expected)
        << c.inter << c.rvAndInter << c.haveRewarded << c.haveInter;
  }
}

TEST_F(PropsTest, AGoldClearWaitsForTheDialogWhoseDemonstrationLoops) {
  StartWith(GoldBoard, {}, 0, "3", [] { Constant::SpecialGoldAdClear = true; });
  // Cell 14 is row 1, column 6. One column right is cell 15, from which the block drops to cell 7
  // and completes row 0: 2 + 4 + 1 + 1 = 8 cells.
  StartTurn(14, 1);
  // Runs for a fixed time, because the turn is held by the dialog and waiting for input would not
  // end.
  RunFor(2.0);
  Engine::GameObject* go = ManagerDialog::IsExistDialog(UI::SpecialGoldDialog::DialogName);
  ASSERT_NE(go, nullptr) << "the gold clear opens the dialog";
  auto* dialog = go->GetComponent<UI::SpecialGoldDialog>();
  EXPECT_FALSE(Player::UserCanMove()) << "the turn waits";
  EXPECT_EQ(Status().SpecialGoldDialog, 1);
  EXPECT_TRUE(dialog->Demonstrating());
  EXPECT_TRUE(dialog->content->FindChild("animContent")->ActiveSelf());
  EXPECT_FALSE(dialog->content->FindChild("bg")->ActiveSelf());
  RunFor(0.6);
  EXPECT_FLOAT_EQ(dialog->content->LocalScale().x, 1.0f);
  RunFor(0.8);  // the lightning has struck
  Screenshot("props_gold_dialog_demo");
  EXPECT_EQ(dialog->DemoPasses(), 1);
  RunFor(3.0);
  // The dialog opened somewhere in the first 2 s, so it has now been up for 4.4 to about 6.4 s:
  // past the first 4 s loop and short of the third pass at 8 s.
  EXPECT_EQ(dialog->DemoPasses(), 2) << "the demonstration starts again every 4 s";

  // Closing goes on with the turn: the row clears with the gold bar as a common block.
  Tap(go->FindChild("content/btnClose"));
  EXPECT_EQ(ManagerDialog::IsExistDialog(UI::SpecialGoldDialog::DialogName), nullptr);
  ASSERT_TRUE(StepUntilInput());
  // The row did clear, so a count of 0 means that the gold went without its power; the video test
  // below expects 1 at the same point.
  EXPECT_EQ(Status().SpecialGoldShake, 0) << "no gold effect";
  ExpectViewsMatchModel();
}

TEST_F(PropsTest, TheGoldDialogsVideoGivesTheGoldItsPowerAndTheStillPictureStandsInElsewhere) {
  StartWith(GoldBoard, {}, 0, "3", [] {
    Constant::SpecialGoldAdClear = true;
    Constant::ShowSpecialGoldDialogAnim = false;
  });
  // The ads controller has to be there before the turn that opens the dialog, so that its play-on
  // button has a video to offer.
  AddDemoAds();
  StartTurn(14, 1);
  RunFor(2.0);
  Engine::GameObject* go = ManagerDialog::IsExistDialog(UI::SpecialGoldDialog::DialogName);
  ASSERT_NE(go, nullptr);
  auto* dialog = go->GetComponent<UI::SpecialGoldDialog>();
  EXPECT_FALSE(dialog->Demonstrating());
  EXPECT_TRUE(dialog->content->FindChild("bg")->ActiveSelf());
  EXPECT_FALSE(dialog->content->FindChild("animContent")->ActiveSelf());
  RunFor(0.6);
  Screenshot("props_gold_dialog_still");
  Tap(go->FindChild("content/btnPlayOn"));
  EXPECT_EQ(ManagerDialog::IsExistDialog(UI::SpecialGoldDialog::DialogName), nullptr);
  EXPECT_EQ(Status().SpecialGoldVideo, 1);
  EXPECT_EQ(Status().SpecialGoldVideoShow, 1);
  // The reward is marked as the gold one, which tells it apart from the other rewarded videos.
  EXPECT_EQ(Constant::RewardVideoType, "gold");
  ASSERT_TRUE(StepUntilInput());
  EXPECT_EQ(Status().SpecialGoldShake, 1) << "the rewarded gold clear";
  ExpectViewsMatchModel();
}

// ---- the older layouts' gold looks ----

TEST_F(PropsTest, TheGoldLookFollowsItsEffectTypeOutsideLayoutThree) {
  // Starts with layout "2", where the other tests here pass "3", because the looks checked below
  // belong to the older layouts.
  StartWith({{3, 5, 2, 3, 0, 0}, {2, 1, 0, 0, 0, 0}}, {}, 0, "2");
  UI::BlockItem* gold = nullptr;
  for (int i = 0; i < Models::BoardCells && !gold; ++i) {
    if (ViewAt(i) && ViewAt(i)->GetSpecial() == Blocks::SpecialGold) gold = ViewAt(i);
  }
  ASSERT_NE(gold, nullptr);
  // Gives the animator state of the glow under the block's gold skin, or an empty string if any
  // link is missing. A glow that is being destroyed counts as gone, so a look that has just been
  // replaced is not read by mistake.
  auto look = [&]() -> std::string {
    Engine::GameObject* skin = gold->GetGameObject()->FindChild("SpecialEffGold(Clone)");
    Engine::GameObject* glow = skin ? skin->FindChild("ClearSpecialEffGold(Clone)") : nullptr;
    auto* animator = glow && !glow->IsDestroying() ? glow->GetComponent<Engine::Animator>() : nullptr;
    return animator ? animator->CurrentState() : "";
  };
  Frames(1);
  EXPECT_EQ(look(), "daiji_3");
  Effects().ShowSpecialGoldOtherEff(gold, "tishi");
  Frames(1);
  EXPECT_EQ(look(), "tishi_3");
  // The capture begins after the two valid looks, so the single message counted below comes from
  // the unknown type. That type must also take the old glow away and not leave "tishi_3" playing.
  Engine::Log::Capture log;
  Effects().ShowSpecialGoldOtherEff(gold, "nosuch");
  Frames(1);
  EXPECT_EQ(look(), "");
  EXPECT_EQ(log.Count("no gold look"), 1);
}

}  // namespace
}  // namespace E2E
