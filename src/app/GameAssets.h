#pragma once
// What the game screen, its dialogs and effects load, made ahead of time so that no frame of
// a round waits for a file: every picture of the art manifest (rasterised on worker threads
// for the screen's density), every sound (decoded on a worker thread) and the dialogs'
// animation descriptions. The window starts it with the splash, whose hold is long enough
// for it to finish.
#include <span>
#include <string>

namespace App {

// Starts making everything; pictures and sounds are made in the background.
void PrepareGameAssets();
// Blocks until everything asked for is made and in place.
void WaitForGameAssets();

// The game's sounds (below the clip folder) and animation descriptions, as prepared.
std::span<const std::string> GameSounds();
std::span<const std::string> GameAnimationTexts();

}  // namespace App
