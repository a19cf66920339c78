/*
 * Turns a sound file into an AudioClip with a known length in seconds. With a device, FromFile
 * lets the mixer decode the file and measures the decoded bytes; without one, LengthOfFile
 * measures the file and the clip carries no samples. The helpers report an unknown length as -1,
 * and FromFile refuses zero or less, so a clip it returns has a positive length.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/Audio.h"

namespace Engine {
namespace {

// Little-endian whatever the host's byte order: 44 AC 00 00 gives 0xAC44, 44100.
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Ogg Vorbis: the sample rate sits in the identification header of the first page, the
// total sample count in the granule position of the last page.
double OggLength(const std::vector<std::uint8_t>& data) {
  constexpr std::size_t PageHeader = 27;
  // At least 44 bytes: the page header, one segment table byte and 16 bytes of packet, which end
  // just after the rate.
  if (data.size() < PageHeader + 1 + 16 || std::memcmp(data.data(), "OggS", 4) != 0) return -1.0;
  const std::size_t segments = data[26];
  const std::size_t packet = PageHeader + segments;
  if (data.size() < packet + 16 || data[packet] != 1 || std::memcmp(&data[packet + 1], "vorbis", 6) != 0) {
    return -1.0;
  }
  const std::uint32_t rate = Le32(&data[packet + 12]);
  if (rate == 0) return -1.0;
  // Scanning backwards makes the first match the last page; starting 28 bytes before the end keeps
  // the granule read, up to i + 13, in bounds.
  for (std::size_t i = data.size() - PageHeader; i-- > 0;) {
    if (std::memcmp(&data[i], "OggS", 4) != 0) continue;
    std::uint64_t granule = 0;
    for (int b = 7; b >= 0; --b) granule = granule << 8 | data[i + 6 + static_cast<std::size_t>(b)];
    if (granule == ~std::uint64_t{0}) return -1.0;  // a page with no packet end: damaged tail
    return static_cast<double>(granule) / rate;
  }
  return -1.0;
}

double WavLength(const std::string& file) {
  SDL_AudioSpec found{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.c_str(), &found, &buffer, &length) == nullptr) return -1.0;
  // Only the byte count and the format are needed, so the decoded samples go at once.
  SDL_FreeWAV(buffer);
  const int frameBytes = SDL_AUDIO_BITSIZE(found.format) / 8 * found.channels;
  if (found.freq <= 0 || frameBytes <= 0) return -1.0;
  return static_cast<double>(length) / frameBytes / found.freq;
}

// The mixer converts samples to the device's format on load, so alen is divided by the device's
// frame size, not the file's: 176400 bytes of 16-bit stereo at 44100 Hz last 1 second.
double ChunkLength(const Mix_Chunk& chunk) {
  int freq = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0) return -1.0;
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (freq <= 0 || frameBytes <= 0) return -1.0;
  return static_cast<double>(chunk.alen) / frameBytes / freq;
}

}  // namespace

// Takes ownership of chunk, which may be null; the destructor frees it.
AudioClip::AudioClip(std::string name, double length, Mix_Chunk* chunk)
    : _name(std::move(name)), _length(length), _chunk(chunk) {}

AudioClip::~AudioClip() {
  // Mix_FreeChunk halts any channel still playing it, so no voice outlives its samples.
  if (_chunk != nullptr) Mix_FreeChunk(_chunk);
}

// The leading bytes choose the parser; the file extension plays no part.
double AudioClip::LengthOfFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return -1.0;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) return OggLength(data);
  if (data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0) return WavLength(file);
  return -1.0;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, const std::string& name,
                                               std::string& error) {
  if (Audio::HasDevice()) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
      error = std::string("cannot be decoded: ") + Mix_GetError();
      return nullptr;
    }
    const double length = ChunkLength(*chunk);
    if (length <= 0.0) {
      // No AudioClip owns the chunk yet, so it has to be freed here.
      Mix_FreeChunk(chunk);
      error = "holds no sound";
      return nullptr;
    }
    return std::make_shared<AudioClip>(name, length, chunk);
  }
  const double length = LengthOfFile(file);
  if (length <= 0.0) {
    error = "is no WAV or Ogg Vorbis sound";
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, length, nullptr);
}

}  // namespace Engine
