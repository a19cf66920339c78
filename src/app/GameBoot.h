#pragma once
// What every way of running the game shares (the window, the lab, screenshots, the e2e
// fixture): static classes back at first use, and the game scene registered and loaded in
// the chosen layout variant.
#include <string>

namespace App {

// Every static class of the engine and the game back to first use, as in a fresh process.
// A static class that keeps game state across a round adds its ResetState here.
void ResetGameStatics();

// True for "1", "2" and "3".
bool IsLayoutVariant(const std::string& variant);

// Registers the scene and its templates, picks the variant and loads the scene (immediately:
// call it from the top level, outside a frame, with the store already open).
void LoadGameScene(const std::string& variant);
// The way the player's game starts: the splash, which makes the platform SDK's controllers
// and goes through the loading scene into the game scene in that variant.
void LoadSplashScene(const std::string& variant);

}  // namespace App
