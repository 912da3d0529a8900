#include "app/Autoplay.h"

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "engine/AdOverlay.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Tracked.h"
#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/TutorialController.h"
#include "game/level/UITouchHandler.h"
#include "kit/CameraController.h"
#include "kit/EnvironmentController.h"
#include "kit/Level.h"
#include "kit/LevelBoard.h"
#include "kit/LiveBoard.h"
#include "kit/MovableController.h"
#include "kit/ObstacleController.h"
#include "kit/TutorialInfo.h"
#include "platform/LanguageType.h"
#include "scene/OpenPanels.h"
#include "services/SimulatedAdDevice.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace app {

using scene::OpenPanel;
using scene::OpenPanels;
using scene::TopmostAnswerable;

namespace {

// Where a tap lands on the lot's edge, clear of the HUD and of the win panel's buttons in the
// middle: the win-screen tap that collects the coins.
constexpr engine::Vector2 kLotEdge{30.0f, 480.0f};
constexpr engine::Vector2 kScreenMiddle{270.0f, 480.0f};

bool IsOpen(engine::Runtime& runtime, const std::string& name) {
    for (const OpenPanel& panel : OpenPanels(runtime)) {
        if (panel.description->name == name) {
            return true;
        }
    }
    return false;
}

std::string OpenPanelNames(engine::Runtime& runtime) {
    std::string names;
    for (const OpenPanel& panel : OpenPanels(runtime)) {
        names += (names.empty() ? "" : ", ") + panel.description->name;
    }
    return names.empty() ? "nothing" : names;
}

// Screen right is world +x and screen up world +z, which is toward grid row 0.
engine::Vector2 ScreenDirectionOf(kit::SwipeDirection swipe) {
    switch (swipe) {
        case kit::SwipeDirection::Left:
            return {-1.0f, 0.0f};
        case kit::SwipeDirection::Right:
            return {1.0f, 0.0f};
        case kit::SwipeDirection::Top:
            return {0.0f, 1.0f};
        case kit::SwipeDirection::Down:
            break;
    }
    return {0.0f, -1.0f};
}

// The pieces and the camera stand still: the press lands where the camera shows the car, and
// the board the solver sees is the one the cars will drive on.
bool BoardAtRest(const engine::Scene& scene, const kit::Level& level) {
    const kit::CameraController* camera = kit::CameraController::Find(scene);
    if (camera != nullptr && camera->IsMoving()) {
        return false;
    }
    for (const auto& obstacle : game::LevelObjectsSpawner::obstacles) {
        if (obstacle.Get() != nullptr && !kit::FullSize(obstacle->transform())) {
            return false;
        }
    }
    return kit::CarsAtRest(level, game::LevelObjectsSpawner::movables);
}

int LevelNumber() {
    return game::GameController::CurrentLevelId() + 1;
}

const engine::AdOverlay::FullScreenAd* FullScreenAdOn(engine::Runtime& runtime) {
    const auto* overlay = runtime.services().Get<engine::AdOverlay>();
    return overlay != nullptr && overlay->FullScreen() ? &overlay->fullScreen : nullptr;
}

// Board input on, and the touch handler itself listening (the welcome character switches the
// component off until it is closed).
bool TouchTakesPresses() {
    const game::UITouchHandler* touch = game::UITouchHandler::instance;
    return game::UITouchHandler::Enabled() && touch != nullptr && touch->isActiveAndEnabled();
}

}  // namespace

Autoplayer::Autoplayer(GameSession& session, std::FILE* out)
    : session_(session), finger_(session), out_(out) {}

int Autoplayer::Play(int levels) {
    // The bot plays "Game": a start-up logo still showing is watched to its end first.
    if (!WaitForGameScene(session_)) {
        error_ = "the start-up logo never gave way to \"Game\"";
        return kNotWon;
    }
    // The bot is the viewer while it plays: an ad closes when it presses the close button, as in
    // the window, not by itself at the end of its countdown.
    auto* device = session_.runtime().services().Get<services::SimulatedAdDevice>();
    std::optional<services::AdSimulationSettings::Close> viewerBefore;
    if (device != nullptr) {
        viewerBefore = device->settings().close;
        device->settings().close = services::AdSimulationSettings::Close::ByPlayer;
    }
    int won = 0;
    int totalMoves = 0;
    double totalSeconds = 0.0;
    std::string failure;
    while (won < levels) {
        const int number = LevelNumber();
        int moves = 0;
        failure = PlayLevel(moves);
        const double seconds = session_.runtime().clock().time() - levelStart_;
        if (!failure.empty()) {
            std::fprintf(out_, "level %d: not won after %d moves, %.1f s: %s\n", number, moves, seconds,
                         failure.c_str());
            error_ = "level " + std::to_string(number) + ": " + failure;
            break;
        }
        ++won;
        totalMoves += moves;
        totalSeconds += seconds;
        const double now = session_.runtime().clock().time();
        recentWins_.erase(std::remove_if(recentWins_.begin(), recentWins_.end(),
                                         [now](const Win& win) { return now - win.time > kAfterWinSeconds; }),
                          recentWins_.end());
        recentWins_.push_back({number, now});
        // The line shows the balance once the win's coins have rained in.
        WaitUntil(5.0, [] {
            const kit::EnvironmentController* environment = game::LevelController::Environment;
            return environment == nullptr || environment->CreditedCoins() >= environment->winAmountOfCoins;
        });
        std::fprintf(out_, "level %d: won in %d moves, %.1f s, %d coins\n", number, moves, seconds,
                     game::GameController::CoinsCount());
        std::fflush(out_);
        if (won < levels) {
            if (failure = CollectAndGoOn(); !failure.empty()) {
                error_ = "after level " + std::to_string(number) + ": " + failure;
                std::fprintf(out_, "after level %d: %s\n", number, failure.c_str());
                break;
            }
        } else if (waitForLastLevelEndAd_) {
            // Nothing comes true: the win screen stays up through the window of its interstitial.
            WaitUntil(kAfterWinSeconds - (session_.runtime().clock().time() - recentWins_.back().time),
                      [] { return false; });
        }
    }
    std::fprintf(out_, "%d of %d levels won, %d moves, %.1f s of game time\n", won, levels, totalMoves,
                 totalSeconds);
    std::fflush(out_);
    if (viewerBefore) {
        device->settings().close = *viewerBefore;
    }
    return won == levels ? kAllWon : kNotWon;
}

std::string Autoplayer::PlayLevel(int& moves) {
    levelStart_ = session_.runtime().clock().time();
    if (std::string failure = WaitForPlay(); !failure.empty()) {
        return failure;
    }
    if (game::LevelController::CurrentLevel == nullptr) {
        return "no level in play";
    }
    while (!game::GameController::WinStage()) {
        // An interstitial may come up at any frame, here between two swipes: a player closes it.
        CloseFullScreenAd();
        if (std::string over = LevelOver(); !over.empty()) {
            return over;
        }
        if (moves >= kLevelMoves) {
            return "no win after " + std::to_string(moves) + " moves";
        }
        // The last car is on its way to the road: only the win is left to wait for.
        if (game::LevelObjectsSpawner::InMapCars() == 0) {
            if (!WaitUntil(20.0, [] { return game::GameController::WinStage(); })) {
                std::string over = LevelOver();
                return !over.empty() ? over : "no win 20 s after the last car left the lot";
            }
            break;
        }
        const kit::Level& level = *game::LevelController::CurrentLevel;
        if (!WaitUntil(30.0, [this, &level] {
                return BoardAtRest(session_.runtime().scene(), level) && PendingAnswer().empty();
            })) {
            std::string over = LevelOver();
            return !over.empty() ? over : "cars still on their way 30 s after the last swipe";
        }
        Swipe swipe;
        if (std::string failure = NextSwipe(swipe); !failure.empty()) {
            return failure;
        }
        ++moves;
        if (std::string failure = MakeMove(swipe); !failure.empty()) {
            return swipe.name + ": " + failure;
        }
    }
    return {};
}

// From the start screen or a level's transition to the moment the board takes swipes.
std::string Autoplayer::WaitForPlay() {
    // A panel already open (a limit's explanation shown at the tap) would take the first swipe.
    const auto boardReady = [this] {
        return !game::GameController::StartStage() && !game::GameController::WinStage() &&
               TouchTakesPresses() && game::LevelObjectsSpawner::MovablesCount() > 0 &&
               PendingAnswer().empty();
    };
    // The start screen comes with the game controller's first frame.
    WaitUntil(1.0, [&boardReady] { return game::GameController::StartStage() || boardReady(); });
    if (game::GameController::StartStage()) {
        if (!WaitUntil(5.0, [this] { return TouchTakesPresses() && PendingAnswer().empty(); })) {
            return "the start screen never took a tap";
        }
        TapPastAds(kScreenMiddle, [] { return !game::GameController::StartStage(); });
    }
    if (!WaitUntil(10.0, boardReady)) {
        const game::UITouchHandler* touch = game::UITouchHandler::instance;
        return std::string("the board never took swipes (start screen ") +
               (game::GameController::StartStage() ? "on" : "off") + ", board input " +
               (game::UITouchHandler::Enabled() ? "on" : "off") + ", touch handler " +
               (touch != nullptr && touch->isActiveAndEnabled() ? "listening" : "not listening") + ", " +
               std::to_string(game::LevelObjectsSpawner::MovablesCount()) + " cars)";
    }
    return {};
}

std::string Autoplayer::NextSwipe(Swipe& swipe) const {
    if (game::TutorialController::Active()) {
        const auto& steps = game::TutorialController::steps;
        const int step = game::TutorialController::CurrentStepId;
        if (step < 0 || step >= static_cast<int>(steps.size()) ||
            steps[static_cast<size_t>(step)].movable.Get() == nullptr) {
            return "the tutorial runs but names no car to swipe";
        }
        const game::TutorialController::TutorialStep& next = steps[static_cast<size_t>(step)];
        swipe = {
            next.movable.Get(), ScreenDirectionOf(next.direction),
            std::string("tutorial step ") + std::to_string(step + 1) + " " + kit::ToString(next.direction)};
        return {};
    }
    const kit::LiveBoard live =
        kit::ReadLiveBoard(*game::LevelController::CurrentLevel, game::LevelObjectsSpawner::movables);
    if (!live.error.empty()) {
        return live.error;
    }
    const solver::SolveResult solved = solver::Solve(live.board);
    if (!solved.Solved() || solved.moves.empty()) {
        return std::string("no way to clear the lot from here (") + solver::ToString(solved.status) +
               (solved.error.empty() ? "" : ": " + solved.error) + ")";
    }
    const solver::Move& move = solved.moves.front();
    swipe = {live.cars[static_cast<size_t>(move.carIndex)], ScreenDirectionOf(kit::SwipeOf(live.board, move)),
             "car " + solver::ToString(move)};
    return {};
}

// The swipe, then the wait until the car stands again on the lot or has reached the road.
std::string Autoplayer::MakeMove(const Swipe& swipe) {
    kit::MovableController& car = *swipe.car;
    const engine::Ref<kit::MovableController> moved(car);
    // A tutorial hands the touch to its next step's car only once the pointer of the step before
    // has faded.
    if (!WaitUntil(5.0, [&moved] { return moved.Get() != nullptr && moved->IsInteractable(); })) {
        return "the car never took touches";
    }
    const engine::Vector3 start = car.transform().Position();
    // A tutorial offers its next step only once the car has driven off and left the list.
    const bool tutorial = game::TutorialController::Active();
    // An ad that came up during the swipe took the rest of it: swipe again once it is closed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int adsBefore = adsClosed_;
        if (std::string failure = finger_.SwipeCar(car, swipe.direction); !failure.empty()) {
            return failure;
        }
        if (!CloseFullScreenAd()) {
            return LevelOver();
        }
        if (adsClosed_ == adsBefore || moved.Get() == nullptr || moved->IsMoving() || moved->isGoToFinish() ||
            glm::length(moved->transform().Position() - start) >= 0.5f) {
            break;
        }
    }
    const auto listed = [&moved] {
        for (const auto& listedCar : game::LevelObjectsSpawner::movables) {
            if (listedCar.Get() == moved.Get()) {
                return true;
            }
        }
        return false;
    };
    bool left = false;
    const auto settled = [&] {
        const kit::MovableController* c = moved.Get();
        if (c == nullptr || !listed() || (!tutorial && c->isGoToFinish())) {
            left = true;
            return true;
        }
        return !c->isGoToFinish() && !c->IsMoving() && !c->IsInCollisionBump() && !c->IsTilting();
    };
    if (!WaitUntil(20.0, settled)) {
        std::string over = LevelOver();
        return !over.empty() ? over : "a car still moving 20 s after its swipe";
    }
    if (!left && glm::length(moved->transform().Position() - start) < 0.5f) {
        return "a car that did not move when swiped";
    }
    return {};
}

std::string Autoplayer::CollectAndGoOn() {
    if (!WaitUntil(10.0, [this] { return TouchTakesPresses() && PendingAnswer().empty(); })) {
        return "the win screen never took a tap (open: " + OpenPanelNames(session_.runtime()) + ")";
    }
    TapPastAds(kLotEdge, [] { return !game::GameController::WinStage(); });
    // The won level counts as finished until the next one is set up.
    if (!WaitUntil(10.0, [] { return !game::LevelController::IsLevelFinished(); })) {
        return "the next level never started";
    }
    return {};
}

std::string Autoplayer::LevelOver() const {
    if (FullScreenAdOn(session_.runtime()) != nullptr) {
        return "a full-screen ad that its close button did not close";
    }
    if (IsOpen(session_.runtime(), "LoseObject")) {
        return "lost: the lose popup opened";
    }
    // The touch handler takes no more drags: the lose popup is only seconds away.
    const game::LevelController* controller = game::LevelController::instance;
    if (controller != nullptr && controller->MoveLimit && controller->MoveCount <= 0 &&
        game::LevelObjectsSpawner::InMapCars() > 0) {
        const int left = game::LevelObjectsSpawner::InMapCars();
        return "lost: no moves left, " + std::to_string(left) + (left == 1 ? " car" : " cars") +
               " on the lot";
    }
    if (session_.runtime().clock().time() - levelStart_ > kLevelSeconds) {
        return "over " + std::to_string(static_cast<int>(kLevelSeconds)) + " s of game time";
    }
    return {};
}

std::string Autoplayer::PendingAnswer() const {
    const game::GameController* controller = game::GameController::instance;
    const bool persian = controller != nullptr && controller->Language() == platform::LanguageType::Persian;
    const std::vector<OpenPanel> open = OpenPanels(session_.runtime());
    const OpenPanel* topmost = TopmostAnswerable(open);
    return topmost != nullptr ? topmost->description->answer.For(persian) : std::string();
}

bool Autoplayer::AnswerPopup() {
    const std::string button = PendingAnswer();
    return !button.empty() && finger_.Click(button).empty();
}

bool Autoplayer::WaitUntil(double seconds, const std::function<bool()>& condition) {
    engine::Runtime& runtime = session_.runtime();
    // Game time stands still under a full-screen ad, so the time it is up costs the wait nothing.
    const double until = runtime.clock().time() + seconds;
    while (!condition()) {
        if (finger_.QuitRequested() || runtime.clock().time() >= until) {
            return false;
        }
        if (FullScreenAdOn(runtime) != nullptr) {
            if (!CloseFullScreenAd()) {
                return false;
            }
        } else if (!AnswerPopup()) {
            finger_.StepFrame();
        }
    }
    return true;
}

bool Autoplayer::CloseFullScreenAd() {
    engine::Runtime& runtime = session_.runtime();
    const engine::AdOverlay::FullScreenAd* ad = FullScreenAdOn(runtime);
    if (ad == nullptr) {
        return true;
    }
    const std::string kind =
        ad->kind == engine::AdOverlay::Kind::RewardedVideo ? "rewarded video" : "interstitial";
    const std::string when = WhenAdCame();
    // Frame time, which runs on while the game stands still behind the ad.
    int frames = 0;
    const auto step = [&] {
        finger_.StepFrame();
        ++frames;
    };
    const double giveUp = ad->secondsLeft + kAdCloseSeconds;
    while ((ad = FullScreenAdOn(runtime)) != nullptr && ad->secondsLeft > 0.0 && !finger_.QuitRequested() &&
           frames * runtime.frameTime() < giveUp) {
        step();
    }
    if (ad != nullptr) {
        // A finger on the button: the press closes it, the release follows a frame later.
        finger_.Tap(ad->closeButton.center());
        frames += 2;
    }
    // The game hears the ad's closed callback and comes back from the background.
    while ((FullScreenAdOn(runtime) != nullptr || runtime.applicationPaused()) && !finger_.QuitRequested() &&
           frames * runtime.frameTime() < giveUp) {
        step();
    }
    const double seconds = frames * runtime.frameTime();
    const bool closed = FullScreenAdOn(runtime) == nullptr;
    adsClosed_ += closed ? 1 : 0;
    std::fprintf(out_, "%s %s %s after %.1f s\n", kind.c_str(), when.c_str(), closed ? "closed" : "still up",
                 seconds);
    std::fflush(out_);
    return closed;
}

std::string Autoplayer::WhenAdCame() const {
    const double now = session_.runtime().clock().time();
    // A frame's slack: the bot notes the win in the frame after the game's.
    constexpr double kSlack = 0.1;
    for (auto win = recentWins_.rbegin(); win != recentWins_.rend(); ++win) {
        const double after = now - win->time;
        if (after + kSlack >= kInterstitialDelaySeconds && after <= kAfterWinSeconds) {
            return "after level " + std::to_string(win->level);
        }
    }
    return "during level " + std::to_string(LevelNumber());
}

void Autoplayer::TapPastAds(const engine::Vector2& point, const std::function<bool()>& taken) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int adsBefore = adsClosed_;
        finger_.Tap(point);
        CloseFullScreenAd();
        if (adsClosed_ == adsBefore || taken()) {
            return;
        }
    }
}

}  // namespace app
