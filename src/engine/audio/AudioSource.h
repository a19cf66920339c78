#pragma once
// Plays one clip at a time on its object. Whether it is playing is decided on the engine's
// unscaled clock, not by asking the mixer, so a clip lasts its real length with or without
// a device and a headless run stepping virtual time sees it end on time.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipPtr& Clip() const { return _clip; }
  // A new clip stops what was playing.
  void SetClip(AudioClipPtr clip);

  // Takes effect at the next Play (the mixer is told once, when playback starts).
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }

  // Play when enabled (on creation too) if a clip is set. On unless turned off.
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  // 0..1; values outside are clamped, NaN is refused with a log line.
  float Volume() const { return _volume; }
  void SetVolume(float volume);

  // Muted sources keep playing (and keep time) without being heard.
  bool Mute() const { return _mute; }
  void SetMute(bool mute);

  // From the start, also when paused or already playing. Without a clip: nothing.
  void Play();
  // Keeps the position; Play starts over, UnPause goes on.
  void Pause();
  void UnPause();
  void Stop();

  bool IsPlaying() const;
  bool IsPaused() const { return _state == PlayState::Paused; }
  // Seconds into the clip (within the current loop), 0 when stopped.
  double Time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class PlayState { Stopped, Playing, Paused };

  double Elapsed() const;  // since Play, pauses excluded
  float HeardVolume() const { return _mute ? 0.0f : _volume; }
  void ReleaseVoiceIfEnded();

  AudioClipPtr _clip;
  bool _loop = false;
  bool _playOnAwake = true;
  float _volume = 1.0f;
  bool _mute = false;
  bool _playingLoop = false;
  PlayState _state = PlayState::Stopped;
  double _elapsedBeforeResume = 0.0;
  double _resumedAt = 0.0;
  Voice _voice;
};

}  // namespace Engine
