#include "solver/LevelGenerator.h"

#include "solver/Car.h"
#include "solver/Move.h"
#include "solver/Solver.h"
#include "solver/StopperRing.h"
#include "solver/WavePlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace solver {

namespace {

constexpr int kRingObstacles = 4;
constexpr int kRingCars = 4;
// Budget of the solves made while building and climbing; the level kept is solved in full.
constexpr int64_t kQuickSolveStates = 20'000;

bool InsideLot(const Board& board, const CellRect& rect) {
    return rect.minX >= 0 && rect.minY >= 0 && rect.maxX < board.width && rect.maxY < board.height;
}

// The way out the car can take with the others standing, if any.
std::optional<Direction> WayOff(const Board& board, int car) {
    const Car& body = board.cars[static_cast<size_t>(car)].car;
    for (Direction direction : {Direction::Forward, Direction::Backward}) {
        if (SlideOnBoard(board, car, DirectionSign(body, direction)) == kLeavesLot) {
            return direction;
        }
    }
    return std::nullopt;
}

// True when the building steps, played forward, each move a car and clear the board.
bool Replays(Board board, const std::vector<Move>& moves) {
    for (const Move& move : moves) {
        const MoveOutcome outcome = ApplyMove(board, move);
        if (outcome != MoveOutcome::Slid && outcome != MoveOutcome::Left) {
            return false;
        }
    }
    return board.IsWon();
}

void Shift(GeneratedLevel& level, int index, int shift) {
    Car& car = level.board.cars[static_cast<size_t>(index)].car;
    car.SetLane(car.Lane() + shift);
    Placement& placement = level.cars[static_cast<size_t>(index)];
    placement.reference = ReferenceCorner(car.rect, *NormalizeQuarterTurn(placement.angle));
}

// How far the car can be pushed back, away from `sign`, through free cells of the lot.
int RoomBehind(const Board& board, int index, int sign) {
    const Car& car = board.cars[static_cast<size_t>(index)].car;
    const int back = SlideOnBoard(board, index, -sign);
    if (back != kLeavesLot) {
        return std::abs(back - car.Lane());
    }
    const int extent = car.axis == Axis::X ? board.width : board.height;
    return sign > 0 ? car.Lane() : extent - car.Length() - car.Lane();
}

// The forward move that drives the car toward `sign`.
Move SlideToward(const Car& car, int index, int sign) {
    return Move{index, sign == car.forwardSign ? Direction::Forward : Direction::Backward};
}

const PieceModel* FindModel(const std::vector<PieceModel>& models, int across, int along) {
    for (const PieceModel& model : models) {
        if (model.across == across && model.along == along) {
            return &model;
        }
    }
    return nullptr;
}

struct Cap {
    Placement placement;
    CellRect rect;
};

// An obstacle of `model` against the car's end toward `sign`, on the car's line, when it fits on
// free cells of the lot.
std::optional<Cap> CapAt(const Board& board, const PieceModel& model, const Car& car, int sign) {
    Cell reference{car.rect.minX, car.rect.minY};
    if (car.axis == Axis::X) {
        reference.x = sign > 0 ? car.rect.maxX + 1 : car.rect.minX - model.across;
    } else {
        reference.y = sign > 0 ? car.rect.maxY + 1 : car.rect.minY - model.along;
    }
    const std::optional<CellRect> rect = Footprint(model.across, model.along, reference, 0);
    if (!rect || !InsideLot(board, *rect) || !board.IsFree(*rect, -1)) {
        return std::nullopt;
    }
    return Cap{Placement{model.index, reference, 0}, *rect};
}

int Rings(const GeneratorTarget& target) {
    return target.needStop ? std::max(1, target.rings) : 0;
}

// A target that asks for a stop has at least its rings' obstacles and cars.
int ObstaclesBuilt(const GeneratorTarget& target) {
    return std::max(target.obstacles, Rings(target) * kRingObstacles);
}

int CarsBuilt(const GeneratorTarget& target) {
    return std::max(target.cars, Rings(target) * kRingCars);
}

// How close a board comes to the target's stops, waves and order; -1 when it is not solvable.
struct Standing {
    int value = -1;
    bool meets = false;
};

Standing StandingOf(const GeneratorTarget& target, const Board& board) {
    const SolveResult solved = Solve(board, SolveLimits{kQuickSolveStates});
    if (!solved.Solved()) {
        return {};
    }
    const int stops = solved.OptimalMoves() - board.CarsOnLot();
    const WavePlay play = PlayInWaves(board, kQuickSolveStates);
    // The score without its smaller terms, which only add to it.
    Difficulty quick;
    quick.stopMoves = stops;
    quick.exitWaves = play.waves;
    quick.forcedOrder = play.forcedOrder;
    const int score = static_cast<int>(DifficultyScore(quick));
    const int minScore = static_cast<int>(std::ceil(std::min(target.minScore, 1000.0)));
    Standing standing;
    standing.value = 1000 * std::min(stops, Rings(target)) + 30 * std::min(play.waves, target.minWaves) +
                     10 * std::min(play.forcedOrder, target.minOrder) + std::min(score, minScore);
    standing.meets = stops >= Rings(target) && play.waves >= target.minWaves &&
                     play.forcedOrder >= target.minOrder && score >= minScore;
    return standing;
}

// How deep the order of exits goes, to choose between places for a new car.
int Depth(const Board& board, bool withStops) {
    const WavePlay play = PlayInWaves(board, withStops ? kQuickSolveStates : 0);
    return 2 * play.waves + play.forcedOrder;
}

}  // namespace

int LevelGenerator::Pick(int low, int high) {
    const uint32_t span = static_cast<uint32_t>(high - low + 1);
    return low + static_cast<int>(random_() % span);
}

std::optional<GeneratedLevel> LevelGenerator::Generate(const GeneratorTarget& target) {
    if (target.carModels.empty() || target.width <= 0 || target.height <= 0 || target.cars <= 0) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < target.attempts; ++attempt) {
        GeneratedLevel level = Build(target);
        if (level.board.CarsOnLot() != CarsBuilt(target) ||
            static_cast<int>(level.obstacles.size()) != ObstaclesBuilt(target)) {
            continue;
        }
        Climb(target, level);
        if (target.needStop && ClearsByDrivingOut(level.board)) {
            continue;
        }
        level.solution = Solve(level.board, SolveLimits{target.maxSolveStates});
        // Cars built around the rings may slide a ring car, and rings side by side may share a stop.
        if (!level.solution.Solved() || level.solution.OptimalMoves() - CarsBuilt(target) < Rings(target)) {
            continue;
        }
        level.difficulty = MeasureDifficulty(level.board, level.solution);
        const Difficulty& d = level.difficulty;
        if (d.exitWaves >= target.minWaves && d.forcedOrder >= target.minOrder &&
            d.score >= target.minScore && d.score <= target.maxScore) {
            return level;
        }
    }
    return std::nullopt;
}

GeneratedLevel LevelGenerator::Build(const GeneratorTarget& target) {
    GeneratedLevel level;
    level.board.width = target.width;
    level.board.height = target.height;
    // A target that asks for a stop gets the ring first, on free cells between scattered obstacles;
    // cars added afterwards never open it, so it keeps needing its stop.
    const int building = std::max(0, target.obstacles - Rings(target) * kRingObstacles);
    // Half the obstacles fall anywhere; the others cap one end of a car as it is added, which makes
    // one-way cars.
    ScatterObstacles(target, level, building - building / 2);
    // Rings that find no room are left to the climb.
    int rings = 0;
    while (rings < Rings(target) && PlaceRing(target, level, rings + 1)) {
        ++rings;
    }
    const int obstacleGoal = ObstaclesBuilt(target);
    const int ringCars = static_cast<int>(level.board.cars.size());
    // Un-slides between additions vary the board.
    int failures = 0;
    while (level.board.CarsOnLot() < CarsBuilt(target) && failures < 20) {
        if (Chance(25) && UnSlide(level, ringCars)) {
            continue;
        }
        if (!AddCar(target, level)) {
            ++failures;
            continue;
        }
        if (static_cast<int>(level.obstacles.size()) < obstacleGoal && Chance(60)) {
            CapCar(target, level, static_cast<int>(level.board.cars.size()) - 1);
        }
    }
    // Caps that found no room, and the obstacles of rings that did not fit, fall anywhere they block
    // no building move.
    ScatterObstacles(target, level, obstacleGoal);
    return level;
}

void LevelGenerator::ScatterObstacles(const GeneratorTarget& target, GeneratedLevel& level, int count) {
    if (target.obstacleModels.empty()) {
        return;
    }
    for (int tries = 0; tries < 50 * count && static_cast<int>(level.obstacles.size()) < count; ++tries) {
        const PieceModel& model = target.obstacleModels[static_cast<size_t>(
            Pick(0, static_cast<int>(target.obstacleModels.size()) - 1))];
        const int angle = Pick(0, 1) * 90;
        const Cell reference{Pick(0, target.width - 1), Pick(0, target.height - 1)};
        const std::optional<CellRect> rect = Footprint(model.across, model.along, reference, angle);
        if (!rect || !InsideLot(level.board, *rect) || !level.board.IsFree(*rect, -1)) {
            continue;
        }
        Board trial = level.board;
        trial.obstacles.push_back(*rect);
        if (level.construction.empty() || Replays(trial, level.construction)) {
            level.board = std::move(trial);
            level.obstacles.push_back(Placement{model.index, reference, angle});
        }
    }
}

void LevelGenerator::CapCar(const GeneratorTarget& target, GeneratedLevel& level, int index) {
    // The cap goes on the end the car does not leave by: the car becomes one-way.
    const Car car = level.board.cars[static_cast<size_t>(index)].car;
    const auto exit = std::find_if(level.construction.begin(), level.construction.end(),
                                   [index](const Move& move) { return move.carIndex == index; });
    if (exit == level.construction.end()) {
        return;
    }
    const int sign = -DirectionSign(car, exit->direction);
    for (const PieceModel& model : target.obstacleModels) {
        const std::optional<Cap> cap = CapAt(level.board, model, car, sign);
        if (!cap) {
            continue;
        }
        Board trial = level.board;
        trial.obstacles.push_back(cap->rect);
        if (Replays(trial, level.construction)) {
            level.board = trial;
            level.obstacles.push_back(cap->placement);
            return;
        }
    }
}

bool LevelGenerator::AddCar(const GeneratorTarget& target, GeneratedLevel& level) {
    // A few candidates, each leaving at some point of the building order where its way is free;
    // mostly keep the one that makes the order of exits deepest.
    std::optional<Car> best;
    Placement bestPlacement;
    std::vector<Move> bestConstruction;
    int bestDepth = -1;
    const int index = static_cast<int>(level.board.cars.size());
    for (int tries = 0, found = 0; tries < 120 && found < (target.needStop ? 8 : 5); ++tries) {
        const PieceModel& model =
            target.carModels[static_cast<size_t>(Pick(0, static_cast<int>(target.carModels.size()) - 1))];
        const int angle = Pick(0, 3) * 90;
        const Cell reference{Pick(0, target.width - 1), Pick(0, target.height - 1)};
        const std::optional<Car> car = PlaceCar(model.across, model.along, reference, angle);
        if (!car || !InsideLot(level.board, car->rect) || !level.board.IsFree(car->rect, -1)) {
            continue;
        }
        Board trial = level.board;
        trial.AddCar(*car);
        // Leaving first, or once the first `at` building moves have been made.
        const int at = Chance(40) ? 0 : Pick(0, static_cast<int>(level.construction.size()));
        Board then = trial;
        for (int step = 0; step < at; ++step) {
            ApplyMove(then, level.construction[static_cast<size_t>(step)]);
        }
        const std::optional<Direction> way = WayOff(then, index);
        if (!way) {
            continue;
        }
        std::vector<Move> construction = level.construction;
        construction.insert(construction.begin() + at, Move{index, *way});
        if (at > 0 && !Replays(trial, construction)) {
            continue;
        }
        ++found;
        const int depth = Depth(trial, target.needStop) + (Chance(30) ? Pick(0, 3) : 0);
        if (depth > bestDepth) {
            best = car;
            bestPlacement = Placement{model.index, reference, angle};
            bestConstruction = std::move(construction);
            bestDepth = depth;
        }
    }
    if (!best) {
        return false;
    }
    level.board.AddCar(*best);
    level.cars.push_back(bestPlacement);
    level.construction = std::move(bestConstruction);
    return true;
}

void LevelGenerator::Climb(const GeneratorTarget& target, GeneratedLevel& level) {
    Standing current = StandingOf(target, level.board);
    // A board the quick solve gives up on would not be kept either.
    if (current.value < 0) {
        return;
    }
    bool moved = false;
    for (int step = 0; step < target.climbSteps && !current.meets; ++step) {
        GeneratedLevel trial = level;
        if (!MovePiece(target, trial)) {
            continue;
        }
        const Standing next = StandingOf(target, trial.board);
        if (next.value >= 0 && next.value >= current.value) {
            level = std::move(trial);
            current = next;
            moved = true;
        }
    }
    // The building moves no longer fit the board; a solution does.
    if (moved) {
        const SolveResult solved = Solve(level.board, SolveLimits{target.maxSolveStates});
        level.construction = solved.moves;
    }
}

bool LevelGenerator::MovePiece(const GeneratorTarget& target, GeneratedLevel& level) {
    Board& board = level.board;
    const bool moveCar = board.obstacles.empty() || target.obstacleModels.empty() || Chance(75);
    const int count = static_cast<int>(moveCar ? board.cars.size() : board.obstacles.size());
    if (count == 0) {
        return false;
    }
    const int index = Pick(0, count - 1);
    const size_t slot = static_cast<size_t>(index);
    for (int tries = 0; tries < 40; ++tries) {
        const Cell reference{Pick(0, target.width - 1), Pick(0, target.height - 1)};
        if (moveCar) {
            const PieceModel& model =
                target.carModels[static_cast<size_t>(Pick(0, static_cast<int>(target.carModels.size()) - 1))];
            const int angle = Pick(0, 3) * 90;
            const std::optional<Car> car = PlaceCar(model.across, model.along, reference, angle);
            if (car && InsideLot(board, car->rect) && board.IsFree(car->rect, index)) {
                board.cars[slot].car = *car;
                level.cars[slot] = Placement{model.index, reference, angle};
                return true;
            }
            continue;
        }
        const PieceModel& model = target.obstacleModels[static_cast<size_t>(
            Pick(0, static_cast<int>(target.obstacleModels.size()) - 1))];
        const int angle = Pick(0, 1) * 90;
        const std::optional<CellRect> rect = Footprint(model.across, model.along, reference, angle);
        if (!rect || !InsideLot(board, *rect)) {
            continue;
        }
        const CellRect old = board.obstacles[slot];
        board.obstacles[slot] = CellRect{-1, -1, -1, -1};
        if (board.IsFree(*rect, -1)) {
            board.obstacles[slot] = *rect;
            level.obstacles[slot] = Placement{model.index, reference, angle};
            return true;
        }
        board.obstacles[slot] = old;
    }
    return false;
}

bool LevelGenerator::UnSlide(GeneratedLevel& level, int firstCar) {
    // Un-sliding a ring's car could make its stop before the level starts.
    if (static_cast<int>(level.board.cars.size()) <= firstCar) {
        return false;
    }
    const int index = Pick(firstCar, static_cast<int>(level.board.cars.size()) - 1);
    const Car car = level.board.cars[static_cast<size_t>(index)].car;
    const int sign = Pick(0, 1) == 0 ? -1 : 1;
    // A slide toward `sign` ends here only if something touches the car on that side; it can start
    // from any cell behind the car that a slide the other way reaches.
    if (SlideOnBoard(level.board, index, sign) != car.Lane()) {
        return false;
    }
    const int room = RoomBehind(level.board, index, sign);
    if (room == 0) {
        return false;
    }
    Shift(level, index, -sign * Pick(1, room));
    level.construction.insert(level.construction.begin(), SlideToward(car, index, sign));
    return true;
}

bool LevelGenerator::PlaceRing(const GeneratorTarget& target, GeneratedLevel& level, int stops) {
    const PieceModel* post = FindModel(target.obstacleModels, 1, 1);
    if (post == nullptr) {
        return false;
    }
    for (int tries = 0; tries < 40; ++tries) {
        const int turns = Pick(0, 3);
        const bool mirrored = Chance(50);
        const RingPieces shape = StopperRing(turns, mirrored, Cell{0, 0});
        if (shape.width > target.width || shape.height > target.height) {
            continue;
        }
        const RingPieces ring =
            StopperRing(turns, mirrored,
                        Cell{Pick(0, target.width - shape.width), Pick(0, target.height - shape.height)});
        GeneratedLevel trial = level;
        bool fits = true;
        for (const CellRect& cell : ring.obstacles) {
            fits = fits && trial.board.IsFree(cell, -1);
            trial.board.obstacles.push_back(cell);
            trial.obstacles.push_back(Placement{post->index, Cell{cell.minX, cell.minY}, 0});
        }
        for (const Car& body : ring.cars) {
            const PieceModel* model = FindModel(target.carModels, 1, body.Length());
            if (model == nullptr) {
                return false;
            }
            const int angle = (body.axis == Axis::X ? 90 : 0) + Pick(0, 1) * 180;
            const Cell reference = ReferenceCorner(body.rect, angle);
            const std::optional<Car> car = PlaceCar(model->across, model->along, reference, angle);
            fits = fits && car && car->rect == body.rect && trial.board.IsFree(body.rect, -1);
            if (car) {
                trial.board.AddCar(*car);
                trial.cars.push_back(Placement{model->index, reference, angle});
            }
        }
        if (!fits) {
            continue;
        }
        // The ring's own solution; the cars added around it later leave first and leave it room.
        const SolveResult solved = Solve(trial.board, SolveLimits{target.maxSolveStates});
        // Kept only while every ring so far still needs its own stop.
        if (solved.Solved() && solved.OptimalMoves() >= trial.board.CarsOnLot() + stops) {
            trial.construction = solved.moves;
            level = std::move(trial);
            return true;
        }
    }
    return false;
}

}  // namespace solver
