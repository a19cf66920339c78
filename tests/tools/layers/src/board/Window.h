#pragma once
// A rules header that needs a window: refused too.
#include "engine/core/World.h"
#include <SDL.h>
