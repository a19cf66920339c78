#pragma once
// What every way of running the game shares (the window, the lab, screenshots, the e2e
// fixture): static classes back at first use, and the game scene registered and loaded in
// the chosen layout variant.
#include <string>

namespace Engine {
class World;
}

namespace App {

// Every static class of the engine and the game back to first use, as in a fresh process.
// A static class that keeps game state across a round adds its ResetState here. The platform
// SDK facade is left alone: a test installs its client before the game opens.
void ResetGameStatics();

// True for "1", "2" and "3".
bool IsLayoutVariant(const std::string& variant);

// Registers the scene and its templates, picks the variant and loads the scene (immediately:
// call it from the top level, outside a frame, with the store already open).
void LoadGameScene(const std::string& variant);
// The way the player's game starts: the splash, which makes the platform SDK's controllers
// and goes through the loading scene into the game scene in that variant.
void LoadSplashScene(const std::string& variant);

// Game seconds a turn still resolving at close gets to reach its save point.
inline constexpr double FinishTurnSeconds = 20.0;

// What closing the game does before the store is committed: a turn in flight writes nothing
// durable until its save point, so it runs on to it (logic only, nothing drawn) and the
// closed game resumes at a whole turn; then the quit notification (unless the loop sent it)
// and the store's flush.
void CloseGame(Engine::World& world, bool quitSent);

}  // namespace App
