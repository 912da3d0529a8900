#pragma once
// `zelbar --headless --autoplay N`: the game plays itself for N levels, from the level the
// player's stores say, through the same pointer events a finger makes. Before each move it reads
// the board from the cars as they stand (kit/LiveBoard.h) and asks the solver for the best
// move from there, so a car that stopped elsewhere than planned only changes the plan; while a
// swipe tutorial runs it makes the tutorial's step instead. It taps through the start screen and
// the win screen, and answers the popups that ask something on the way (the language on a first
// launch, the welcome, the limit explanations, the rating, follow, wheel and house-ad popups) with
// their close or "later" buttons, the language with the one already in use.
//
// The bot watches ads as a player does: a full-screen ad stays up until it presses the ad's close
// button, which it does once the countdown has ended, and it plays on through the seconds before
// a level-end interstitial. A press an ad came up over went to the ad, so that tap or swipe is
// made again once the ad is closed. Each ad gets a line, "after level N" when it came up in the
// window after that level's win where the game shows its level-end interstitial (a later level
// may have been won meanwhile), else "during level N" of the level in play:
//
//     interstitial after level 5 closed after 5.0 s
//
// One line per level, then a summary:
//
//     level 1: won in 2 moves, 3.6 s, 106 coins
//     3 of 3 levels won, 8 moves, 11.2 s of game time
//
// Seconds are game time from the tap that left the previous win screen (for the first level, from
// the start of the run) to the win. A level that is not won (lost, no move found, a swipe that
// moved nothing, or over kLevelSeconds) gets a line saying why and stops the play.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/Finger.h"
#include "engine/Math.h"

namespace kit {
class MovableController;
}

namespace app {

class GameSession;

class Autoplayer {
public:
    static constexpr int kAllWon = 0;
    static constexpr int kNotWon = 1;
    // Game seconds one level may take, start screen to win screen.
    static constexpr double kLevelSeconds = 600.0;
    // Swipes one level may take before the bot gives up on it.
    static constexpr int kLevelMoves = 300;
    // The game shows its level-end interstitial this many game seconds after the win; an ad
    // that comes up from then until kAfterWinSeconds counts as that win's.
    static constexpr double kInterstitialDelaySeconds = 4.0;
    static constexpr double kAfterWinSeconds = 10.0;
    // Frame seconds a full-screen ad may stay up beyond its countdown before the bot gives up.
    static constexpr double kAdCloseSeconds = 5.0;

    Autoplayer(GameSession& session, std::FILE* out);

    int Play(int levels);
    // Whether Play, after the last win, stays on the win screen until the time of that level's
    // interstitial has passed, to close it too (the program does; a test that plays on need not).
    void WaitForLastLevelEndAd(bool wait) { waitForLastLevelEndAd_ = wait; }
    // Why the play stopped ("" after kAllWon).
    const std::string& error() const { return error_; }

private:
    // "" when the level was won; otherwise why not. Counts the swipes into `moves`.
    std::string PlayLevel(int& moves);
    std::string WaitForPlay();
    struct Swipe {
        kit::MovableController* car = nullptr;
        engine::Vector2 direction{};  // on the screen: x right, y up
        std::string name;             // "car 3 Forward", for messages
    };
    // The next swipe: the tutorial's step, or the solver's first move from the live board.
    // Sets `swipe`, or returns why there is none.
    std::string NextSwipe(Swipe& swipe) const;
    std::string MakeMove(const Swipe& swipe);
    std::string CollectAndGoOn();
    // Why the level cannot go on (lost, over time), or "".
    std::string LevelOver() const;
    // The button that answers the popup asking something now, or "".
    std::string PendingAnswer() const;
    // Presses it; true when there was one.
    bool AnswerPopup();
    // Steps frames (closing ads, answering popups) until `condition` holds; false after
    // `seconds` of game time or at a quit.
    bool WaitUntil(double seconds, const std::function<bool()>& condition);
    // When a full-screen ad is up: waits for its countdown, presses its close button and steps
    // until the game is back. False when the ad is still up after that.
    bool CloseFullScreenAd();
    // "after level N" or "during level N", for an ad that came up now.
    std::string WhenAdCame() const;
    // A tap at `point`, made again when an ad that came up took it; `taken` says whether the
    // game has had it.
    void TapPastAds(const engine::Vector2& point, const std::function<bool()>& taken);

    GameSession& session_;
    Finger finger_;
    std::FILE* out_;
    std::string error_;
    double levelStart_ = 0.0;
    struct Win {
        int level = 0;
        double time = 0.0;
    };
    std::vector<Win> recentWins_;  // within kAfterWinSeconds, oldest first
    int adsClosed_ = 0;
    bool waitForLastLevelEndAd_ = false;
};

}  // namespace app
