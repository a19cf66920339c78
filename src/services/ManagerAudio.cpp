/*
 * Plays a looping music track and one-shot sounds through sources that move between an idle list
 * and an in-use list, all held in one static State. PlayMusic and PlaySound take a source with
 * UnusedToUsed; a sound's source comes back through WaitPlayEnd and UsedToUnused once it ends,
 * while the music's stays in use and is remembered for later pausing, muting and volume changes.
 * InitData has to run before anything plays, because it sets the host that new sources are
 * attached to. A change of switch or volume goes to the state and to the data store in the same
 * call.
 */
#include "services/ManagerAudio.h"

#include <algorithm>
#include <cmath>

#include "board/Constant.h"
#include "data/AFData.h"
#include "data/ManagerLocalData.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Waits.h"

namespace Manager {

namespace {

constexpr std::string_view On = "on";
constexpr std::string_view Off = "off";

// A volume from outside (a dialog's slider, a stored float): 0..1, NaN refused.
bool CleanVolume(float volume, float& out, std::string_view what) {
  // std::clamp would let NaN through, since its comparisons are all false, so it is caught first.
  // out is left untouched then, which lets callers pass the live setting itself.
  if (std::isnan(volume)) {
    Engine::Log::Warn("ManagerAudio: {} volume NaN refused", what);
    return false;
  }
  out = std::clamp(volume, 0.0f, 1.0f);
  return true;
}

template <typename T>
void DropDead(std::vector<Engine::Ref<T>>& list) {
  // Sources can be destroyed outside this class, so the lists hold references that may have gone
  // null. One still marked for destruction counts as gone too, or it could be handed out again.
  std::erase_if(list, [](const Engine::Ref<T>& r) {
    const T* t = r.Get();
    return t == nullptr || t->IsDestroying();
  });
}

}  // namespace

ManagerAudio::State& ManagerAudio::S() {
  static State state;
  return state;
}

// Only the state in memory goes back to its defaults; the data store is not written.
void ManagerAudio::ResetState() { S() = State{}; }

const std::vector<std::string_view>& ManagerAudio::GameClipNames() {
  static const std::vector<std::string_view> names = {
      "bg",          "numChange",   "sound_ButtonDown", "newBest",         "newRecord",     "frozen",
      "clear_1",     "clear_2",     "clear_3",          "clear_4",         "clear_5",       "clear_6",
      "wind",        "userMove",    "toStone",          "thunder",         "ok",            "game_over",
      "gameOver",    "effectGood",  "effectGreat",      "effectExcellent", "effectAmazing", "effectPerfect",
      "countDown",   "blockUp"};
  return names;
}

float ManagerAudio::StoredVolume(std::string_view key) {
  float v = 1.0f;
  // A stored 1.7 comes back as 1 and a stored -0.2 as 0; NaN falls back to full volume.
  if (!CleanVolume(ManagerLocalData::GetFloatData(key), v, key)) return 1.0f;
  return v;
}

void ManagerAudio::InitData(Engine::GameObject* rootNode) {
  State& s = S();
  s._unusedAudioSources.clear();
  s._usedAudioSources.clear();
  s._pausedByApp.clear();
  s._audioClips.clear();
  // The music switch alone decides whether settings were saved before; when it is present, the
  // other three keys are read without a check of their own.
  if (ManagerLocalData::HaveData(MusicOnOffKey)) {
    // Anything but "off" plays: a damaged switch should not silence the game for good.
    s._musicEnabled = ManagerLocalData::GetStringData(MusicOnOffKey) == Off ? std::string(Off) : std::string(On);
    s._musicVolume = StoredVolume(MusicVolumeKey);
    s._soundEnabled = ManagerLocalData::GetStringData(SoundOnOffKey) == Off ? std::string(Off) : std::string(On);
    s._soundVolume = StoredVolume(SoundVolumeKey);
  } else {
    // The setters both fill the state and write the store, so the next InitData finds the key and
    // takes the other branch. Passing true keeps these calls out of the analytics record.
    SetMusicOn(true);
    SetSoundOn(true);
    SetMusicVolume(s._musicVolume);
    SetSoundVolume(s._soundVolume);
  }
  s._audioGameObject = rootNode ? rootNode->GetRef() : Engine::Ref<Engine::GameObject>();
  if (!rootNode) Engine::Log::Warn("ManagerAudio: no host object; nothing will play");
}

Engine::AudioSource* ManagerAudio::UnusedToUsed() {
  State& s = S();
  // Dead entries go first, so the front of the list, if there is one, is a live source.
  DropDead(s._unusedAudioSources);
  Engine::AudioSource* source = nullptr;
  if (!s._unusedAudioSources.empty()) {
    source = s._unusedAudioSources.front().Get();
    s._unusedAudioSources.erase(s._unusedAudioSources.begin());
  } else {
    Engine::GameObject* host = s._audioGameObject.Get();
    if (!host || host->IsDestroying()) {
      Engine::Log::Warn("ManagerAudio: no host object for a sound source");
      return nullptr;
    }
    source = host->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
  }
  // Listed as in use before the caller has set it up: a caller that then can't play must hand it
  // back with UsedToUnused, as both play methods do when the clip is missing.
  s._usedAudioSources.push_back(source);
  return source;
}

void ManagerAudio::UsedToUnused(Engine::AudioSource* audioSource) {
  if (!audioSource) return;
  State& s = S();
  const Engine::Ref<Engine::AudioSource> ref(audioSource);
  // Taken off the in-use list before the early returns below, so a source that is being destroyed
  // or is already idle does not stay counted as used.
  std::erase(s._usedAudioSources, ref);
  DropDead(s._usedAudioSources);
  DropDead(s._unusedAudioSources);
  // A source given back twice must not be listed twice, or two later sounds would share it and cut
  // each other off.
  if (std::find(s._unusedAudioSources.begin(), s._unusedAudioSources.end(), ref) != s._unusedAudioSources.end()) return;
  if (audioSource->IsDestroying()) return;
  // With 6 idle sources this one becomes the seventh; with 7 already idle it is destroyed instead.
  // The limit does not bound how many play at once.
  if (static_cast<int>(s._unusedAudioSources.size()) < MaxUnusedSources) {
    s._unusedAudioSources.push_back(ref);
  } else {
    Engine::Destroy(audioSource);
  }
}

Engine::Task<> ManagerAudio::WaitPlayEnd(Engine::Ref<Engine::AudioSource> audioSource, std::function<void()> action) {
  // A named awaiter: g++ 12 destroys a lambda temporary inside a co_await expression twice.
  Engine::WaitUntil playEnded([audioSource] {
    // A destroyed source also ends the wait. UsedToUnused then gets null and does nothing, but
    // action is still called.
    const Engine::AudioSource* src = audioSource.Get();
    return src == nullptr || !src->IsPlaying();
  });
  co_await playEnded;
  UsedToUnused(audioSource.Get());
  if (action) action();
}

void ManagerAudio::PlayMusic(std::string_view bgmPath, float volume) {
  State& s = S();
  Engine::AudioSource* source = UnusedToUsed();
  if (!source) return;
  Engine::AudioClipPtr clip = Engine::Audio::LoadClip(bgmPath);
  if (!clip) {
    Engine::Log::Warn("ManagerAudio: music \"{}\" has no clip", bgmPath);
    UsedToUnused(source);
    return;
  }
  s._musicAudioSource = source;
  source->SetClip(std::move(clip));
  source->SetPlayOnAwake(false);
  source->SetLoop(true);
  source->SetMute(false);
  // A volume of 0 with a stored 0.4 plays at 0.4; a volume of 0.8 plays at 0.8 and leaves the
  // setting alone.
  source->SetVolume(volume > 0.0f ? volume : s._musicVolume);
  source->Play();
  // With the music switched off the track is still started, then muted and paused, so that
  // SetMusicOn has a source to unmute and continue.
  if (!GetMusicEnabled()) {
    source->SetMute(true);
    source->Pause();
  }
}

void ManagerAudio::PlaySound(std::string_view soundPath, float volume) {
  State& s = S();
  // Checked before a source is taken, so a switched-off sound costs neither a source nor a clip
  // load.
  if (!GetSoundEnabled()) return;
  Engine::AudioSource* source = UnusedToUsed();
  if (!source) return;
  auto it = s._audioClips.find(soundPath);
  // Each clip is loaded on its first play and kept until InitData or ResetState empties the map. A
  // failed load is not remembered, so the next play of that name tries again.
  if (it == s._audioClips.end()) {
    Engine::AudioClipPtr clip = Engine::Audio::LoadClip(soundPath);
    if (!clip) {
      // The engine has said which file is missing; the source must not stay marked in use.
      UsedToUnused(source);
      return;
    }
    it = s._audioClips.emplace(std::string(soundPath), std::move(clip)).first;
  }
  source->SetClip(it->second);
  source->SetPlayOnAwake(false);
  source->SetLoop(false);
  source->SetMute(false);
  source->SetVolume(volume > 0.0f ? volume : s._soundVolume);
  source->Play();
  // The routine lives on the source itself, so it can neither outlive it nor be lost with
  // some other scene object.
  source->StartRoutine(WaitPlayEnd(Engine::Ref<Engine::AudioSource>(source), {}));
}

void ManagerAudio::PauseBgm() {
  if (Engine::AudioSource* m = S()._musicAudioSource.Get(); m && m->IsPlaying()) m->Pause();
}

void ManagerAudio::ResumeBgm() {
  Engine::AudioSource* m = S()._musicAudioSource.Get();
  if (!m || m->IsPlaying()) return;
  // A paused source continues where it was; one that is neither playing nor paused is started with
  // Play.
  if (m->IsPaused()) {
    m->UnPause();
  } else {
    m->Play();
  }
}

void ManagerAudio::OnApplicationPause(bool paused) {
  State& s = S();
  if (paused) {
    std::vector<Engine::Ref<Engine::AudioSource>> playing = s._usedAudioSources;
    // The music source is normally in the copied list already. When it comes up again it has been
    // paused, so the IsPlaying test below skips it and it is recorded once. A repeated pause call
    // adds nothing for the same reason.
    playing.push_back(s._musicAudioSource);
    for (const auto& ref : playing) {
      Engine::AudioSource* source = ref.Get();
      if (!source || !source->IsPlaying()) continue;
      source->Pause();
      s._pausedByApp.push_back(ref);
    }
    return;
  }
  for (const auto& ref : s._pausedByApp) {
    // A source destroyed meanwhile is skipped, and so is one that something else has already set
    // going again.
    if (Engine::AudioSource* source = ref.Get(); source && source->IsPaused()) source->UnPause();
  }
  s._pausedByApp.clear();
}

void ManagerAudio::SetMusicOn(bool isInit) {
  State& s = S();
  s._musicEnabled = std::string(On);
  ManagerLocalData::SetSettingStringData(MusicOnOffKey, On);
  ManagerLocalData::SaveData();
  if (Engine::AudioSource* m = s._musicAudioSource.Get()) {
    m->SetMute(false);
    if (!m->IsPlaying()) {
      if (m->IsPaused()) {
        m->UnPause();
      } else {
        m->Play();
      }
    }
  }
  if (!isInit) sendAudioClickAF();
}

void ManagerAudio::SetMusicOff() {
  State& s = S();
  s._musicEnabled = std::string(Off);
  ManagerLocalData::SetSettingStringData(MusicOnOffKey, Off);
  ManagerLocalData::SaveData();
  if (Engine::AudioSource* m = s._musicAudioSource.Get()) {
    m->SetMute(true);
    m->Pause();
  }
  sendAudioClickAF();
}

void ManagerAudio::SetSoundOn(bool isInit) {
  // The switch is only read when a sound starts: switching off lets sounds already playing run to
  // their end.
  S()._soundEnabled = std::string(On);
  ManagerLocalData::SetSettingStringData(SoundOnOffKey, On);
  ManagerLocalData::SaveData();
  if (!isInit) sendAudioClickAF();
}

void ManagerAudio::SetSoundOff() {
  S()._soundEnabled = std::string(Off);
  ManagerLocalData::SetSettingStringData(SoundOnOffKey, Off);
  ManagerLocalData::SaveData();
  sendAudioClickAF();
}

bool ManagerAudio::GetMusicEnabled() { return S()._musicEnabled == On; }
bool ManagerAudio::GetSoundEnabled() { return S()._soundEnabled == On; }
float ManagerAudio::GetMusicVolume() { return S()._musicVolume; }
float ManagerAudio::GetSoundVolume() { return S()._soundVolume; }

void ManagerAudio::SetMusicVolume(float volume) {
  State& s = S();
  // CleanVolume writes straight into the state, so on NaN the old volume stays and nothing is
  // saved.
  if (!CleanVolume(volume, s._musicVolume, "music")) return;
  if (Engine::AudioSource* m = s._musicAudioSource.Get(); m && m->IsPlaying()) m->SetVolume(s._musicVolume);
  ManagerLocalData::SetSettingFloatData(MusicVolumeKey, s._musicVolume);
  ManagerLocalData::SaveData();
}

void ManagerAudio::SetSoundVolume(float volume) {
  State& s = S();
  if (!CleanVolume(volume, s._soundVolume, "sound")) return;
  // Sounds already playing keep their volume; the new one is used from the next PlaySound on.
  ManagerLocalData::SetSettingFloatData(SoundVolumeKey, s._soundVolume);
  ManagerLocalData::SaveData();
}

void ManagerAudio::sendAudioClickAF() {
  const auto& af = Models::Constant::AFData;
  if (!af) {
    Engine::Log::Warn("ManagerAudio: no analytics record; settings click not counted");
    return;
  }
  // The flag stays set once written, so later toggles of either switch skip the table write.
  if (af->setting_sound) return;
  af->setting_sound = true;
  ManagerLocalData::SetTableData("AF", *af);
}

Engine::AudioSource* ManagerAudio::MusicSource() { return S()._musicAudioSource.Get(); }

int ManagerAudio::UnusedCount() {
  // Asking for the count also prunes the list, so only live sources are counted.
  DropDead(S()._unusedAudioSources);
  return static_cast<int>(S()._unusedAudioSources.size());
}

int ManagerAudio::UsedCount() {
  DropDead(S()._usedAudioSources);
  return static_cast<int>(S()._usedAudioSources.size());
}

}  // namespace Manager
