/*
 * Plays skeleton animations on numbered tracks, each with one current entry and a queue behind it.
 * SetAnimation and AddAnimation fill the tracks, Update moves them forward in time, and PartPose
 * samples the current entries. Completions are gathered while the tracks advance and reported only
 * afterwards, so a listener may change the tracks without disturbing that loop.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Boundary.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// A long hitch must not turn into thousands of completion events of a short loop.
constexpr int MaxCompletionsPerUpdate = 8;

}  // namespace

float TrackEntry::AnimationTime() const {
  if (duration <= 0.0f) return 0.0f;
  // A loop of 2 s at track time 5 is at 1; a single run stays on its last moment once past the
  // end.
  if (loop) return std::fmod(trackTime, duration);
  return std::min(trackTime, duration);
}

AnimationState::AnimationState(SkeletonDataPtr data) : _data(std::move(data)) {}

void AnimationState::SetData(SkeletonDataPtr data) {
  _data = std::move(data);
  // The entries point to animations found in the old data, so they cannot stay on the tracks.
  _tracks.clear();
}

bool AnimationState::ValidTrack(int track, std::string_view what) const {
  if (track >= 0 && track < MaxTracks) return true;
  Log::Warn("anim: {} on track {} refused (tracks 0..{})", what, track, MaxTracks - 1);
  return false;
}

TrackEntryPtr AnimationState::MakeEntry(int track, std::string_view name, bool loop) {
  if (!ValidTrack(track, name)) return nullptr;
  const SkeletonAnimationData* anim = _data ? _data->FindAnimation(name) : nullptr;
  if (anim == nullptr) {
    Log::Warn("anim: no animation named \"{}\"", name);
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->name = std::string(name);
  entry->track = track;
  entry->loop = loop;
  entry->duration = anim->duration;
  entry->animation = anim;
  // Growing the vector can move the tracks, so callers take their Track reference only after this
  // call. A refused track or unknown name returns earlier and grows nothing.
  if (static_cast<int>(_tracks.size()) <= track) _tracks.resize(static_cast<std::size_t>(track) + 1);
  return entry;
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  auto entry = MakeEntry(track, name, loop);
  if (!entry) return nullptr;
  Track& t = _tracks[static_cast<std::size_t>(track)];
  t.current = entry;
  t.queue.clear();
  return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  auto entry = MakeEntry(track, name, loop);
  if (!entry) return nullptr;
  if (!std::isfinite(delay)) delay = 0.0f;
  Track& t = _tracks[static_cast<std::size_t>(track)];
  if (!t.current) {
    entry->delay = std::max(delay, 0.0f);
    t.current = entry;
    return entry;
  }
  const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
  // A queued entry has not started yet, so its time counts as 0.
  const float lastTime = t.queue.empty() ? t.current->trackTime : 0.0f;
  if (delay <= 0.0f) {
    const float d = last.duration;
    float end = lastTime;
    // A delay of zero or less counts from the end of the entry before: a single run of 2 s with
    // delay -0.5 switches at 1.5. For a loop the end is that of the round being played: 2 s long
    // at time 5 gives 2 * (1 + 2) = 6.
    if (d > 0.0f) end = last.loop ? d * (1.0f + std::floor(lastTime / d)) : std::max(d, lastTime);
    delay = std::max(0.0f, end + delay);
  }
  entry->delay = delay;
  t.queue.push_back(entry);
  return entry;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(_tracks.size())) return;
  _tracks[static_cast<std::size_t>(track)] = Track{};
}

void AnimationState::ClearTracks() { _tracks.clear(); }

TrackEntryPtr AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(_tracks.size())) return nullptr;
  return _tracks[static_cast<std::size_t>(track)].current;
}

int AnimationState::AddComplete(Listener listener) {
  // Tokens count up and are not reused on removal, so an old token cannot remove a later listener.
  const int token = _nextToken++;
  _listeners.emplace_back(token, std::move(listener));
  return token;
}

void AnimationState::RemoveComplete(int token) {
  std::erase_if(_listeners, [token](const auto& l) { return l.first == token; });
}

void AnimationState::Advance(Track& t, float dt, std::vector<TrackEntryPtr>& completed) {
  // One long step can pass through several queued entries, so this repeats with the time left over
  // until an entry keeps the track.
  while (t.current) {
    TrackEntryPtr e = t.current;
    float step = dt * e->timeScale;
    if (e->delay > 0.0f) {
      if (step < e->delay) {
        e->delay -= step;
        return;
      }
      step -= e->delay;
      e->delay = 0.0f;
    }
    const float before = e->trackTime;
    const float after = before + step;
    const TrackEntryPtr next = t.queue.empty() ? nullptr : t.queue.front();
    // Completions count only up to the switch point. With a 2 s loop going from 1.5 to 4.5 and the
    // next entry due at 4, limit is 4 and two rounds complete. The max keeps the count from going
    // negative when the due time has already passed.
    const float limit = next ? std::max(before, std::min(after, next->delay)) : after;
    const float d = e->duration;
    int completions = 0;
    if (d <= 0.0f) {
      // An entry without length completes once, on the first step that takes it past 0.
      completions = before <= 0.0f && limit > 0.0f ? 1 : 0;
    } else if (e->loop) {
      completions = static_cast<int>(std::floor(limit / d) - std::floor(before / d));
    } else {
      completions = before < d && limit >= d ? 1 : 0;
    }
    for (int i = 0; i < std::min(completions, MaxCompletionsPerUpdate); ++i) completed.push_back(e);
    e->trackTime = after;
    if (!next || after < next->delay) return;
    // The queued entry takes over; the time past the switch point is its own.
    const float overflow = after - next->delay;
    t.queue.erase(t.queue.begin());
    next->delay = 0.0f;
    t.current = next;
    // The overflow is in the old entry's scaled time; dividing gives plain time for the next entry
    // to scale itself. An overflow of 0.5 at scale 2 leaves 0.25 s.
    dt = e->timeScale > 0.0f ? overflow / e->timeScale : 0.0f;
  }
}

void AnimationState::Update(float deltaTime) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(deltaTime > 0.0f)) return;
  const float dt = deltaTime * _timeScale;
  std::vector<TrackEntryPtr> completed;
  for (Track& t : _tracks) Advance(t, dt, completed);
  if (completed.empty() || _listeners.empty()) return;
  const auto listeners = _listeners;  // listeners may add or remove listeners
  for (const TrackEntryPtr& entry : completed) {
    for (const auto& slot : listeners) {
      const auto& listener = slot.second;
      Guarded([&] { listener(*entry); },
              [&] { return fmt::format("completion listener of animation \"{}\"", entry->name); });
    }
  }
}

Pose AnimationState::PartPose(int partIndex) const {
  Pose pose;
  for (const Track& t : _tracks) {
    const TrackEntry* e = t.current.get();
    // An entry still waiting out its delay adds nothing to the pose.
    if (e == nullptr || e->animation == nullptr || e->delay > 0.0f) continue;
    for (const auto& [part, track] : e->animation->tracks) {
      if (part != partIndex) continue;
      const Pose p = track.Sample(e->AnimationTime());
      for (int c = 0; c < PoseChannelCount; ++c) {
        // Higher tracks come later and replace lower ones channel by channel; a channel left unset
        // keeps the lower track's value.
        if (p.values[c]) pose.values[c] = p.values[c];
      }
    }
  }
  return pose;
}

}  // namespace Engine
