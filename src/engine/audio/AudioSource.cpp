/*
 * Keeps playback state on the clock and lets the mixer voice follow it. The position is
 * _elapsedBeforeResume plus, while playing, the time since _resumedAt. Play, Pause, UnPause and
 * Stop change these together with _state, and Update calls ReleaseVoiceIfEnded to stop a clip
 * whose length has passed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Engine {

AudioSource::~AudioSource() { Audio::Stop(_voice); }

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp would let NaN through, since both its comparisons are false.
  if (std::isnan(volume)) {
    Log::Warn("audio: volume NaN refused on {}", GetGameObject() ? GetGameObject()->Name() : "?");
    return;
  }
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Audio::SetVolume(_voice, HeardVolume());
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  Audio::SetVolume(_voice, HeardVolume());
}

void AudioSource::Play() {
  Stop();
  if (!_clip) {
    Log::Debug("audio: play without a clip on {}", GetGameObject() ? GetGameObject()->Name() : "?");
    return;
  }
  _state = PlayState::Playing;
  _playingLoop = _loop;
  _elapsedBeforeResume = 0.0;
  _resumedAt = Time::UnscaledTime();
  if (Audio::EnsureDevice()) _voice = Audio::Start(*_clip, _playingLoop, HeardVolume());
}

void AudioSource::Pause() {
  // A clip that ended since the last Update must stop here, or it would be paused at its end.
  ReleaseVoiceIfEnded();
  if (_state != PlayState::Playing) return;
  // Read before _state changes, because Elapsed adds the running part only while Playing. Played
  // at 10 and paused at 12, this stores 2; resumed at 20, Elapsed at 21 is 3.
  _elapsedBeforeResume = Elapsed();
  _state = PlayState::Paused;
  Audio::Pause(_voice);
}

void AudioSource::UnPause() {
  if (_state != PlayState::Paused) return;
  _state = PlayState::Playing;
  _resumedAt = Time::UnscaledTime();
  Audio::Resume(_voice);
}

void AudioSource::Stop() {
  Audio::Stop(_voice);
  _voice = {};
  _state = PlayState::Stopped;
  _elapsedBeforeResume = 0.0;
}

double AudioSource::Elapsed() const {
  if (_state == PlayState::Playing) return _elapsedBeforeResume + (Time::UnscaledTime() - _resumedAt);
  return _elapsedBeforeResume;
}

bool AudioSource::IsPlaying() const {
  if (_state != PlayState::Playing || !_clip) return false;
  return _playingLoop || Elapsed() < _clip->Length();
}

double AudioSource::Time() const {
  if (_state == PlayState::Stopped || !_clip) return 0.0;
  const double elapsed = Elapsed();
  // A 2 second loop is at 1 after 5 seconds.
  if (_playingLoop) return std::fmod(elapsed, _clip->Length());
  return std::min(elapsed, _clip->Length());
}

void AudioSource::ReleaseVoiceIfEnded() {
  if (_state == PlayState::Playing && !IsPlaying()) Stop();
}

void AudioSource::OnEnable() {
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() { ReleaseVoiceIfEnded(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
