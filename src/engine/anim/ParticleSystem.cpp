/*
 * Draws a simulation's particles as tinted, rotated quads and advances them with game time. A new
 * description is split: its texture and start colour are kept here, where they can be swapped
 * between plays, while the simulation takes the settings as a whole. Draw works out colour and
 * size afresh from each particle's current state.
 */
#include "engine/anim/ParticleSystem.h"

#include <array>
#include <cmath>

#include "engine/res/Resources.h"
#include "engine/time/Time.h"

namespace Engine {

ParticleSystem::ParticleSystem() { SetRaycastTarget(false); }

void ParticleSystem::SetSettings(ParticleSettings settings) {
  DrawChanges::Mark();
  _texture = settings.texture.empty() ? nullptr : Resources::LoadTexture(settings.texture);
  _startColor = settings.startColor;
  // Moved last, because the texture path and start colour are still read from it above.
  _simulation.SetSettings(std::move(settings));
}

void ParticleSystem::SetSettingsPath(std::string_view path) { SetSettings(*ParticleSettings::Load(path)); }

bool ParticleSystem::HitTest(Vec2) const { return false; }

void ParticleSystem::OnEnable() {
  if (Settings().playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Draw(DrawContext& context) {
  if (_simulation.Count() == 0) return;
  constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
  static constexpr std::array<int, 6> Indices{0, 1, 2, 0, 2, 3};
  const Engine::Color tint = DrawColor();
  const BlendMode blend = Settings().additive ? BlendMode::Additive : BlendMode::Normal;
  for (const Particle& p : _simulation.Particles()) {
    const Engine::Color color = _simulation.ColorOf(p, _startColor) * tint;
    if (color.a <= 0.0f) continue;
    const float half = _simulation.SizeOf(p) * 0.5f;
    if (half <= 0.0f) continue;
    // Rotating a corner (±half, ±half) leaves sums of these two products. With half 10, rotation 0
    // gives c = 10, s = 0 and puts the first corner at (-10, -10) from the centre; 90 degrees
    // gives c = 0, s = 10 and (10, -10).
    const float c = std::cos(p.rotation * DegToRad) * half;
    const float s = std::sin(p.rotation * DegToRad) * half;
    // Corners counter-clockwise from bottom-left; v runs from the picture's top.
    const std::array<RenderVertex, 4> quad{
        RenderVertex{p.position.x - c + s, p.position.y - s - c, 0.0f, 1.0f},
        RenderVertex{p.position.x + c + s, p.position.y + s - c, 1.0f, 1.0f},
        RenderVertex{p.position.x + c - s, p.position.y + s + c, 1.0f, 0.0f},
        RenderVertex{p.position.x - c - s, p.position.y - s + c, 0.0f, 0.0f},
    };
    context.DrawTriangles(_texture, quad, Indices, color, blend);
  }
}

}  // namespace Engine
