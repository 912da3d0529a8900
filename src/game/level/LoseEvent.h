#pragma once
// The lose popup: opened by the environment's lose entry when the moves or the time have run
// out, it offers extra moves or time for a rewarded video, or a replay. The offer is made at
// every lose of a level until the popup's replay has been used (the level controller's
// `PreLoseShowed`); after that the popup offers only the replay.
//
// The offer shows exactly what the video grants (a 20-move level offers "+8 Moves").
//
// Scene references: `GetMove` and `GetTime` are the two video buttons (each with a bilingual
// label somewhere below it), `LoseObject` the popup as a whole, which also holds the replay
// button bound to onReplayClick.

#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

namespace game {

class LoseEvent : public engine::SingleInstance<LoseEvent> {
public:
    static inline LoseEvent*& Instance = singleInstance_;

    // Scene references.
    engine::GameObject* GetMove = nullptr;
    engine::GameObject* GetTime = nullptr;
    engine::GameObject* LoseObject = nullptr;

    void showPreLose(bool isTime);
    void hidePreLose();

    // Buttons: ask the rewarded-video manager for the extra-moves or extra-time video.
    void onGetMoveClick();
    void onGetTimeClick();

    // The grants of an earned video. Extra time replaces the seconds left and waits for the
    // next move to start the clock again; extra moves add to the moves left.
    void GetMoveLimit();
    void GetTimeLimit();

    // Button: the level's limits again, and a replay of its cars.
    void onReplayClick();
};

}  // namespace game
