// Move and time limits on the real scene: the moves run out, the lose popup's offer rescues the
// level, the replay takes the offer away; a time-limited level's clock; extra moves bought with
// coins.
//
// Level id 7 (4 x 5, 6 moves, with the move-limit explanation): car 1 stands right under car 0,
// so swiping car 1 up crashes at once and spends a move without changing the board.
// Level id 24 (5 x 6, 60 seconds, with the time-limit explanation): car 4 leaves to the left.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/level/LevelController.h"
#include "game/level/LoseEvent.h"

namespace app {
namespace {

using testing::IsOpen;
using testing::PlayedGame;
using testing::Plays;

constexpr int kMoveLevel = 7;
constexpr int kTimeLevel = 24;

bool Shown(PlayedGame& game, const char* path) {
    const engine::GameObject* object = game.scene().Find(path);
    return object != nullptr && object->activeInHierarchy();
}

// The first text label under `path`, as displayed.
std::string TextOf(PlayedGame& game, const char* path) {
    const engine::GameObject* object = game.scene().Find(path);
    if (object == nullptr) {
        return "(no " + std::string(path) + ")";
    }
    const auto texts = object->GetComponentsInChildren<engine::Text>(true);
    return texts.empty() ? "(no text)" : texts.front()->text();
}

std::string WastedMoves(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += "swipe-car 1 up\nadvance 0.5\n";
    }
    return script;
}

// Play starts on the move-limited level, its explanation closed.
void StartMoveLevel(PlayedGame& game) {
    game.ResumeAt(kMoveLevel);
    const nlohmann::json started = game.Run(std::string(testing::kFirstTap) + "state");
    ASSERT_TRUE(IsOpen(started, "MoveTut")) << started["open"];
    ASSERT_EQ(started["level"]["MoveCount"], 6);
    game.Run("click MoveTut/CloseTut\nadvance 0.2");
}

TEST(LimitsPlay, MovesRunOutTheOfferRescuesAndTheReplayTakesItAway) {
    PlayedGame game;
    game.Run("ads fill off");
    StartMoveLevel(game);
    const nlohmann::json spent = game.Run(WastedMoves(6) + "state");
    EXPECT_EQ(spent["level"]["MoveCount"], 0);
    EXPECT_EQ(TextOf(game, "MoveValue"), "0");
    // No move is left: a swipe on a free car moves nothing.
    const nlohmann::json ignored = game.Run("swipe-car 0 left\nadvance 0.5\nstate");
    EXPECT_EQ(ignored["cars"]["inLot"], 4);
    EXPECT_FALSE(IsOpen(ignored, "LoseObject"));

    // Three seconds after the last move: the popup, offering the 2 moves it grants.
    const nlohmann::json lost = game.Run("advance 2.5\nstate");
    ASSERT_TRUE(IsOpen(lost, "LoseObject")) << lost["open"];
    EXPECT_EQ(Plays(lost, "voice.en.lose"), 1) << lost["clips"];
    EXPECT_TRUE(Shown(game, "LoseObject/GetMove"));
    EXPECT_FALSE(Shown(game, "LoseObject/GetTime"));
    EXPECT_EQ(TextOf(game, "LoseObject/GetMove"), "+2 Moves");

    // The video button: no video comes (the networks find none), so nothing is
    // granted, the popup stays with its offer and the watchdog's no-connection panel follows.
    const nlohmann::json asked = game.Run("click LoseObject/GetMove/onGetMoveClick\nadvance 1\nstate");
    EXPECT_TRUE(IsOpen(asked, "LoseObject"));
    EXPECT_EQ(asked["level"]["MoveCount"], 0);
    const nlohmann::json noVideo = game.Run("advance 4.5\nstate");
    ASSERT_TRUE(IsOpen(noVideo, "NoInternet")) << noVideo["open"];
    const nlohmann::json closed = game.Run("click NoInternet/Close\nstate");
    ASSERT_FALSE(IsOpen(closed, "NoInternet")) << closed["open"];

    // The grant an earned video makes.
    game::LoseEvent::Instance->GetMoveLimit();
    const nlohmann::json rescued = game.Run("advance 0.1\nstate");
    EXPECT_FALSE(IsOpen(rescued, "LoseObject"));
    EXPECT_EQ(rescued["level"]["MoveCount"], 2);
    EXPECT_EQ(TextOf(game, "MoveValue"), "2");

    // Losing again offers the moves again: taking the offer does not use it up.
    const nlohmann::json lostAgain = game.Run(WastedMoves(2) + "advance 3\nstate");
    ASSERT_TRUE(IsOpen(lostAgain, "LoseObject")) << lostAgain["open"];
    EXPECT_TRUE(Shown(game, "LoseObject/GetMove"));

    // The replay: the cars bounce back in, the moves are 6 again, and the next lose makes no offer.
    const nlohmann::json replayed = game.Run("click LoseObject/onReplayClick\nadvance 2.5\nstate");
    EXPECT_FALSE(IsOpen(replayed, "LoseObject"));
    EXPECT_EQ(replayed["level"]["MoveCount"], 6);
    EXPECT_EQ(replayed["cars"]["inLot"], 4);
    EXPECT_TRUE(game::LevelController::instance->PreLoseShowed);
    const nlohmann::json lostAfterReplay = game.Run(WastedMoves(6) + "advance 3\nstate");
    ASSERT_TRUE(IsOpen(lostAfterReplay, "LoseObject")) << lostAfterReplay["open"];
    EXPECT_FALSE(Shown(game, "LoseObject/GetMove"));
    EXPECT_FALSE(Shown(game, "LoseObject/GetTime"));
}

// Nothing counts down before the first move; the first move shows one second less; with cars
// left, the lose popup comes when the time is used up and offers the 36 seconds its video grants.
TEST(LimitsPlay, TimeLimitedLevelRunsItsClockFromTheFirstMove) {
    PlayedGame game;
    game.ResumeAt(kTimeLevel);
    const nlohmann::json started = game.Run(std::string(testing::kFirstTap) + "state");
    ASSERT_TRUE(IsOpen(started, "TimeTut")) << started["open"];
    const nlohmann::json waited = game.Run("click TimeTut/CloseTut\nadvance 5\nstate");
    EXPECT_EQ(waited["level"]["TimeCount"], 60);
    EXPECT_EQ(waited["level"]["timeStarted"], false);

    const nlohmann::json moved = game.Run("swipe-car 4 left\nadvance 0.01\nstate");
    EXPECT_EQ(moved["level"]["timeStarted"], true);
    EXPECT_EQ(moved["level"]["TimeCount"], 59);
    EXPECT_EQ(TextOf(game, "TimeValue"), "59");
    EXPECT_EQ(game.Run("advance 10\nstate")["level"]["TimeCount"], 49);

    const nlohmann::json beforeEnd = game.Run("advance 48.5\nstate");
    EXPECT_FALSE(IsOpen(beforeEnd, "LoseObject"));
    const nlohmann::json lost = game.Run("advance 1.5\nstate");
    ASSERT_TRUE(IsOpen(lost, "LoseObject")) << lost["open"];
    EXPECT_TRUE(Shown(game, "LoseObject/GetTime"));
    EXPECT_EQ(TextOf(game, "LoseObject/GetTime"), "+36 Secs");

    // The earned video's grant replaces the count; the clock waits for the next move.
    game::LoseEvent::Instance->GetTimeLimit();
    const nlohmann::json granted = game.Run("advance 3\nstate");
    EXPECT_FALSE(IsOpen(granted, "LoseObject"));
    EXPECT_EQ(granted["level"]["TimeCount"], 36);
    EXPECT_EQ(granted["level"]["timeStarted"], false);
    EXPECT_EQ(TextOf(game, "TimeValue"), "36");
}

// A developer jump away from a time-limited level whose clock runs leaves that clock behind: the
// level started next counts nothing down before its own first move, and a level without limits
// never shows the lose popup.
TEST(LimitsPlay, DeveloperJumpStopsTheRunningClock) {
    const struct {
        const char* button;
        int level;  // the level id the jump lands on
        int timeCount;
    } cases[] = {
        {"PreviousLevel", kTimeLevel - 1, 0},  // no limit
        {"NextLevelButton", kTimeLevel, 60},   // the same level again, nothing finished
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        PlayedGame game;
        game.ResumeAt(kTimeLevel);
        game.Run(std::string(testing::kFirstTap) +
                 "click TimeTut/CloseTut\nadvance 0.2\nswipe-car 4 left\nadvance 3");
        ASSERT_EQ(game.State()["level"]["timeStarted"], true);
        game.scene().Find("devPanel")->SetActive(true);
        const nlohmann::json jumped = game.Run(std::string("click ") + c.button + "\nadvance 6\nstate");
        ASSERT_EQ(jumped["CurrentLevelID"], c.level);
        EXPECT_EQ(jumped["level"]["timeStarted"], false);
        EXPECT_EQ(jumped["level"]["TimeCount"], c.timeCount);
        EXPECT_FALSE(IsOpen(jumped, "LoseObject")) << jumped["open"];
    }
}

// The HUD's extra-limit button, shown at the first drag of a limited level, opens the panel that
// sells 2 more moves for 50 coins; the pay voice plays whether or not the coins are enough.
TEST(LimitsPlay, ExtraMovesForCoins) {
    const struct {
        int coins;
        int coinsAfter;
        int movesAfter;  // after one wasted move
        const char* opens;
    } cases[] = {
        {100, 50, 7, ""},
        {50, 0, 7, ""},
        {49, 49, 5, "PopUpNoCoin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        PlayedGame game;
        StartMoveLevel(game);
        game.session().settings().SetInt(kit::PrefsSettings::Key::CoinsCountID, c.coins);
        EXPECT_FALSE(Shown(game, "ExtraLimitButton"));
        game.Run(WastedMoves(1));
        ASSERT_TRUE(Shown(game, "ExtraLimitButton"));
        const nlohmann::json offered = game.Run("click ExtraLimitButton\nadvance 0.3\nstate");
        ASSERT_TRUE(IsOpen(offered, "ExtraLimit")) << offered["open"];
        EXPECT_EQ(TextOf(game, "ExtraLimit/ExtraMove"), "+2");
        const nlohmann::json bought = game.Run("click ExtraLimit/onClick\nadvance 0.3\nstate");
        EXPECT_EQ(Plays(bought, "voice.en.pay"), 1) << bought["clips"];
        EXPECT_EQ(bought["coins"], c.coinsAfter);
        EXPECT_EQ(bought["level"]["MoveCount"], c.movesAfter);
        EXPECT_EQ(TextOf(game, "MoveValue"), std::to_string(c.movesAfter));
        if (*c.opens != '\0') {
            EXPECT_TRUE(IsOpen(bought, c.opens)) << bought["open"];
        } else {
            EXPECT_FALSE(IsOpen(bought, "ExtraLimit")) << bought["open"];
            EXPECT_FALSE(IsOpen(bought, "PopUpNoCoin"));
        }
    }
}

}  // namespace
}  // namespace app
