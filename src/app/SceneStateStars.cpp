/*
 * Builds the `stars` and `hint` members of the state line from the current level, the level
 * controller, the saved stars and the advice now shown. Nothing is cached or changed. Some keys
 * appear only while their source exists, so a reader must allow for their absence.
 */
#include "app/SceneStateStars.h"

#include "game/core/GameController.h"
#include "game/level/Hint.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/LevelStars.h"
#include "kit/Level.h"
#include "kit/TutorialInfo.h"
#include "solver/Move.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The advised car's index in the spawner's list, as `swipe-car` takes it; -1 once it has gone.
int SpawnerIndexOf(const kit::MovableController* car) {
    const auto& cars = game::LevelObjectsSpawner::movables;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // The null test matters: without it a null `car` would match a list entry that is itself
        // null and return its index.
        if (car != nullptr && cars[i].Get() == car) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Json HintState() {
    Json hint{{"price", game::Hint::Price()}, {"shown", game::Hint::Shown().has_value()}};
    // The four advice keys are added only while a hint is shown; otherwise `hint` holds just
    // `price`, `shown` and `bought`.
    if (const auto& advice = game::Hint::Shown()) {
        hint["car"] = SpawnerIndexOf(advice->car.Get());
        hint["placement"] = advice->move.carIndex;
        hint["direction"] = solver::ToString(advice->move.direction);
        hint["swipe"] = kit::ToString(advice->swipe);
    }
    hint["bought"] = game::Hint::Bought();
    return hint;
}

}  // namespace

nlohmann::ordered_json StarsAndHint() {
    Json stars;
    const kit::Level* level = game::LevelController::CurrentLevel;
    // A level whose optimalMoves is 0 has no par and gives null, as when no level is loaded. Both
    // branches are wrapped in Json to share one type.
    stars["par"] = level != nullptr && level->optimalMoves > 0 ? Json(level->optimalMoves) : Json(nullptr);
    if (const game::LevelController* controller = game::LevelController::instance) {
        stars["movesUsed"] = controller->MovesUsed;
        stars["won"] = controller->Stars;
    }
    stars["best"] = game::LevelStars::AllSaved(game::GameController::Services().saveData);
    return {{"stars", std::move(stars)}, {"hint", HintState()}};
}

}  // namespace app
