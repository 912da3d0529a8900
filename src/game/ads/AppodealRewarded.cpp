#include "game/ads/AppodealRewarded.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/ads/AppodealInintializer.h"
#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/LoseEvent.h"
#include "game/level/UITouchHandler.h"
#include "game/level/WinPayout.h"
#include "game/ui/GameUIController.h"
#include "kit/CurrencyCloudController.h"
#include "kit/EnvironmentController.h"
#include "kit/StoreController.h"
#include "kit/StoreUIController.h"

namespace game {

namespace {

constexpr const char* kSource = "AppodealRewarded";

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Coin sums and products that saturate instead of wrapping round.
int SaturatingSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatingProduct(int a, int factor) {
    const long long product = static_cast<long long>(a) * factor;
    return static_cast<int>(
        std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An amount of coins that is not trusted (a scene setting, a remote number): below zero pays
// nothing, with a line in the log.
int CoinAmount(int amount, const char* what) {
    if (amount < 0) {
        engine::Log::Warning(
            kSource, std::string(what) + " is negative (" + std::to_string(amount) + "): 0 coins instead");
        return 0;
    }
    return amount;
}

}  // namespace

// [SECTION] Requests

void AppodealRewarded::ShowRewardedVideo(RewardType RT) {
    ShowBusyIndicator();
    // The request replaces any pending one whole: an older video's success must not pay this
    // one's reward, and an older watchdog must not report over this request.
    RewardGotten = false;
    rewardtype = RT;
    SuccesShowed = false;
    context_ = RewardContext::Capture(RT);
    watchdog_.Start(*this, HideWaiting());
    ShowRewardedVid();
}

void AppodealRewarded::ShowRewardedVid() {
    engine::Log::Error(kSource, "On Show Reward");
    if (platform::AdMediationSdk* mediation = Mediation();
        mediation != nullptr && mediation->IsLoaded(platform::AdType::RewardedVideo)) {
        mediation->Show(platform::AdType::RewardedVideo);
        return;
    }
    engine::Log::Error(kSource, "Check for Adivery Rewarded");
    platform::AdPlacementSdk* placement = Placement();
    if (placement == nullptr || !placement->IsLoaded(AppodealInintializer::AdiveryRewardedID)) {
        engine::Log::Error(kSource, "Adivery Rewarded Is Not Loaded");
        return;
    }
    engine::Log::Error(kSource, "Adivery Rewarded");
    placement->Show(AppodealInintializer::AdiveryRewardedID);
}

void AppodealRewarded::ShowDailyRewardedVideo() {
    ShowRewardedVid();
}

// [SECTION] Grants

void AppodealRewarded::GetReward(RewardType RT, bool status) {
    engine::Log::Error(kSource, "Enter Get Reward");
    if (!status || RewardGotten) {
        return;
    }
    RewardGotten = true;
    engine::Log::Error(kSource, "Get Reward");
    if (std::string why; RT == context_.type() && !context_.StillHolds(&why)) {
        engine::Log::Warning(kSource,
                             std::string("the ") + RewardTypeName(RT) + " reward is not granted: " + why);
        return;
    }
    switch (RT) {
        case RewardType::Skip:
            Skiplvl();
            break;
        case RewardType::ads:
            AdsReward(true);
            break;
        case RewardType::Coin2x:
            coin2x(true);
            break;
        case RewardType::GetMove:
            if (LoseEvent::Instance != nullptr) {
                LoseEvent::Instance->GetMoveLimit();
            }
            break;
        case RewardType::GetTime:
            if (LoseEvent::Instance != nullptr) {
                LoseEvent::Instance->GetTimeLimit();
            }
            break;
        case RewardType::None:
            break;
    }
}

// The game controller's skip: the cars bounce away, the win screen opens with 1 coin (the HUD's
// SkippedByVideo) and then the level numbers advance.
void AppodealRewarded::Skiplvl() {
    if (GameController::instance == nullptr) {
        engine::Log::Error(kSource, "no game controller: the level is not skipped");
        return;
    }
    GameController::instance->SkipLevel();
}

void AppodealRewarded::AdsReward(bool haveReward) {
    if (!haveReward) {
        return;
    }
    engine::Log::Error(kSource, "Add Coins");
    const int credited =
        CoinAmount(GameController::instance != nullptr ? GameController::instance->RewardCount : 0,
                   "the free-coins reward");
    const int advertised = CoinAmount(
        kit::StoreController::instance != nullptr ? kit::StoreController::instance->coinsForAdsAmount : 0,
        "the store's coins-for-video amount");
    kit::StoreUIController* storeScreen = kit::StoreUIController::instance;
    auto* cloud = scene().FindObjectOfType<kit::CurrencyCloudController>();
    engine::Ref<kit::CurrencyCloudController> cloudRef(cloud);
    // Runs once, when the cloud reaches the store's get-coins button. The counting shows the
    // store's advertised amount while the balance grows by the game's own: two sources, as the
    // store screen and the game controller each keep theirs.
    auto onHit = [cloudRef, credited, advertised] {
        kit::StoreUIController* screen = kit::StoreUIController::instance;
        if (kit::CurrencyCloudController* counter = cloudRef.Get();
            counter != nullptr && screen != nullptr && screen->CoinsAmountText != nullptr) {
            const int balance = GameController::CoinsCount();
            counter->AddToCounter(*screen->CoinsAmountText, balance, SaturatingSum(balance, advertised),
                                  kit::CurrencyCloudController::kCounterSeconds);
        }
        GameController::CollectCoins(credited);
        engine::Log::Error(kSource, "Coins Popup");
        if (GameUIController::instance != nullptr && GameUIController::instance->AddedCoin != nullptr) {
            GameUIController::instance->AddedCoin->SetActive(true);
        }
    };
    if (cloud == nullptr) {
        engine::Log::Warning(kSource, "no currency cloud in the scene: the coins are credited at once");
        onHit();
        return;
    }
    cloud->SpawnCurrency(storeScreen != nullptr ? storeScreen->GetCoinsButtonObject : nullptr,
                         std::min(credited, kit::CurrencyCloudController::kMaxElements),
                         "+" + std::to_string(advertised), onHit);
}

// The win's payout becomes five times itself, credited once: the environment has already paid
// the normal amount when the first rain landed, and when this rain lands it credits only the
// difference (6 becomes 30 in all, not 6 + 30 + 30). The next level starts once, here; the
// environment sees that its transition is under way and does not start it a second time, which
// would only restart the new level's bounce-in.
void AppodealRewarded::coin2x(bool Success) {
    if (!Success) {
        return;
    }
    kit::EnvironmentController* environment = LevelController::Environment;
    if (environment == nullptr) {
        engine::Log::Error(kSource, "no environment: the win is not multiplied");
        return;
    }
    const int payout = environment->winAmountOfCoins;
    environment->winAmountOfCoins = SaturatingProduct(payout, kCoin2xPayoutFactor);
    // Owed from now on, so a run that ends before this rain lands still pays it (WinPayout.h).
    WinPayout::Owe(environment->winAmountOfCoins - payout);
    UITouchHandler::SetEnabled(false);
    // Set before the rain: a rain of nothing lands at once, and must find the flag to switch
    // board input back on.
    environment->additionalCoinsAnimation = true;
    environment->RainCoins(SaturatingProduct(payout, kCoin2xExtraRain));
    GameController::NextLevel(true);
}

// [SECTION] Mediation network

void AppodealRewarded::onRewardedVideoLoaded(bool /*precache*/) {
    engine::Log::Warning(kSource, "onRewardedVideoLoaded");
    HideBusyIndicator();
}

void AppodealRewarded::onRewardedVideoFailedToLoad() {
    engine::Log::Warning(kSource, "onRewardedVideoFailedToLoad");
    HideBusyIndicator();
}

void AppodealRewarded::onRewardedVideoShowFailed() {
    engine::Log::Warning(kSource, "onRewardedVideoShowFailed");
    HideBusyIndicator();
}

void AppodealRewarded::onRewardedVideoShown() {
    HideBusyIndicator();
}

void AppodealRewarded::onRewardedVideoClicked() {}

void AppodealRewarded::onRewardedVideoClosed(bool finished) {
    engine::Log::Warning(kSource, std::string("onRewardedVideoClosed") + TrueFalse(finished));
    HideBusyIndicator();
    SuccesShowed = finished;
}

void AppodealRewarded::onRewardedVideoFinished(double /*amount*/, const std::string& /*name*/) {
    engine::Log::Warning(kSource, "onRewardedVideoFinished");
    SuccesShowed = true;
}

void AppodealRewarded::onRewardedVideoExpired() {
    engine::Log::Warning(kSource, "onRewardedVideoExpired");
    HideBusyIndicator();
}

// [SECTION] Placement network

void AppodealRewarded::OnAdiveryRewardedLoaded(const std::string& /*placementId*/) {
    engine::Log::Error(kSource, "Adivery Rewarded - OnAdiveryRewardedLoaded");
}

void AppodealRewarded::OnAdiveryRewardedClosed(const platform::PlacementReward& reward) {
    engine::Log::Error(kSource, "Adivery Check Reward Status");
    HideBusyIndicator();
    if (reward.IsRewarded) {
        engine::Log::Error(kSource, "Adivery Rewarded - OnAdiveryRewardedFinished");
        if (!SuccesShowed) {
            engine::Log::Error(kSource, "set succeed show to true");
        }
        SuccesShowed = true;
        return;
    }
    engine::Log::Error(kSource, "Adivery Rewarded -OnAdiveryRewardedClosed");
    SuccesShowed = false;
}

void AppodealRewarded::OnErrorAdivery(const platform::PlacementError& error) {
    engine::Log::Info(kSource, "Adivery error: " + error.Reason);
    HideBusyIndicator();
    SuccesShowed = false;
}

// [SECTION] Engine entry points

void AppodealRewarded::Awake() {
    if (platform::AdMediationSdk* mediation = Mediation(); mediation != nullptr) {
        mediation->SetRewardedVideoCallbacks(this);
    }
    StartRoutine(PrepareAdiveryRewarded());
}

void AppodealRewarded::OnDestroy() {
    if (platform::AdMediationSdk* mediation = Mediation(); mediation != nullptr) {
        mediation->SetRewardedVideoCallbacks(nullptr);
    }
}

void AppodealRewarded::OnApplicationPause(bool paused) {
    if (!paused) {
        StartRoutine(CheckStatus());
    }
}

// [SECTION] Routines

engine::Routine AppodealRewarded::HideWaiting() {
    co_await engine::WaitSeconds(kWatchdogSeconds);
    if (SuccesShowed) {
        co_return;
    }
    GameUIController* hud = GameUIController::instance;
    if (hud != nullptr && hud->FreeCoinBtn != nullptr) {
        hud->FreeCoinBtn->gameObject().SetActive(true);
    }
    if (platform::AdMediationSdk* mediation = Mediation(); mediation != nullptr) {
        mediation->Hide(platform::AdType::RewardedVideo);
    }
    HideBusyIndicator();
    if (hud != nullptr && hud->NoInternet != nullptr) {
        hud->NoInternet->SetActive(true);
        if (auto* animator = hud->NoInternet->GetComponent<engine::Animator>(); animator != nullptr) {
            animator->SetTrigger("Show");
        }
    }
}

engine::Routine AppodealRewarded::CheckStatus() {
    co_await engine::WaitSeconds(kResumeCheckSeconds);
    engine::Log::Error(kSource, std::string("rewardType: ") + RewardTypeName(rewardtype) +
                                    "status: " + TrueFalse(SuccesShowed));
    GetReward(rewardtype, SuccesShowed);
}

engine::Routine AppodealRewarded::PrepareAdiveryRewarded() {
    co_await engine::WaitSeconds(kPrepareDelaySeconds);
    platform::AdPlacementSdk* placement = Placement();
    if (placement == nullptr) {
        engine::Log::Warning(kSource, "no placement network: its rewarded videos are never shown");
        co_return;
    }
    const std::string placementId = AppodealInintializer::AdiveryRewardedID;
    if (placementId.empty()) {
        engine::Log::Warning(kSource, "no rewarded placement id: the placement network shows no video");
    } else {
        placement->PrepareRewardedAd(placementId);
    }
    listener = std::make_shared<platform::AdPlacementListener>();
    // The listener hears every placement of the network; only the rewarded one is this
    // component's (an interstitial's error must not undo a watched video).
    listener->OnError.Add([this, placementId](const platform::PlacementError& error) {
        if (error.PlacementId.empty() || error.PlacementId == placementId) {
            OnErrorAdivery(error);
        }
    });
    listener->OnRewardedAdLoaded.Add([this](const std::string& id) { OnAdiveryRewardedLoaded(id); });
    listener->OnRewardedAdClosed.Add(
        [this](const platform::PlacementReward& reward) { OnAdiveryRewardedClosed(reward); });
    placement->AddListener(listener);
}

// [SECTION] Helpers

void AppodealRewarded::ShowBusyIndicator() {
    if (BusyIndicator == nullptr) {
        return;
    }
    BusyIndicator->SetActive(true);
    if (auto* animator = BusyIndicator->GetComponent<engine::Animator>(); animator != nullptr) {
        animator->SetTrigger("Show");
    }
}

void AppodealRewarded::HideBusyIndicator() {
    if (BusyIndicator == nullptr) {
        return;
    }
    if (auto* animator = BusyIndicator->GetComponent<engine::Animator>(); animator != nullptr) {
        animator->SetTrigger("Hide");
    }
    BusyIndicator->SetActive(false);
}

platform::AdMediationSdk* AppodealRewarded::Mediation() const {
    return runtime().services().Get<platform::AdMediationSdk>();
}

platform::AdPlacementSdk* AppodealRewarded::Placement() const {
    return runtime().services().Get<platform::AdPlacementSdk>();
}

}  // namespace game
