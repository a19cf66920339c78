#pragma once
// A timeline of tweens and callbacks. Children are placed at fixed times while the sequence is
// built (Append after everything, Join beside the last one added, after that one's delay,
// Insert at a time) and are
// then driven by position, so they land on their end values even when a step jumps past them.
// A child belongs to the sequence from then on: it no longer runs, loops or dies on its own.
#include "engine/tween/TweenBase.h"

#include <vector>

namespace Engine {

using SequencePtr = std::shared_ptr<Sequence>;

class Sequence final : public TweenOps<Sequence> {
 public:
  // Not registered with the tween manager; Tween::Sequence() does that.
  static SequencePtr Create();

  // Building works until the sequence first runs; later changes are refused with a log line.
  SequencePtr Append(const TweenPtr& tween);
  SequencePtr Join(const TweenPtr& tween);
  SequencePtr Insert(float time, const TweenPtr& tween);
  SequencePtr Prepend(const TweenPtr& tween);
  SequencePtr AppendInterval(float seconds);
  SequencePtr PrependInterval(float seconds);
  SequencePtr AppendCallback(std::function<void()> callback);
  SequencePtr InsertCallback(float time, std::function<void()> callback);

  float Duration() const override { return _duration; }

 protected:
  void Startup() override;
  bool ApplyAt(float to, float from) override;
  void RewindQuietly() override;
  void ReleaseCallbacks() override;

 private:
  struct Item {
    float start = 0.0f;
    TweenPtr tween;  // null for a callback
    std::function<void()> callback;
  };

  Sequence() = default;
  bool CanBuild(const char* what);
  bool Adopt(const TweenPtr& tween);
  void Place(float start, const TweenPtr& tween);
  void Shift(float seconds);
  bool ForwardPass(float to, float from);
  bool BackwardPass(float to, float from);
  void RewindChildren();

  std::vector<Item> _items;
  float _duration = 0.0f;
  float _lastStart = 0.0f;
};

}  // namespace Engine
