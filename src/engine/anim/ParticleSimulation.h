#pragma once
// The particles of one emitter, as numbers: emission (bursts and a steady rate), motion
// (speed, direction, gravity, spin) and ageing (lifetime, fade, scale over life). Local to
// the emitter's object, so a pooled effect moved elsewhere takes its particles along.
// Random draws come from the emitter's own generator, seeded at every Play, so an effect
// looks the same run to run (screenshots stay byte-identical).
//
// JSON ("<path>.json"; every member optional; a range is a number or [min, max]):
//   {"texture": "Images3/Eff/ParticleImg/star", "startColor": "#FFFFFFFF",
//    "duration": 1, "loop": false, "playOnAwake": true, "maxParticles": 64,
//    "lifetime": [0.4, 0.8], "speed": [150, 400], "size": [16, 32], "angle": [0, 360],
//    "rotation": [0, 360], "spin": [-180, 180], "gravity": 600, "radius": 0,
//    "fade": true, "endScale": 1, "rate": 0, "bursts": [{"time": 0, "count": 12}],
//    "additive": false, "seed": 1}
// angle is the direction of flight in degrees (0 = right, 90 = up); gravity pulls down in
// units per second squared; radius spreads the start points over a disc.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace Engine {

struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

struct ParticleSettings {
  using Range = std::array<float, 2>;

  std::string texture;
  Color startColor;
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  int maxParticles = 64;
  Range lifetime{0.5f, 1.0f};
  Range speed{100.0f, 200.0f};
  Range size{20.0f, 40.0f};
  Range angle{0.0f, 360.0f};
  Range rotation{0.0f, 0.0f};
  Range spin{0.0f, 0.0f};
  float gravity = 0.0f;
  float radius = 0.0f;
  bool fade = true;
  float endScale = 1.0f;
  float rate = 0.0f;
  std::vector<ParticleBurst> bursts;
  bool additive = false;
  std::uint32_t seed = 1;

  static constexpr int MaxParticlesLimit = 1000;

  // Bad members keep their defaults, each with one log line naming `where`.
  static ParticleSettings Parse(std::string_view json, std::string_view where);
  // From the resources, cached by path; defaults (logged once) when missing.
  static std::shared_ptr<const ParticleSettings> Load(std::string_view path);
  static void ResetCache();
};

struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;
  float spin = 0.0f;
};

class ParticleSimulation {
 public:
  explicit ParticleSimulation(ParticleSettings settings = {});

  const ParticleSettings& Settings() const { return _settings; }
  void SetSettings(ParticleSettings settings);

  // Starts emitting from the beginning; live particles stay.
  void Play();
  // Stops emitting; live particles live out their lives.
  void Stop();
  void Clear() { _particles.clear(); }
  void Update(float deltaTime);

  bool IsEmitting() const { return _emitting; }
  bool IsAlive() const { return _emitting || !_particles.empty(); }
  int Count() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Seconds into the current emission cycle.
  float Time() const { return _time; }

  // How one particle looks now: start colour with the fade, and its size with endScale.
  Color ColorOf(const Particle& p, const Color& startColor) const;
  float SizeOf(const Particle& p) const;

 private:
  void Emit(int count);
  void EmitBetween(float from, float to, bool includeFrom);
  float Draw(const ParticleSettings::Range& r);

  ParticleSettings _settings;
  std::vector<Particle> _particles;
  std::mt19937 _random;
  bool _emitting = false;
  bool _fresh = false;  // played and not yet updated: bursts at 0 are due
  float _time = 0.0f;
  float _rateCarry = 0.0f;
  std::uint32_t _plays = 0;
};

}  // namespace Engine
