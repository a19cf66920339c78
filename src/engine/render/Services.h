#pragma once
// The engine services a new world needs beyond what its loop brings. The loops
// (Application::Run, HeadlessRunner) attach Input themselves and tweens hook in on first use;
// everything else that must run once per frame of every world is installed here, so a world
// made by the app, a tool or a test is never half-wired. Call once per new world.
namespace Engine {

class World;

void InstallDefaultServices(World& world);

}  // namespace Engine
