#pragma once
// The animated number label of the shared tools (Tools' NumChange): counts a label from the
// number it shows to a new one. It needs tweens and text labels, so it lives with the scene
// code here rather than beside Tools in the window-free rules.
#include "engine/tween/Sequence.h"

#include <functional>

namespace Engine {
class Text;
}

namespace Other {

// Reads the label's number (thousands separators allowed), then runs a linear count to endNum
// over `time` seconds of unscaled time (it keeps going while the game's time is paused or
// scaled). Every step the label shows the value rounded down, with separators when
// isToStandard, and changeCallback runs; endCallback runs once at the end.
// Nothing happens, and endCallback is not called, when the label already shows endNum, or,
// with Constant::LevelProgressVersion "1", when a count down would go to 0.
// A label that shows no number is logged and counted from 0. Returns the running sequence,
// or null when nothing runs. The count stops silently if the label is destroyed.
Engine::SequencePtr NumChange(Engine::Text* label, int endNum, float time,
                              std::function<void()> changeCallback, bool isToStandard,
                              std::function<void()> endCallback);

}  // namespace Other
