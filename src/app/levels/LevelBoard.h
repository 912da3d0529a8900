#pragma once
// The level tool's names for the kit's conversions between level records and solver boards
// (kit/LevelBoard.h), which the game's hint and the autoplay bot use too.

#include "kit/LevelBoard.h"

namespace levels {

using kit::BoardOf;
using kit::MoveOf;
using kit::MoveOfSwipe;
using kit::SolutionMoveOf;
using kit::SwipeOf;

}  // namespace levels
