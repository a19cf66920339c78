/*
 * Reads particle settings from JSON and runs the emitter they describe. Play restarts the emitter
 * clock and the random sequence; Update then moves the living particles, removes the expired ones
 * and emits new ones from timed bursts and a steady rate. Both sources go through Emit, which
 * enforces maxParticles. Stop ends emission but leaves living particles to finish as long as
 * Update is called. ColorOf and SizeOf derive the look from a particle's age without changing it.
 */
#include "engine/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/Keyframes.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
constexpr float DegToRad = 3.14159265358979323846f / 180.0f;

bool FiniteNumber(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// An absent or non-numeric value leaves out as it was, so the caller's default stands. A number
// outside the limits is clamped without a log line.
void ReadFloat(const Json& root, const char* key, float& out, float min, float max, std::string_view where) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (!FiniteNumber(*it)) {
    Log::Warn("particles: {}: \"{}\" must be a number", where, key);
    return;
  }
  out = std::clamp(it->get<float>(), min, max);
}

void ReadBool(const Json& root, const char* key, bool& out, std::string_view where) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (!it->is_boolean()) {
    Log::Warn("particles: {}: \"{}\" must be true or false", where, key);
    return;
  }
  out = it->get<bool>();
}

void ReadRange(const Json& root, const char* key, ParticleSettings::Range& out, float min, std::string_view where) {
  auto it = root.find(key);
  if (it == root.end()) return;
  // The full qualification is needed: a plain ReadRange here would find this function's own name
  // and hide the shared one. Raising both ends to min keeps their order, so [0, 2] with min 0.01
  // becomes [0.01, 2].
  if (auto r = ::Engine::ReadRange(*it, fmt::format("{} \"{}\"", where, key))) {
    out = {std::max((*r)[0], min), std::max((*r)[1], min)};
  }
}

std::map<std::string, std::shared_ptr<const ParticleSettings>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const ParticleSettings>, std::less<>> cache;
  return cache;
}

}  // namespace

ParticleSettings ParticleSettings::Parse(std::string_view json, std::string_view where) {
  ParticleSettings s;
  const Json root = Json::parse(json, nullptr, false);
  if (!root.is_object()) {
    Log::Error("particles: {} is no JSON object; defaults used", where);
    return s;
  }
  if (auto it = root.find("texture"); it != root.end()) {
    if (it->is_string()) {
      s.texture = it->get<std::string>();
    } else {
      Log::Warn("particles: {}: \"texture\" must be a path", where);
    }
  }
  if (auto it = root.find("startColor"); it != root.end()) {
    auto c = it->is_string() ? Color::Parse(it->get<std::string>()) : std::nullopt;
    if (c) {
      s.startColor = *c;
    } else {
      Log::Warn("particles: {}: bad \"startColor\"", where);
    }
  }
  ReadFloat(root, "duration", s.duration, 0.01f, 3600.0f, where);
  ReadBool(root, "loop", s.loop, where);
  ReadBool(root, "playOnAwake", s.playOnAwake, where);
  float maxParticles = static_cast<float>(s.maxParticles);
  ReadFloat(root, "maxParticles", maxParticles, 0.0f, static_cast<float>(MaxParticlesLimit), where);
  // Goes through a float to share ReadFloat's checks; the cast drops a fraction, so 12.9 allows 12
  // particles.
  s.maxParticles = static_cast<int>(maxParticles);
  ReadRange(root, "lifetime", s.lifetime, 0.01f, where);
  ReadRange(root, "speed", s.speed, -1e6f, where);
  ReadRange(root, "size", s.size, 0.0f, where);
  ReadRange(root, "angle", s.angle, -1e6f, where);
  ReadRange(root, "rotation", s.rotation, -1e6f, where);
  ReadRange(root, "spin", s.spin, -1e6f, where);
  ReadFloat(root, "gravity", s.gravity, -1e6f, 1e6f, where);
  ReadFloat(root, "radius", s.radius, 0.0f, 1e6f, where);
  ReadBool(root, "fade", s.fade, where);
  ReadFloat(root, "endScale", s.endScale, 0.0f, 100.0f, where);
  ReadFloat(root, "rate", s.rate, 0.0f, 10000.0f, where);
  ReadBool(root, "additive", s.additive, where);
  float seed = 1.0f;
  ReadFloat(root, "seed", seed, 0.0f, 1e9f, where);
  s.seed = static_cast<std::uint32_t>(seed);
  if (auto it = root.find("bursts"); it != root.end()) {
    if (!it->is_array()) {
      Log::Warn("particles: {}: \"bursts\" must be an array", where);
    } else {
      for (const Json& b : *it) {
        if (!b.is_object() || !b.contains("count") || !FiniteNumber(b["count"]) ||
            (b.contains("time") && !FiniteNumber(b["time"]))) {
          Log::Warn("particles: {}: a burst needs a numeric \"count\" (and \"time\")", where);
          continue;
        }
        ParticleBurst burst;
        burst.time = b.contains("time") ? std::max(0.0f, b["time"].get<float>()) : 0.0f;
        // Clamped as a double before the cast, so a count too large for an int ends at the limit
        // and does not overflow.
        burst.count = static_cast<int>(std::clamp(b["count"].get<double>(), 0.0, double{MaxParticlesLimit}));
        s.bursts.push_back(burst);
      }
      // In time order, the earlier burst gets the remaining room under maxParticles when one
      // update covers several.
      std::sort(s.bursts.begin(), s.bursts.end(),
                [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    }
  }
  return s;
}

std::shared_ptr<const ParticleSettings> ParticleSettings::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  ParticleSettings settings;
  if (auto text = Resources::LoadText(path)) settings = Parse(*text, path);
  // A missing file caches the defaults, so the result is never null, unlike that of
  // AnimatorController::Load.
  auto shared = std::make_shared<const ParticleSettings>(std::move(settings));
  cache.emplace(std::string(path), shared);
  return shared;
}

void ParticleSettings::ResetCache() { Cache().clear(); }

ParticleSimulation::ParticleSimulation(ParticleSettings settings) : _settings(std::move(settings)) {}

void ParticleSimulation::SetSettings(ParticleSettings settings) {
  _settings = std::move(settings);
  if (static_cast<int>(_particles.size()) > _settings.maxParticles) {
    // New particles are appended and removal keeps the order, so cutting the tail drops the newest
    // ones.
    _particles.resize(static_cast<std::size_t>(_settings.maxParticles));
  }
}

void ParticleSimulation::Play() {
  _emitting = true;
  // Lets the first Update include bursts at exactly time 0, which the open start of its interval
  // would otherwise miss.
  _fresh = true;
  _time = 0.0f;
  _rateCarry = 0.0f;
  // The play counter gives repeated plays different sequences, while the same seed and play number
  // repeat the same one.
  _random.seed(_settings.seed * 2654435761u + _plays++);
}

void ParticleSimulation::Stop() { _emitting = false; }

float ParticleSimulation::Draw(const ParticleSettings::Range& r) {
  // A fixed value takes nothing from the generator, so widening a range shifts the draws that
  // follow it.
  if (r[1] <= r[0]) return r[0];
  return std::uniform_real_distribution<float>(r[0], r[1])(_random);
}

void ParticleSimulation::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < _settings.maxParticles; ++i) {
    Particle p;
    if (_settings.radius > 0.0f) {
      const float a = Draw({0.0f, 360.0f}) * DegToRad;
      // The square root spreads particles evenly over the disc. With radius 10, a draw of 0.25
      // lands at 5, and the inner half of the radius holds a quarter of the area.
      const float r = _settings.radius * std::sqrt(Draw({0.0f, 1.0f}));
      p.position = {r * std::cos(a), r * std::sin(a)};
    }
    const float direction = Draw(_settings.angle) * DegToRad;
    const float speed = Draw(_settings.speed);
    p.velocity = {speed * std::cos(direction), speed * std::sin(direction)};
    p.lifetime = Draw(_settings.lifetime);
    p.size = Draw(_settings.size);
    p.rotation = Draw(_settings.rotation);
    p.spin = Draw(_settings.spin);
    _particles.push_back(p);
  }
}

void ParticleSimulation::EmitBetween(float from, float to, bool includeFrom) {
  for (const ParticleBurst& b : _settings.bursts) {
    // The start is excluded unless asked for, so a burst on the boundary of two updates fires
    // once. A burst at or past the duration does not fire.
    if ((b.time > from || (includeFrom && b.time == from)) && b.time <= to && b.time < _settings.duration) {
      Emit(b.count);
    }
  }
}

void ParticleSimulation::Update(float deltaTime) {
  // The negated comparison also rejects NaN, which would otherwise spread into positions and ages
  // for good.
  if (!(deltaTime >= 0.0f) || !std::isfinite(deltaTime)) return;
  for (Particle& p : _particles) {
    p.age += deltaTime;
    // Velocity changes before position, so the new speed already counts in this step. Positive
    // gravity pulls towards negative y.
    p.velocity.y -= _settings.gravity * deltaTime;
    p.position = p.position + p.velocity * deltaTime;
    p.rotation += p.spin * deltaTime;
  }
  // Removing before emitting frees room under maxParticles for this update's particles, which
  // start at age 0.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_emitting) return;

  float from = _time;
  float to = _time + deltaTime;
  bool includeFrom = _fresh;
  _fresh = false;
  // A hitch longer than a cycle emits at most one cycle's worth.
  if (_settings.loop && deltaTime > _settings.duration) to = from + _settings.duration;
  // With a looping duration of 1, going from 0.8 to 1.3 emits bursts after 0.8 up to the end, then
  // those from 0 through 0.3, and _time becomes 0.3. Landing exactly on 1 fires the bursts at 0
  // right away; the next update excludes 0, so they do not repeat.
  while (true) {
    EmitBetween(from, std::min(to, _settings.duration), includeFrom);
    if (to < _settings.duration) break;
    if (!_settings.loop) {
      _emitting = false;
      to = _settings.duration;
      break;
    }
    to -= _settings.duration;
    from = 0.0f;
    includeFrom = true;
  }
  if (_settings.rate > 0.0f) {
    // Carries the fraction between updates. A rate of 10 at 0.016 s adds 0.16 each time, so the
    // seventh update reaches 1.12, emits one particle and keeps 0.12.
    _rateCarry += _settings.rate * deltaTime;
    const int n = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(n);
    Emit(n);
  }
  _time = to;
}

Color ParticleSimulation::ColorOf(const Particle& p, const Color& startColor) const {
  if (!_settings.fade) return startColor;
  // At age 0.5 of a lifetime of 2, 0.75 of the start alpha is left. Parse keeps a lifetime it
  // reads at 0.01 or more, so this does not divide by zero.
  const float left = 1.0f - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startColor.WithAlpha(startColor.a * left);
}

float ParticleSimulation::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Size 10 with endScale 0.5 is 7.5 halfway through life and 5 at the end.
  return p.size * (1.0f + (_settings.endScale - 1.0f) * t);
}

}  // namespace Engine
