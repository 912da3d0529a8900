#pragma once
// New levels for a target grid, car count, obstacle count and difficulty, the same ones for the
// same seed and target on every platform (it draws from its own mt19937 with its own ranges).
//
// Boards are built backward from an empty lot, so every board it tries is solvable: a car is only
// added where it can leave at some point of the building order (the moves that clear the board as
// built so far), and cars are slid back from the piece they would stop against ("un-slid"), which
// varies where cars stand. For a target that asks for a stop (a best solution that leaves some car
// on the lot part-way), the board starts from the stopper ring (solver/StopperRing.h) put somewhere
// on the lot, and the other cars are built around it; the ring's own cars are never un-slid, so it
// still needs its stop. Such a target needs a lot of at least 5 x 6 (either way round), car models
// 1 x 2 and 1 x 3 and an obstacle model 1 x 1, and its level has at least the ring's four obstacles
// and four cars. More rings, each on free cells, make more stops needed.
//
// A car is added either to leave first or to leave later in the building order, once the cars
// before it have gone their way; of a few such places the generator mostly keeps the one that
// makes the order of exits deepest (solver/WavePlay.h). A board that still lacks the stops, the
// exit waves or the forced order the target asks for (rings that did not fit, a lot too small for
// a deep order) is then climbed toward them: one car or obstacle at a time moves to another free
// place, and the move is kept when the board stays solvable and gets no further from the target.
// That is also what makes stuck groups of other shapes than the ring. Each candidate is then
// solved and measured, and the first whose difficulty falls in the target band is kept.

#include "solver/Board.h"
#include "solver/Difficulty.h"
#include "solver/SolveResult.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace solver {

// A car model (`across` × `along` cells) or an obstacle model (`across` × `along` = size x × y).
struct PieceModel {
    int index = 0;
    int across = 1;
    int along = 2;
};

// Where a generated piece stands, as a level stores it.
struct Placement {
    int model = 0;
    Cell reference;
    int angle = 0;
};

struct GeneratorTarget {
    int width = 6;
    int height = 6;
    int cars = 6;
    int obstacles = 0;
    double minScore = 0.0;
    double maxScore = 1e9;
    bool needStop = false;  // the best solution must leave some car on the lot part-way (see above)
    int rings = 1;          // with needStop: how many stops, each tried first as a stopper ring
    int minWaves = 0;       // exit waves the level has at least
    int minOrder = 0;       // forced order (the longest chain of held cars) it has at least
    int climbSteps = 600;   // moves of one piece tried toward the stops, waves and order asked for
    std::vector<PieceModel> carModels = {PieceModel{0, 1, 2}};
    std::vector<PieceModel> obstacleModels = {PieceModel{0, 1, 1}};
    int attempts = 300;
    int64_t maxSolveStates = 50'000;  // a level the solver needs more states for is not kept
};

struct GeneratedLevel {
    Board board;
    std::vector<Placement> cars;       // in the board's car order
    std::vector<Placement> obstacles;  // in the board's obstacle order
    std::vector<Move> construction;    // a solution, not always a shortest one: how the board was built (a
                                       // climbed board: the solver's)
    SolveResult solution;
    Difficulty difficulty;
};

class LevelGenerator {
public:
    explicit LevelGenerator(uint32_t seed) : random_(seed) {}

    // A level in the target band, or nothing when no attempt hit it.
    std::optional<GeneratedLevel> Generate(const GeneratorTarget& target);

private:
    int Pick(int low, int high);  // uniform in [low, high], the same on every standard library
    bool Chance(int percent) { return Pick(0, 99) < percent; }

    GeneratedLevel Build(const GeneratorTarget& target);
    void ScatterObstacles(const GeneratorTarget& target, GeneratedLevel& level, int count);
    void CapCar(const GeneratorTarget& target, GeneratedLevel& level, int index);
    bool AddCar(const GeneratorTarget& target, GeneratedLevel& level);
    // Moves the pieces toward the target's stops, waves and order (see above).
    void Climb(const GeneratorTarget& target, GeneratedLevel& level);
    // Moves one car or obstacle of `level` to another free place; false when none was found.
    bool MovePiece(const GeneratorTarget& target, GeneratedLevel& level);
    // Slides back one of the cars from `firstCar` on (the cars before it belong to the rings).
    bool UnSlide(GeneratedLevel& level, int firstCar);
    // Adds one ring on free cells; `stops` is how many the board must then need.
    bool PlaceRing(const GeneratorTarget& target, GeneratedLevel& level, int stops);

    std::mt19937 random_;
};

}  // namespace solver
