#pragma once
// A particle emitter and its renderer on one object: the object's name is the renderer's
// name an effect looks up ("xx", "boom", "eff3"), its texture and start colour can be
// swapped before a replay. Particles are drawn as textured, rotated squares, tinted by the
// start colour (and by the graphic's own colour), fading out and scaling over their life.
// They never catch touches. Runs on game time.
#include <memory>
#include <string_view>

#include "engine/anim/ParticleSimulation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class ParticleSystem : public Graphic {
 public:
  ParticleSystem();

  const ParticleSettings& Settings() const { return _simulation.Settings(); }
  // Takes the description's texture and start colour too.
  void SetSettings(ParticleSettings settings);
  // Through ParticleSettings::Load (defaults, logged once, when missing).
  void SetSettingsPath(std::string_view path);

  const SpritePtr& Texture() const { return _texture; }
  // Null draws plain squares.
  void SetTexture(SpritePtr texture) { Changed(_texture, texture); }
  Engine::Color StartColor() const { return _startColor; }
  void SetStartColor(const Engine::Color& color) { Changed(_startColor, color); }

  // From the start; particles already flying stay.
  void Play() { _simulation.Play(); }
  void Stop() { _simulation.Stop(); }
  void Clear() {
    _simulation.Clear();
    DrawChanges::Mark();
  }
  bool IsPlaying() const { return _simulation.IsEmitting(); }
  bool IsAlive() const { return _simulation.IsAlive(); }
  int ParticleCount() const { return _simulation.Count(); }
  const ParticleSimulation& Simulation() const { return _simulation; }

  // Advances by dt seconds (Update does this with game time).
  void Simulate(float dt) {
    if (!_simulation.IsAlive()) return;
    _simulation.Update(dt);
    DrawChanges::Mark();  // flying particles move every step
  }

  void Draw(DrawContext& context) override;
  bool HitTest(Vec2 local) const override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  ParticleSimulation _simulation;
  SpritePtr _texture;
  Engine::Color _startColor;
};

}  // namespace Engine
