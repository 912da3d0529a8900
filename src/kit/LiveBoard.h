#pragma once
// The board as the cars stand right now, for the solver: the level's obstacles, and each car of
// the level where it has come to rest (its cell moved by how far it has driven from its
// placement), or off the lot once it has left or is on its way to the road. Car indices are the
// level's own order, as the solver's moves name them; `cars` gives the live car behind each.
//
// Cars are matched to the level by their placement record, so the order of the spawner's list
// (which shrinks as cars leave) does not matter.

#include <string>
#include <vector>

#include "engine/Tracked.h"
#include "solver/Board.h"

namespace engine {
class Transform;
}

namespace kit {

class Level;
class MovableController;

struct LiveBoard {
    solver::Board board;
    // One entry per car of the level; nullptr where the car is no longer on the lot.
    std::vector<MovableController*> cars;
    // Why the cars could not be read (a car the level does not place, a car off the grid), or "".
    std::string error;
};

// A piece is at its full size once its bounce-in is over.
bool FullSize(const engine::Transform& piece);

// True when the board can be read: every car of `live` (the spawner's list) stands still on the
// lot or, on its way out, has cleared the lot. A car counts as heading out as soon as its nose
// reaches the road, and one that waits there for the road to clear still covers cells behind it.
bool CarsAtRest(const Level& level, const std::vector<engine::Ref<MovableController>>& live);

// `live` is the spawner's list of cars, at rest (CarsAtRest).
LiveBoard ReadLiveBoard(const Level& level, const std::vector<engine::Ref<MovableController>>& live);

}  // namespace kit
