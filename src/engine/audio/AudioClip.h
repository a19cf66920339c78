#pragma once
// A sound loaded from a WAV or Ogg Vorbis file. With the mixer open it holds the decoded
// samples; without an audio device it holds only the length, which is all that timing
// needs (a clip lasts as long whether or not anyone can hear it).
#include <memory>
#include <string>

struct Mix_Chunk;

namespace Engine {

class AudioClip {
 public:
  AudioClip(std::string name, double length, Mix_Chunk* chunk);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  // Seconds.
  double Length() const { return _length; }
  // Null when there is no device.
  Mix_Chunk* Chunk() const { return _chunk; }

  // Reads the file; null with the reason in error when it is no sound this build can read.
  static std::shared_ptr<AudioClip> FromFile(const std::string& file, const std::string& name,
                                             std::string& error);

  // Length of a WAV or Ogg Vorbis file from its headers; negative when unknown.
  static double LengthOfFile(const std::string& file);

 private:
  std::string _name;
  double _length;
  Mix_Chunk* _chunk;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Engine
