// The physics of the kit's cars against the puzzle's grid rule: a swiped car slides to the cell
// next to the first piece in its way, or leaves the lot when nothing is in its way.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/VehicleLot.h"
#include "solver/BoardArt.h"
#include "solver/Move.h"
#include "solver/RandomBoards.h"

namespace solver {

// Failures print cells, not bytes.
void PrintTo(const CellRect& rect, std::ostream* out) {
    *out << "(" << rect.minX << "," << rect.minY << ")..(" << rect.maxX << "," << rect.maxY << ")";
}

}  // namespace solver

namespace kit::test {
namespace {

std::string Describe(const solver::Board& board, const solver::Move& move) {
    std::ostringstream out;
    out << board.width << "x" << board.height << " obstacles";
    for (const solver::CellRect& o : board.obstacles) {
        out << " (" << o.minX << "," << o.minY << ")";
    }
    out << " cars";
    for (const solver::BoardCar& c : board.cars) {
        out << " [" << c.car.rect.minX << "," << c.car.rect.minY << ".." << c.car.rect.maxX << ","
            << c.car.rect.maxY << (c.car.axis == solver::Axis::X ? " x" : " y") << c.car.forwardSign
            << (c.onLot ? "" : " gone") << "]";
    }
    out << " move " << solver::ToString(move);
    return out.str();
}

// Every car the grid rule keeps on the lot stands on its cells; every car it sends off has
// finished its trip.
void ExpectLotMatches(VehicleLot& lot, const solver::Board& expected, const std::string& context) {
    for (std::size_t i = 0; i < expected.cars.size(); ++i) {
        const std::optional<solver::CellRect> cells = lot.CellsOf(static_cast<int>(i));
        if (expected.cars[i].onLot) {
            ASSERT_TRUE(cells.has_value()) << "car " << i << " left; " << context;
            const engine::Vector3 fromGrid =
                lot.Car(static_cast<int>(i)).transform().Position() - lot.Car(static_cast<int>(i)).Offset();
            EXPECT_NEAR(fromGrid.x, std::round(fromGrid.x), 1e-4f)
                << "car " << i << " off the grid; " << context;
            EXPECT_NEAR(fromGrid.z, std::round(fromGrid.z), 1e-4f)
                << "car " << i << " off the grid; " << context;
            EXPECT_EQ(*cells, expected.cars[i].car.rect) << "car " << i << "; " << context;
        } else {
            EXPECT_FALSE(cells.has_value()) << "car " << i << " stayed; " << context;
        }
    }
}

struct Outcomes {
    int slid = 0;
    int left = 0;
    int blocked = 0;
};

// Random boards, a few random swipes on each, every outcome compared with the grid rule's.
Outcomes PlayRandomSwipes(const GameConfigurations& configurations, unsigned seed, int boards) {
    std::mt19937 random(seed);
    Outcomes outcomes;
    for (int boardNumber = 0; boardNumber < boards; ++boardNumber) {
        solver::Board board = solver::test::RandomBoard(random, 7, 6, 5);
        VehicleLot lot;
        lot.hooks().configurations = configurations;
        lot.Place(board);
        for (int swipe = 0; swipe < 4 && !board.IsWon(); ++swipe) {
            std::vector<int> onLot;
            for (std::size_t i = 0; i < board.cars.size(); ++i) {
                if (board.cars[i].onLot) {
                    onLot.push_back(static_cast<int>(i));
                }
            }
            const solver::Move move{
                onLot[std::uniform_int_distribution<std::size_t>(0, onLot.size() - 1)(random)],
                random() % 2 == 0 ? solver::Direction::Forward : solver::Direction::Backward};
            const std::string context = "board " + std::to_string(boardNumber) + ": " + Describe(board, move);
            const solver::MoveOutcome outcome = solver::ApplyMove(board, move);
            outcomes.slid += outcome == solver::MoveOutcome::Slid;
            outcomes.left += outcome == solver::MoveOutcome::Left;
            outcomes.blocked += outcome == solver::MoveOutcome::Blocked;

            lot.Swipe(move.carIndex, move.direction);
            EXPECT_TRUE(lot.Settle()) << "the cars never came to rest; " << context;
            ExpectLotMatches(lot, board, context);
            if (::testing::Test::HasFailure()) {
                return outcomes;
            }
        }
    }
    return outcomes;
}

TEST(VehicleGridRule, RandomSwipesEndWhereTheGridRuleSays) {
    engine::CaptureLog quiet;
    GameConfigurations fast = GameConfigurationsLoader::BuiltIn();
    fast.maxSpeed = 100.0f;  // two cells a physics step: the step ends deep inside a blocker
    fast.acceleration = 1e4f;
    const struct {
        const char* name;
        GameConfigurations configurations;
    } cases[] = {
        {"shipped settings",
         GameConfigurationsLoader::LoadFileOrBuiltIn(ZELBAR_ASSETS_DIR "/config/game_configurations.json")},
        {"a car at full speed from the start", fast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcomes outcomes = PlayRandomSwipes(c.configurations, 20261223, 200);
        // The boards must exercise every outcome, or the comparison proves little.
        EXPECT_GT(outcomes.slid, 40);
        EXPECT_GT(outcomes.left, 200);
        EXPECT_GT(outcomes.blocked, 100);
    }
}

}  // namespace
}  // namespace kit::test
