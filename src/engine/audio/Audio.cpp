#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace Engine {
namespace {

constexpr int ChannelCount = 32;
constexpr int ClipRate = 22050;

enum class DeviceState { Untried, Open, None };

// Clips read and decoded off the main thread.
struct Preparing {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> files;  // name, file; read by the thread
  std::vector<std::pair<std::string, AudioClipPtr>> done;
  std::vector<std::pair<std::string, std::string>> errors;  // resource, error
  std::set<std::string, std::less<>> pending;
  std::thread thread;
};

struct State {
  DeviceState device = DeviceState::Untried;
  std::unique_ptr<Preparing> preparing;
  bool forcedOff = false;
  std::map<std::string, AudioClipPtr, std::less<>> clips;  // null: missing or unreadable
  std::vector<bool> owned = std::vector<bool>(ChannelCount, false);
  std::uint64_t generation = 1;
};

// Never destroyed: sources may let go of their voices while static objects are torn down.
State& S() {
  static State* state = new State;
  return *state;
}

// Without SDL_AUDIODRIVER, SDL probes ALSA, which writes a page of errors to stderr on a
// machine with no sound card. Only probe where a device or a sound server can exist.
bool WorthProbing() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver != nullptr && *driver != '\0') return true;
  std::error_code ec;
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(runtime);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec)) {
      return true;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

bool Owns(Voice v) {
  const State& s = S();
  return v.channel >= 0 && v.channel < ChannelCount && v.generation == s.generation &&
         s.owned[static_cast<std::size_t>(v.channel)] && s.device == DeviceState::Open;
}

int MixVolume(float volume) {
  if (!(volume >= 0.0f)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// The preparing thread finished, its clips put in the cache.
void FinishPreparing(State& s) {
  if (!s.preparing) return;
  if (s.preparing->thread.joinable()) s.preparing->thread.join();
  Audio::FinishPreparedClips();
  s.preparing.reset();
}

// Halts everything and forgets the clips and voices; the device state is left alone.
void Forget(State& s) {
  if (s.preparing && s.preparing->thread.joinable()) s.preparing->thread.join();
  s.preparing.reset();
  if (s.device == DeviceState::Open) Mix_HaltChannel(-1);
  s.clips.clear();
  s.owned.assign(ChannelCount, false);
  ++s.generation;
}

}  // namespace

bool Audio::EnsureDevice() {
  State& s = S();
  if (s.device != DeviceState::Untried) return s.device == DeviceState::Open;
  s.device = DeviceState::None;
  if (s.forcedOff) return false;
  if (!WorthProbing()) {
    Log::Info("audio: no sound device here; playing silently");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("audio: no device ({}); playing silently", SDL_GetError());
    return false;
  }
  // The mix runs at the rate of our clips and SDL converts the finished stream for the
  // hardware. Clips are then never resampled one by one, which would smear the ends of
  // the music and put a faint click at its loop point.
  if (Mix_OpenAudioDevice(ClipRate, AUDIO_S16SYS, 2, 512, nullptr, 0) != 0) {
    Log::Warn("audio: cannot open the device ({}); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(ChannelCount);
  s.device = DeviceState::Open;
  return true;
}

bool Audio::HasDevice() { return S().device == DeviceState::Open; }

void Audio::ForceNoDevice(bool noDevice) {
  State& s = S();
  s.forcedOff = noDevice;
  // Clips hold samples decoded for the device they were loaded with; start them over.
  Forget(s);
  if (noDevice && s.device == DeviceState::Open) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (noDevice || s.device == DeviceState::None) s.device = DeviceState::Untried;
}

AudioClipPtr Audio::LoadClip(std::string_view path) {
  State& s = S();
  if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
  if (s.preparing) {
    bool pending = false;
    {
      std::lock_guard lock(s.preparing->mutex);
      pending = s.preparing->pending.count(path) != 0;
    }
    if (pending) {
      Resources::NoteMainThreadLoad("wait for clip", path);
      FinishPreparing(s);
      if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    }
  }
  if (path.empty()) {
    Resources::ReportOnce("clip", path, "empty path");
    return nullptr;
  }
  EnsureDevice();
  AudioClipPtr clip;
  const std::string resource = std::string(ClipFolder) + "/" + std::string(path);
  if (auto file = Resources::FindFile(resource, {".ogg", ".wav"})) {
    std::string error;
    clip = AudioClip::FromFile(*file, std::string(path), error);
    if (!clip) Resources::ReportOnce("clip", resource, error);
  }
  s.clips.emplace(std::string(path), clip);
  return clip;
}

void Audio::PrepareClips(std::span<const std::string> paths) {
  State& s = S();
  FinishPreparing(s);  // one batch at a time
  EnsureDevice();
  auto preparing = std::make_unique<Preparing>();
  for (const std::string& path : paths) {
    if (s.clips.count(path) != 0 || path.empty()) continue;
    if (auto file = Resources::FindFile(std::string(ClipFolder) + "/" + path, {".ogg", ".wav"})) {
      preparing->files.emplace_back(path, *file);
      preparing->pending.insert(path);
    }
  }
  if (preparing->files.empty()) return;
  Preparing* p = preparing.get();
  preparing->thread = std::thread([p] {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);  // below the main thread's frames
    for (const auto& [name, file] : p->files) {
      std::string error;
      AudioClipPtr clip = AudioClip::FromFile(file, name, error);
      std::lock_guard lock(p->mutex);
      if (clip) p->done.emplace_back(name, std::move(clip));
      else p->errors.emplace_back(std::string(ClipFolder) + "/" + name, error);
      p->pending.erase(name);
    }
  });
  s.preparing = std::move(preparing);
}

void Audio::FinishPreparedClips() {
  State& s = S();
  if (!s.preparing) return;
  std::vector<std::pair<std::string, AudioClipPtr>> done;
  std::vector<std::pair<std::string, std::string>> errors;
  bool finished = false;
  {
    std::lock_guard lock(s.preparing->mutex);
    done.swap(s.preparing->done);
    errors.swap(s.preparing->errors);
    finished = s.preparing->pending.empty();
  }
  for (auto& [name, clip] : done) s.clips.emplace(name, std::move(clip));
  for (const auto& [resource, error] : errors) Resources::ReportOnce("clip", resource, error);
  if (finished && s.preparing->thread.joinable()) {
    s.preparing->thread.join();
    s.preparing.reset();
  }
}

bool Audio::PreparingClips() { return S().preparing != nullptr; }

void Audio::WaitForPreparedClips() { FinishPreparing(S()); }

Voice Audio::Start(const AudioClip& clip, bool loop, float volume) {
  State& s = S();
  if (s.device != DeviceState::Open || clip.Chunk() == nullptr) return {};
  const auto free = std::find(s.owned.begin(), s.owned.end(), false);
  if (free == s.owned.end()) return {};
  const int channel = static_cast<int>(free - s.owned.begin());
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, clip.Chunk(), loop ? -1 : 0) < 0) {
    Log::Warn("audio: cannot play {} ({})", clip.Name(), Mix_GetError());
    return {};
  }
  *free = true;
  return {channel, s.generation};
}

void Audio::Pause(Voice voice) {
  if (Owns(voice)) Mix_Pause(voice.channel);
}

void Audio::Resume(Voice voice) {
  if (Owns(voice)) Mix_Resume(voice.channel);
}

void Audio::SetVolume(Voice voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

void Audio::Stop(Voice voice) {
  if (!Owns(voice)) return;
  Mix_HaltChannel(voice.channel);
  S().owned[static_cast<std::size_t>(voice.channel)] = false;
}

int Audio::FreeChannels() {
  const State& s = S();
  return static_cast<int>(std::count(s.owned.begin(), s.owned.end(), false));
}

void Audio::UnloadUnused() {
  auto& clips = S().clips;
  for (auto it = clips.begin(); it != clips.end();) {
    it = (it->second && it->second.use_count() == 1) ? clips.erase(it) : std::next(it);
  }
}

void Audio::ResetState() {
  State& s = S();
  Forget(s);
  s.forcedOff = false;
  // An open device stays open (opening it again would change nothing); a refused one is
  // tried again on next use, as on first use.
  if (s.device == DeviceState::None) s.device = DeviceState::Untried;
}

}  // namespace Engine
