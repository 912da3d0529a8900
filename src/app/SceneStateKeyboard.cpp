/*
 * Reports the undo counters and the keyboard focus as two JSON members for the state line. Both
 * come from the game's singleton objects, read afresh on each call and left unchanged. A missing
 * singleton yields JSON null for its member, so `undo` and `focus` are present in every report.
 */
#include "app/SceneStateKeyboard.h"

#include "app/GameSession.h"
#include "app/SceneStatePlacements.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/ui/Button.h"
#include "game/level/KeyboardPlay.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/MoveUndo.h"

#include <algorithm>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

Json UndoState() {
    const game::MoveUndo* undo = game::MoveUndo::instance;
    if (undo == nullptr) {
        return nullptr;
    }
    return {{"movesMade", undo->MovesMade()},
            {"undos", undo->UndoCount()},
            {"movesToUndo", undo->MovesToUndo()},
            {"available", undo->CanUndo()}};
}

Json FocusState(const engine::ScreenMetrics* screen) {
    const game::KeyboardPlay* keys = game::KeyboardPlay::instance;
    // With no KeyboardPlay the rectangle is empty too, so the check below covers both cases and
    // `keys` can be dereferenced after it.
    const auto rect = keys != nullptr ? keys->FocusRect() : std::nullopt;
    if (!rect || screen == nullptr) {
        return nullptr;
    }
    Json focus = Placement(*rect, *screen);
    if (const kit::MovableController* car = keys->FocusedCar()) {
        const auto& cars = game::LevelObjectsSpawner::movables;
        // Compares addresses, so the index is that of this very car, counted as `carsOnScreen`
        // counts it.
        const auto at =
            std::find_if(cars.begin(), cars.end(), [car](const auto& entry) { return entry.Get() == car; });
        focus["car"] = at - cars.begin();
    }
    if (const engine::Button* button = keys->FocusedButton()) {
        focus["button"] = button->gameObject().name();
    }
    return focus;
}

}  // namespace

nlohmann::ordered_json UndoAndFocus(GameSession& session) {
    return {{"undo", UndoState()},
            {"focus", FocusState(session.runtime().services().Get<engine::ScreenMetrics>())}};
}

}  // namespace app
