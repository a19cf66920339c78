// The tween machinery on plain values: timing, loops, sequences, ids, kills and the callback
// boundary. Scene-graph bindings are tested in TweenSceneTest.
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The tween manager is shared static state. Resetting it on both sides keeps a tween that refers
// to one test's local variables from being stepped in the next test.
class TweenCore : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::ResetState(); }
  void TearDown() override { TweenManager::ResetState(); }

  // Steps n frames of game time (and the same unscaled time); returns the time stepped.
  float Frames(int n, float dt = Frame) {
    for (int i = 0; i < n; ++i) {
      TweenManager::Step(dt, dt);
      _now += dt;
    }
    // This is the total since the test began, not only the time of this call.
    return _now;
  }

  // The getter and setter refer to the caller's variable, so it must outlive the stepping. Linear
  // ease makes expected values simple: after a quarter of the duration the value is a quarter of
  // the way.
  TweenerPtr ToValue(float& value, float end, float duration) {
    return Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end,
                            duration)
        ->SetEase(Ease::Linear);
  }

  // Grows only after Step returns, so a callback that reads it during a step sees the time at
  // which that frame began.
  float _now = 0.0f;
};

TEST_F(TweenCore, NumberTweenReachesItsValuesOnFixedSteps) {
  std::vector<float> seen;
  // Each step calls the setter once, so 30 of the 60 steps give 30 values, the last one near 50.
  Tween::Number(0.0f, 100.0f, 1.0f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
  Frames(30);
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_NEAR(seen.back(), 50.0f, 0.01f);
  Frames(40);
  EXPECT_EQ(seen.back(), 100.0f);
  EXPECT_EQ(seen.size(), 60u) << "done on the 60th step, nothing after it";
  EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(TweenCore, DefaultEaseIsOutQuadAndEaseShapesTheValue) {
  float a = 0.0f, b = 0.0f;
  Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
  // ToValue has already set a linear ease, and this later call replaces it.
  ToValue(b, 1.0f, 1.0f)->SetEase(Ease::OutCubic);
  Frames(30);
  // At half time the quadratic ease gives 1 - 0.5 * 0.5 = 0.75 and the cubic one 1 - 0.5 * 0.5 *
  // 0.5 = 0.875.
  EXPECT_NEAR(a, 0.75f, 1e-3f);
  EXPECT_NEAR(b, 0.875f, 1e-3f);
}

TEST_F(TweenCore, DelayWaitsThenCapturesTheStartWhereTheValueIsThen) {
  float value = 0.0f;
  int starts = 0;
  ToValue(value, 10.0f, 1.0f)->SetDelay(0.5f)->OnStart([&] { ++starts; });
  // 29 frames are about 0.483 s, just short of the delay, and the next frame reaches 0.5 s.
  Frames(29);
  EXPECT_EQ(starts, 0);
  value = 4.0f;  // moved by someone else during the delay
  Frames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(value, 4.0f, 1e-3f);
  Frames(30);
  // The start was read when the delay ended, so half-way lies between 4 and 10. A start captured
  // at creation would give 5 here.
  EXPECT_NEAR(value, 7.0f, 0.02f);
  Frames(31);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenCore, RelativeEndCountsFromTheStart) {
  float value = 10.0f;
  // The end is now an offset: 10 + (-4) = 6.
  ToValue(value, -4.0f, 0.5f)->SetRelative();
  Frames(30);
  EXPECT_EQ(value, 6.0f);
}

TEST_F(TweenCore, RestartLoopsYoyoLoopsAndEndlessLoops) {
  float restart = 0.0f, yoyo = 0.0f, endless = 0.0f;
  int steps = 0, completes = 0;
  ToValue(restart, 1.0f, 1.0f)
      ->SetLoops(3)
      ->OnStepComplete([&] { ++steps; })
      ->OnComplete([&] { ++completes; });
  ToValue(yoyo, 1.0f, 1.0f)->SetLoops(2, LoopType::Yoyo);
  auto forever = ToValue(endless, 1.0f, 1.0f)->SetLoops(-1);

  Frames(75);  // 1.25 s
  // After 1.25 s both are a quarter into their second pass. The restarting one counts up from 0
  // again, the yoyo one comes back down from 1.
  EXPECT_NEAR(restart, 0.25f, 1e-3f);
  EXPECT_NEAR(yoyo, 0.75f, 1e-3f);
  EXPECT_EQ(steps, 1);
  Frames(45);  // 2 s
  EXPECT_NEAR(yoyo, 0.0f, 1e-3f);
  Frames(60);  // 3 s
  EXPECT_EQ(restart, 1.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);

  // 435 more frames make 615 in all, so ten full loops are done and the eleventh is a quarter
  // through.
  Frames(60 * 7 + 15);  // 10.25 s
  EXPECT_NEAR(endless, 0.25f, 0.01f);
  EXPECT_TRUE(forever->IsActive());
  EXPECT_FALSE(forever->IsComplete());
  EXPECT_EQ(forever->CompletedLoops(), 10);
}

// Builds a sequence whose parts record when they finish.
struct Timeline {
  std::vector<std::string> order;
  std::vector<float> at;
  // Must point at a live clock before a marked callback fires, since it is read at that moment and
  // not when Mark is called.
  float* now = nullptr;
  // The callback holds this object's address, so the Timeline must stay in place for as long as
  // its tweens can run.
  std::function<void()> Mark(std::string name) {
    return [this, name] {
      order.push_back(name);
      at.push_back(*now);
    };
  }
};

TEST_F(TweenCore, SequencePlacesAppendJoinInsertIntervalAndCallback) {
  Timeline tl;
  float stepEnd = 0.0f;
  tl.now = &stepEnd;
  float a = 0, b = 0, c = 0, d = 0;
  auto seq = Tween::Sequence();
  seq->Append(ToValue(a, 1, 1.0f)->OnComplete(tl.Mark("A")))         // 0 .. 1
      ->Join(ToValue(b, 1, 0.5f)->OnComplete(tl.Mark("B")))           // 0 .. 0.5
      ->AppendInterval(0.5f)                                          // to 1.5
      ->AppendCallback(tl.Mark("callback"))                           // 1.5
      ->Insert(0.25f, ToValue(c, 1, 0.5f)->OnComplete(tl.Mark("C")))  // 0.25 .. 0.75
      ->Append(ToValue(d, 1, 0.5f)->OnComplete(tl.Mark("D")))         // 1.5 .. 2
      ->PrependInterval(0.5f)                                         // everything + 0.5
      ->OnComplete(tl.Mark("sequence"));
  // The appended parts take 1 + 0.5 + 0.5 s and the prepended interval adds 0.5. The joined and
  // inserted tweens end inside that span and add nothing.
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);

  for (int i = 0; i < 200; ++i) {
    // The end of the frame is set before stepping, because _now is only advanced afterwards and
    // would make callbacks appear one frame early.
    stepEnd = _now + Frame;
    Frames(1);
  }
  // D ends at the same moment as the whole sequence, and a child's completion must come before its
  // parent's.
  const std::vector<std::string> order{"B", "C", "A", "callback", "D", "sequence"};
  const std::vector<float> when{1.0f, 1.25f, 1.5f, 2.0f, 2.5f, 2.5f};
  ASSERT_EQ(tl.order, order);
  for (std::size_t i = 0; i < when.size(); ++i) {
    // Fires in the first frame that reaches its time.
    EXPECT_GE(tl.at[i], when[i] - 1e-4f) << order[i];
    EXPECT_LT(tl.at[i], when[i] + Frame + 1e-4f) << order[i];
  }
  EXPECT_EQ(a + b + c + d, 4.0f);
}

TEST_F(TweenCore, JoinLinesUpWithTheDelayedStartOfTheLastTween) {
  float a = 0.0f, b = 0.0f;
  auto seq = Tween::Sequence()
                 ->Append(ToValue(a, 1.0f, 0.5f)->SetDelay(0.5f))  // moves 0.5 .. 1
                 ->Join(ToValue(b, 1.0f, 0.5f));                   // moves 0.5 .. 1 too
  // The joined tween starts at 0.5 s, after the delay, and not at 0. At 0.75 s both are therefore
  // half-way, where an undelayed one would already have finished.
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  Frames(45);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
}

TEST_F(TweenCore, OneHugeStepStillRunsEveryChildToItsEndInOrder) {
  Timeline tl;
  tl.now = &_now;
  float x = 0.0f;
  Tween::Sequence()
      ->Append(ToValue(x, 10.0f, 0.2f)->OnComplete(tl.Mark("out")))
      ->AppendCallback(tl.Mark("middle"))
      ->Append(ToValue(x, 3.0f, 0.2f)->OnComplete(tl.Mark("back")));
  // A single 10 s step passes the whole 0.4 s timeline, so no child gets a frame of its own.
  Frames(1, 10.0f);
  EXPECT_EQ(tl.order, (std::vector<std::string>{"out", "middle", "back"}));
  EXPECT_EQ(x, 3.0f) << "the second move starts from where the first one ended";
}

TEST_F(TweenCore, RestartLoopOfASequenceShowsTheStartValuesAgain) {
  float x = 0.0f, y = 0.0f;
  int loops = 0;
  Tween::Sequence()
      ->Append(ToValue(x, 10.0f, 1.0f))
      ->Append(ToValue(y, 5.0f, 1.0f))
      ->SetLoops(2)
      ->OnStepComplete([&] { ++loops; });
  // One pass lasts 2 s. The first pass left y at 5, so a 0 here shows that the restart put the
  // start value back.
  Frames(150);  // 2.5 s: loop 2, half-way through the x move
  EXPECT_EQ(loops, 1);
  EXPECT_NEAR(x, 5.0f, 0.01f);
  EXPECT_EQ(y, 0.0f) << "the y move has not begun in this loop";
  Frames(90);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(y, 5.0f);
  EXPECT_EQ(loops, 2);
}

TEST_F(TweenCore, YoyoSequencePlaysBackwardsThroughItsChildren) {
  float x = 0.0f;
  Tween::Sequence()
      ->Append(ToValue(x, 10.0f, 1.0f))
      ->AppendInterval(1.0f)
      ->SetLoops(2, LoopType::Yoyo);
  // The way back begins at 2 s and meets the children in reverse: the interval until 3 s, then the
  // x move from 10 down to 0.
  Frames(150);  // 2.5 s: going back, still inside the interval
  EXPECT_EQ(x, 10.0f);
  Frames(45);  // 3.25 s: 0.75 s of the move back remains
  EXPECT_NEAR(x, 7.5f, 0.01f);
  Frames(60);
  EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenCore, InnerLoopsAndDelaysTakeTheirPlaceInTheSequence) {
  float x = 0.0f;
  bool ended = false;
  // The wiggle of a hinted block: two moves three times, then a hold, all repeated.
  auto inner = Tween::Sequence()
                   ->Append(ToValue(x, 20.0f, 0.2f)->SetDelay(0.05f))
                   ->Append(ToValue(x, 0.0f, 0.2f)->SetDelay(0.05f))
                   ->SetLoops(3);
  auto outer = Tween::Sequence()->Append(inner)->AppendInterval(1.5f)->SetLoops(-1)->SetId("wiggle");
  outer->OnComplete([&] { ended = true; });
  // One inner pass is 2 * (0.05 + 0.2) = 0.5 s, three passes are 1.5 s, and the hold adds another
  // 1.5 s.
  EXPECT_FLOAT_EQ(outer->Duration(), 3.0f);
  // The 0.05 s delay comes off first, which leaves 0.1 s of a 0.2 s move, so x is half of 20.
  Frames(9);  // 0.15 s: 0.1 s into the first move
  EXPECT_NEAR(x, 10.0f, 0.01f);
  Frames(81);  // 1.5 s: inner loops are over, the hold has begun
  EXPECT_EQ(x, 0.0f);
  Frames(60);  // 2.5 s: still holding
  EXPECT_EQ(x, 0.0f);
  Frames(39);  // 3.15 s: second outer loop, first move again
  EXPECT_NEAR(x, 10.0f, 0.01f);
  EXPECT_TRUE(Tween::IsTweening("wiggle"));
  EXPECT_FALSE(ended);
}

TEST_F(TweenCore, KillByIdStopsOnlyThoseAndCanCompleteThem) {
  float a = 0, b = 0, c = 0;
  int completes = 0, kills = 0;
  ToValue(a, 1, 1.0f)->SetId("hand")->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
  ToValue(b, 1, 1.0f)->SetId("hand")->OnComplete([&] { ++completes; });
  ToValue(c, 1, 1.0f)->SetId(7);
  Frames(6);
  EXPECT_TRUE(Tween::IsTweening("hand"));
  EXPECT_TRUE(Tween::IsTweening(7));
  EXPECT_FALSE(Tween::IsTweening("hand2"));

  // Kill returns how many tweens it stopped. Without the completing argument OnKill runs but
  // OnComplete does not, and the value stays where it was.
  EXPECT_EQ(Tween::Kill("hand"), 2);
  EXPECT_FALSE(Tween::IsTweening("hand"));
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  const float frozen = a;
  Frames(6);
  EXPECT_EQ(a, frozen);

  // With true the value jumps to its end before the tween is removed.
  EXPECT_EQ(Tween::Kill(7, true), 1);
  EXPECT_EQ(c, 1.0f);
  EXPECT_FALSE(Tween::IsTweening(7));
  EXPECT_EQ(Tween::Kill("nothing"), 0);
}

TEST_F(TweenCore, KillCompleteOfALoopedSequenceRunsItsRestOnce) {
  std::vector<std::string> calls;
  Tween::Sequence()
      ->AppendInterval(1.0f)
      ->AppendCallback([&] { calls.push_back("mid"); })
      ->AppendInterval(1.0f)
      ->SetLoops(2)
      ->SetId("s")
      ->OnComplete([&] { calls.push_back("done"); });
  Frames(6);
  Tween::Kill("s", true);
  // The kill comes 0.1 s into the first of two loops, so the callback is still due in both, while
  // OnComplete runs once for the whole sequence.
  EXPECT_EQ(calls, (std::vector<std::string>{"mid", "mid", "done"}));
}

TEST_F(TweenCore, KillByTargetKey) {
  float a = 0, b = 0;
  ToValue(a, 1, 1.0f)->SetTarget(11);
  Tween::Sequence()->Append(ToValue(b, 1, 1.0f))->SetTarget(11);
  ToValue(b, 1, 1.0f)->SetTarget(12);
  // The sequence counts as one. Its inner tween has no target of its own here and ends along with
  // it.
  EXPECT_EQ(TweenManager::KillTarget(11), 2);
  EXPECT_FALSE(TweenManager::IsTweeningTarget(11));
  EXPECT_TRUE(TweenManager::IsTweeningTarget(12));
  EXPECT_EQ(TweenManager::KillTarget(0), 0) << "no target is not a target";
}

TEST_F(TweenCore, ATweenWhoseTargetIsGoneEndsSilently) {
  bool alive = true;
  float value = 0.0f;
  int callbacks = 0;
  // The last argument is asked whether the target still exists, and a false answer ends the tween.
  Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f,
                   [&] { return alive; })
      ->SetId("t")
      ->OnComplete([&] { ++callbacks; })
      ->OnKill([&] { ++callbacks; })
      ->OnUpdate([&] { ++callbacks; });
  Frames(3);
  // OnUpdate has been counting during the first frames. An unchanged number afterwards proves that
  // neither it, OnComplete nor OnKill ran once the target was gone.
  const int before = callbacks;
  const float last = value;
  alive = false;
  Frames(120);
  EXPECT_EQ(callbacks, before);
  EXPECT_EQ(value, last);
  EXPECT_FALSE(Tween::IsTweening("t"));
}

TEST_F(TweenCore, ASequenceWithAVanishedChildTargetEndsSilently) {
  bool alive = true;
  float x = 0.0f, y = 0.0f;
  int callbacks = 0;
  Tween::Sequence()
      ->Append(ToValue(x, 1.0f, 0.5f))
      ->Append(Tween::To<float>([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f,
                                [&] { return alive; }))
      ->AppendCallback([&] { ++callbacks; })
      ->OnComplete([&] { ++callbacks; })
      ->SetId("s");
  // The target vanishes before the first step, yet the sequence only ends when it gets to the
  // child that needs it. Nothing placed after that child runs, nor does the sequence's own
  // completion.
  alive = false;
  Frames(120);
  EXPECT_EQ(x, 1.0f) << "the first move still ran";
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(Tween::IsTweening("s"));
}

TEST_F(TweenCore, UnscaledTweensRunWhileGameTimeStands) {
  float scaled = 0.0f, unscaled = 0.0f;
  ToValue(scaled, 1.0f, 1.0f);
  ToValue(unscaled, 1.0f, 1.0f)->SetUpdate(true);
  // The first argument is game time and the second unscaled time. Only the tween marked with
  // SetUpdate(true) follows the second, so half a second moves it half-way.
  for (int i = 0; i < 30; ++i) TweenManager::Step(0.0f, Frame);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

TEST_F(TweenCore, AThrowingCallbackIsLoggedOnceAndOnlyItsTweenStops) {
  Log::Capture capture;
  float other = 0.0f;
  int updates = 0;
  // Throws on the very first value. The tween must be removed then, or the count and the log would
  // grow with every frame.
  Tween::Number(0, 1, 1.0f, [&](float) {
    ++updates;
    throw std::runtime_error("label gone");
  })->SetId("bad");
  ToValue(other, 1.0f, 1.0f);
  Frames(60);
  EXPECT_EQ(capture.Count("label gone"), 1);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(Tween::IsTweening("bad"));
  EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenCore, TweensMadeAndKilledInsideCallbacksAreSafe) {
  float x = 0.0f, y = 0.0f;
  int chained = 0;
  ToValue(y, 1.0f, 10.0f)->SetId("victim");
  // Kills one tween and creates another while the manager is in the middle of a step, so its list
  // of tweens changes under it.
  ToValue(x, 1.0f, 0.1f)->OnComplete([&] {
    Tween::Kill("victim");
    // A chain: the next tween starts from inside the completion of the last one.
    ToValue(x, 0.0f, 0.1f)->OnComplete([&] { ++chained; });
  });
  Frames(6);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(Tween::IsTweening("victim"));
  // The chained tween needs six frames, and the seventh leaves room for rounding in the summed
  // frame times.
  Frames(7);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(chained, 1);
}

TEST_F(TweenCore, ATweenHoldingItselfInItsCallbackIsFreedWhenItEnds) {
  std::weak_ptr<Sequence> finished, killed;
  {
    auto seq = Tween::Sequence();
    // The callback owns the sequence that owns the callback. This circle can only be broken by
    // dropping the callbacks when the sequence ends.
    seq->AppendInterval(0.1f)->OnComplete([seq] {});
    finished = seq;
    auto endless = Tween::Sequence();
    endless->AppendInterval(0.1f)->SetLoops(-1)->SetId("endless")->OnStepComplete([endless] {});
    // Weak pointers watch without owning, so expired() tells whether anything else still holds the
    // sequence.
    killed = endless;
  }
  Frames(10);
  EXPECT_TRUE(finished.expired());
  // The local handles are gone, but an endless sequence is still running and must stay alive until
  // it is killed.
  EXPECT_FALSE(killed.expired());
  Tween::Kill("endless");
  EXPECT_TRUE(killed.expired());
}

TEST_F(TweenCore, ASequenceThatKillsItselfInACallbackStopsThere) {
  std::vector<int> calls;
  Tween::Sequence()
      ->AppendCallback([&] { calls.push_back(1); })
      ->AppendCallback([&] {
        calls.push_back(2);
        Tween::Kill("self");
      })
      ->AppendCallback([&] { calls.push_back(3); })
      ->SetId("self");
  // All three callbacks sit at time 0 and are due in the same step, so the kill in the second has
  // to stop a callback that was already due.
  Frames(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(TweenCore, KillWithCompleteFromItsOwnCallbackFinishesAfterTheCallback) {
  float x = 0.0f;
  int completes = 0;
  ToValue(x, 1.0f, 1.0f)->SetId("me")->OnComplete([&] { ++completes; })->OnUpdate([&] {
    // Runs inside the tween's own update. Twenty frames alone would bring x only to a third, so
    // the final 1 comes from this completing kill.
    if (x > 0.2f) Tween::Kill("me", true);
  });
  Frames(20);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(Tween::IsTweening("me"));
}

TEST_F(TweenCore, KeptTweenRestartsAndPausedTweenWaits) {
  float x = 0.0f;
  // Without this the tween would be removed at its end and could not be restarted. Kept, it is
  // complete and active at once.
  auto kept = ToValue(x, 1.0f, 0.5f)->SetAutoKill(false);
  Frames(40);
  EXPECT_EQ(x, 1.0f);
  EXPECT_TRUE(kept->IsComplete());
  EXPECT_TRUE(kept->IsActive());
  kept->Restart();
  // Restart writes the start value back immediately, without waiting for a step.
  EXPECT_EQ(x, 0.0f);
  kept->Pause();
  Frames(10);
  EXPECT_EQ(x, 0.0f);
  kept->Play();
  // The ten paused frames do not count, so 15 frames are 0.25 s of a 0.5 s move.
  Frames(15);
  EXPECT_NEAR(x, 0.5f, 1e-3f);
}

TEST_F(TweenCore, DelayedCallAndCallbackOnlySequencesFireOnTime) {
  int fired = 0;
  Tween::DelayedCall(0.5f, [&] { ++fired; });
  Tween::Sequence()->AppendCallback([&] { fired += 10; });
  // A sequence holding nothing but a callback has no length, so it fires on the first step.
  Frames(1);
  EXPECT_EQ(fired, 10);
  // 29 frames in all stop just short of 0.5 s, and the 30th sets off the delayed call.
  Frames(28);
  EXPECT_EQ(fired, 10);
  Frames(1);
  EXPECT_EQ(fired, 11);
}

TEST_F(TweenCore, SequenceRefusesChangesOnceRunningAndTweensThatAlreadyRun) {
  Log::Capture capture;
  float x = 0.0f;
  auto running = ToValue(x, 1.0f, 1.0f);
  auto seq = Tween::Sequence()->AppendInterval(1.0f);
  Frames(1);
  seq->Append(ToValue(x, 2.0f, 1.0f));
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  auto fresh = Tween::Sequence();
  fresh->Append(running)->Append(fresh);
  EXPECT_FLOAT_EQ(fresh->Duration(), 0.0f);
  // One line for each refusal: appending to a sequence that has started, appending a tween that
  // already runs, and appending a sequence to itself.
  EXPECT_EQ(capture.Lines().size(), 3u);
  // The refused tween must not be marked as a child, since it goes on running by itself.
  EXPECT_FALSE(running->IsNested());
}

}  // namespace
