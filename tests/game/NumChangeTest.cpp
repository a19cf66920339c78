/*
 * Counts a label from the number it shows to a target with Other::NumChange and checks the text
 * after a fixed number of frames. The fixture steps a world at 60 frames per second, and two
 * counters record how often the change and end callbacks run. The cases cover separators, counting
 * down, targets that start no count, text that is no number, and a label destroyed halfway.
 * Tweens, time scale and constants are static, so the fixture puts them back after each test.
 */
#include "services/NumChange.h"

#include "board/Constant.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class NumChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Models::Constant::ResetState();
    TweenManager::ResetState();
    world = std::make_unique<World>();
    label = GameObject::Create("label")->AddComponent<Text>();
  }
  // Tweens go first, while the label and the counters their callbacks use are still alive. The
  // time scale is restored because one test sets it to zero, which would carry over into the next.
  void TearDown() override {
    TweenManager::ResetState();
    world.reset();
    Models::Constant::ResetState();
    Time::SetTimeScale(1.0f);
  }
  // A count of 1.0 s therefore takes 60 frames and one of 0.5 s takes 30.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
  }

  std::unique_ptr<World> world;
  Text* label = nullptr;
  int changes = 0;
  int ends = 0;
  std::function<void()> OnChange() {
    return [this] { ++changes; };
  }
  std::function<void()> OnEnd() {
    return [this] { ++ends; };
  }
};

TEST_F(NumChangeTest, CountsWithSeparatorsOnUnscaledTimeAndEndsExactly) {
  label->SetText("1,200");
  Time::SetTimeScale(0.0f);  // a paused game still counts
  std::vector<std::string> shown;
  auto seq = Other::NumChange(label, 1234567, 1.0f, [&] { shown.push_back(label->GetText()); }, true, OnEnd());
  ASSERT_NE(seq, nullptr);
  Frames(30);
  // 1200 + (1234567 - 1200) / 2 = 617883.5, rounded down.
  EXPECT_EQ(label->GetText(), "617,883");
  EXPECT_EQ(shown.size(), 30u);
  EXPECT_EQ(ends, 0);
  // That makes 70 frames for a count of 60; the ten spare ones show that the end callback does not
  // run again.
  Frames(40);
  EXPECT_EQ(label->GetText(), "1,234,567");
  EXPECT_EQ(shown.back(), "1,234,567");
  EXPECT_EQ(ends, 1);
}

TEST_F(NumChangeTest, PlainDigitsCountDownRoundingDown) {
  Models::Constant::LevelProgressVersion = std::string("2");  // a temporary: GCC 12 -O3 -Wrestrict
  label->SetText("10");
  Other::NumChange(label, -10, 1.0f, OnChange(), false, OnEnd());
  Frames(15);  // 10 - 20 / 4 = 5
  EXPECT_EQ(label->GetText(), "5");
  // Frame 61 lies past the end, yet the change callback has run 60 times: once per counting frame,
  // including the one that shows the target.
  Frames(46);
  EXPECT_EQ(label->GetText(), "-10");
  EXPECT_EQ(changes, 60);
  EXPECT_EQ(ends, 1);
}

// One row of the table: the progress version, the label's text, the target, and whether a count
// should start. A target equal to the shown number starts none in either version. A target of 0
// from 350 starts none in version "1" but does in version "2".
struct StopCase {
  const char* version;
  const char* shown;
  int endNum;
  bool runs;
};

class NumChangeStops : public NumChangeTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NumChangeStops, NothingChangesWhenThereIsNothingToCount) {
  const StopCase c = GetParam();
  Models::Constant::LevelProgressVersion = c.version;
  label->SetText(c.shown);
  auto seq = Other::NumChange(label, c.endNum, 0.5f, OnChange(), true, OnEnd());
  // A 0.5 s count needs 30 frames, so one that did start has ended by now and its end callback has
  // run once.
  Frames(40);
  EXPECT_EQ(seq != nullptr, c.runs);
  EXPECT_EQ(ends, c.runs ? 1 : 0);
  EXPECT_EQ(changes > 0, c.runs);
  if (!c.runs) {
    EXPECT_EQ(label->GetText(), c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NumChangeStops,
                         ::testing::Values(StopCase{"1", "1,200", 1200, false},  // already there
                                           StopCase{"2", "1,200", 1200, false},
                                           StopCase{"1", "350", 0, false},  // a level bar reset
                                           StopCase{"2", "350", 0, true},
                                           StopCase{"1", "350", 100, true},
                                           StopCase{"1", "0", 0, false}));

TEST_F(NumChangeTest, ALabelWithoutANumberCountsFromZeroWithOneLogLine) {
  Log::Capture capture;
  label->SetText("--");
  Other::NumChange(label, 40, 0.5f, nullptr, false, OnEnd());
  // Half of the 30 frames, so halfway from 0 to 40.
  Frames(15);
  EXPECT_EQ(label->GetText(), "20");
  Frames(20);
  EXPECT_EQ(label->GetText(), "40");
  EXPECT_EQ(capture.Count("not a number"), 1);
  EXPECT_EQ(ends, 1);

  // Without a label there is nothing to animate: the result is null and the call logs its own
  // line.
  EXPECT_EQ(Other::NumChange(nullptr, 5, 0.5f, nullptr, false, OnEnd()), nullptr);
  EXPECT_EQ(capture.Count("no label"), 1);
}

TEST_F(NumChangeTest, ADestroyedLabelStopsTheCountSilently) {
  label->SetText("0");
  Other::NumChange(label, 100, 1.0f, OnChange(), false, OnEnd());
  Frames(10);
  const int before = changes;
  Destroy(label->GetGameObject());
  // With the first ten frames this passes the full second, so a surviving count would have changed
  // the label and ended. Neither callback runs, and no tween is left behind.
  Frames(60);
  EXPECT_EQ(changes, before);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(TweenManager::Count(), 0);
}

}  // namespace
