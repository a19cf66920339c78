#pragma once
// The audio device and the clips. The device opens on first use; when there is none the
// game plays silently and every clip still lasts its real length. Playback goes through
// voices: a voice is one mixer channel held by one audio source until it lets go, so a
// channel that finished on its own is never handed to someone else behind its owner's back.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

struct Voice {
  int channel = -1;
  std::uint64_t generation = 0;
  bool Valid() const { return channel >= 0; }
};

class Audio {
 public:
  // Opens the device once; false means silent playback (logged once).
  static bool EnsureDevice();
  static bool HasDevice();
  // Keeps the device closed (tests of silent playback, a muted run). Closes it if open.
  static void ForceNoDevice(bool noDevice);

  // Clips are looked up below this folder of the resources: "bg" is "sounds/bg.ogg".
  static constexpr std::string_view ClipFolder = "sounds";
  // "<ClipFolder>/<path>.ogg" or ".wav", cached. Absent (logged once per path) when missing
  // or unreadable.
  static AudioClipPtr LoadClip(std::string_view path);
  // Opens the device and reads and decodes the clips on a worker thread, so that no frame
  // waits for a sound file later; FinishPreparedClips puts them in the cache (the loops
  // call it each frame), and LoadClip of one still being read waits for it.
  static void PrepareClips(std::span<const std::string> paths);
  static void FinishPreparedClips();
  static bool PreparingClips();
  static void WaitForPreparedClips();

  // Starts the clip on a free channel; an invalid voice when silent or out of channels
  // (the caller then keeps time on its own, which it does anyway).
  static Voice Start(const AudioClip& clip, bool loop, float volume);
  static void Pause(Voice voice);
  static void Resume(Voice voice);
  static void SetVolume(Voice voice, float volume);
  // Halts and frees the channel; an invalid or stale voice is ignored.
  static void Stop(Voice voice);
  static int FreeChannels();

  // Drops cached clips nobody else holds.
  static void UnloadUnused();
  // Back to first use: halts everything, forgets the cache and every voice handed out,
  // lifts ForceNoDevice. An open device stays open.
  static void ResetState();
};

}  // namespace Engine
