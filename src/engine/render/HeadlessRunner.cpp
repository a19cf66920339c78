/*
 * Connects a world to a hand-driven clock, the input hook and a backend in Start, which both
 * constructors call once _clock points at a clock; the destructor undoes the world's side of that.
 * Stepping only advances the world, and drawing happens only when one of the render calls asks for
 * it.
 */
#include "engine/render/HeadlessRunner.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/SoftwareBackend.h"

namespace Engine {

HeadlessRunner::HeadlessRunner(World& world, int width, int height, bool draws)
    : _world(world), _ownClock(std::make_unique<Sys::ManualRealtime>(Sys::RealtimeSinceStartup())) {
  _clock = _ownClock.get();
  Start(width, height, draws);
}

HeadlessRunner::HeadlessRunner(World& world, Sys::ManualRealtime& clock, int width, int height, bool draws)
    : _world(world), _clock(&clock) {
  Start(width, height, draws);
}

void HeadlessRunner::Start(int width, int height, bool draws) {
  if (draws) {
    _backend = std::make_unique<HeadlessBackend>(width, height);
  } else {
    _backend = std::make_unique<NullBackend>(width, height);
  }
  Screen::SetSize(_backend->Width(), _backend->Height());
  _world.DriveRealtime(_clock);
  _inputHook = Input::AttachTo(_world);
}

HeadlessRunner::~HeadlessRunner() {
  // The world is held by reference and can outlive the runner, so it must let go of the hook and
  // the clock before _ownClock is destroyed with the other members.
  _world.RemoveFrameHook(_inputHook);
  _world.DriveRealtime(nullptr);
}

void HeadlessRunner::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) _world.Step(dt);
}

void HeadlessRunner::RunFor(double seconds, double dt) { _world.RunFor(seconds, dt); }

bool HeadlessRunner::Render() {
  if (!_backend->Draws()) return false;
  _renderer.Render(_world, *_backend, false);
  _backend->EndFrame();
  return true;
}

bool HeadlessRunner::RenderWhole() {
  if (!_backend->Draws()) return false;
  _renderer.Render(_world, *_backend, true);
  _backend->EndFrame();
  return true;
}

bool HeadlessRunner::SaveScreenshot(const std::string& path) {
  if (!Render()) return false;
  return Engine::SaveScreenshot(*_backend, path);
}

}  // namespace Engine
