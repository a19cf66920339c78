#pragma once
// Music and sounds of the game: the looping background music, one-shot sounds from a small
// pool of sources on one host object, and the player's switches and volumes, kept in the
// data store ("MUSIC_ON_OFF", "MUSIC_VOLUME", "SOUND_ON_OFF", "SOUND_VOLUME").
//
// Clip names are paths below the sound folder of the resources ("bg", "clear_1"). A volume
// argument of 0 (or less) means the stored volume. Nothing here throws: a missing clip or
// host is one log line and nothing plays.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/time/Task.h"

namespace Manager {

class ManagerAudio {
 public:
  static constexpr int MaxUnusedSources = 7;
  static constexpr std::string_view MusicOnOffKey = "MUSIC_ON_OFF";
  static constexpr std::string_view MusicVolumeKey = "MUSIC_VOLUME";
  static constexpr std::string_view SoundOnOffKey = "SOUND_ON_OFF";
  static constexpr std::string_view SoundVolumeKey = "SOUND_VOLUME";

  // Every clip name the game plays: the music first, then the sounds.
  static const std::vector<std::string_view>& GameClipNames();

  // On each load of the game scene: fresh lists and clip map, the settings from the store
  // (first run: "on", "on", 1 and 1 written without counting as a settings click), and the
  // object that hosts every source.
  static void InitData(Engine::GameObject* rootNode);

  static void PlayMusic(std::string_view bgmPath, float volume);
  static void PlaySound(std::string_view soundPath, float volume);
  static void PauseBgm();
  static void ResumeBgm();
  // The app went away (minimised, focus lost, sent to the background) or came back: the music
  // and the sounds that play are paused, and on the way back exactly those go on (music the
  // game had paused itself stays paused).
  static void OnApplicationPause(bool paused);

  static void SetMusicOn(bool isInit);
  static void SetMusicOff();
  static void SetSoundOn(bool isInit);
  static void SetSoundOff();
  static bool GetMusicEnabled();
  static bool GetSoundEnabled();
  static float GetMusicVolume();
  static float GetSoundVolume();
  // Clamped to 0..1; NaN keeps the volume it had (logged).
  static void SetMusicVolume(float volume);
  static void SetSoundVolume(float volume);

  // A source from the idle pool, or a new one on the host; null (logged) without a host.
  static Engine::AudioSource* UnusedToUsed();
  // Back to the idle pool; past MaxUnusedSources idle ones the source is destroyed.
  static void UsedToUnused(Engine::AudioSource* audioSource);
  // Waits until the source stops playing, gives it back, then calls action (if any).
  static Engine::Task<> WaitPlayEnd(Engine::Ref<Engine::AudioSource> audioSource, std::function<void()> action);

  // Counts the first toggle of a switch in the analytics record (stored under "AF").
  static void sendAudioClickAF();

  // Read-outs for the settings dialog and tests.
  static Engine::AudioSource* MusicSource();
  static int UnusedCount();
  static int UsedCount();

  static void ResetState();

 private:
  struct State {
    Engine::Ref<Engine::GameObject> _audioGameObject;
    std::string _musicEnabled = "on";
    float _musicVolume = 1.0f;
    std::string _soundEnabled = "on";
    float _soundVolume = 1.0f;
    Engine::Ref<Engine::AudioSource> _musicAudioSource;
    std::vector<Engine::Ref<Engine::AudioSource>> _unusedAudioSources;
    std::vector<Engine::Ref<Engine::AudioSource>> _usedAudioSources;
    std::vector<Engine::Ref<Engine::AudioSource>> _pausedByApp;
    std::map<std::string, Engine::AudioClipPtr, std::less<>> _audioClips;
  };
  static State& S();
  static float StoredVolume(std::string_view key);
};

}  // namespace Manager
