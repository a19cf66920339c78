#pragma once
// A platform header that reaches up into the game screen: the layering check must refuse it.
#include "board/Blocks.h"
#include "game/GamePlayDialog.h"
