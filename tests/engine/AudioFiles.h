#pragma once
// Small sound files made by the tests themselves.
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace AudioFiles {

// A mono 16-bit WAV of `samples` samples at `rate` Hz (a quiet saw wave).
inline void WriteWav(const std::filesystem::path& file, int rate, int samples) {
  auto le = [](std::ofstream& o, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  std::ofstream o(file, std::ios::binary);
  const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
  o.write("RIFF", 4);
  le(o, 36 + data, 4);
  o.write("WAVEfmt ", 8);
  le(o, 16, 4);
  le(o, 1, 2);
  le(o, 1, 2);
  le(o, static_cast<std::uint32_t>(rate), 4);
  le(o, static_cast<std::uint32_t>(rate) * 2, 4);
  le(o, 2, 2);
  le(o, 16, 2);
  o.write("data", 4);
  le(o, data, 4);
  for (int i = 0; i < samples; ++i) le(o, static_cast<std::uint32_t>((i % 50) * 300), 2);
}

}  // namespace AudioFiles
