#pragma once
// Which animation plays on which track of a skeleton, what is queued after it, and the
// completion events. Tracks apply in ascending order, so a higher track overrides the parts
// it keys. An entry completes each time its animation reaches its end (every loop, for a
// looping one); a one-shot then holds its last pose until it is replaced or cleared.
//
// Listeners run after the whole update, so a listener may set, queue or clear animations
// (the usual "when X completes play Y") without disturbing the update that raised it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace Engine {

struct TrackEntry {
  std::string name;
  int track = 0;
  bool loop = false;
  float duration = 0.0f;
  // Seconds played (delay excluded).
  float trackTime = 0.0f;
  // Current entry: seconds still to wait before trackTime starts moving. Queued entry:
  // seconds after the previous entry becomes current at which this one takes over.
  float delay = 0.0f;
  float timeScale = 1.0f;
  const SkeletonAnimationData* animation = nullptr;

  // Where in the animation the pose is taken from.
  float AnimationTime() const;
  bool IsComplete() const { return trackTime >= duration; }
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
 public:
  static constexpr int MaxTracks = 16;
  using Listener = std::function<void(const TrackEntry&)>;

  explicit AnimationState(SkeletonDataPtr data);

  const SkeletonDataPtr& Data() const { return _data; }
  // New animations to choose from: every track is cleared, the listeners stay.
  void SetData(SkeletonDataPtr data);

  // Replaces whatever the track plays (the queue too). Null, logged, for an unknown name or
  // a track outside 0..MaxTracks-1.
  TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
  // Plays after the last entry of the track: delay > 0 is seconds after that entry starts,
  // delay <= 0 is its next completion plus delay. On an empty track it starts at once
  // (after a positive delay).
  TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
  // Stops the track and drops its queue; no events. The parts go back to rest.
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntryPtr GetCurrent(int track) const;

  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale >= 0.0f ? scale : 0.0f; }

  // Token for RemoveComplete.
  int AddComplete(Listener listener);
  void RemoveComplete(int token);

  void Update(float deltaTime);

  // The pose of one part from every track (higher tracks win per channel).
  Pose PartPose(int partIndex) const;

 private:
  struct Track {
    TrackEntryPtr current;
    std::vector<TrackEntryPtr> queue;
  };

  TrackEntryPtr MakeEntry(int track, std::string_view name, bool loop);
  bool ValidTrack(int track, std::string_view what) const;
  void Advance(Track& track, float dt, std::vector<TrackEntryPtr>& completed);

  SkeletonDataPtr _data;
  std::vector<Track> _tracks;
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextToken = 1;
  float _timeScale = 1.0f;
};

}  // namespace Engine
