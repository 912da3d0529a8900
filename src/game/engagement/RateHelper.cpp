/*
 * Runs the rating popup from opening to hiding. ShowRatePop() starts a routine that resets the
 * stars, the face and the flags; the touch handlers then change starCount, and SetEmoji() shows
 * the matching face, comment and Yes button. onYesButtonClick() marks the game as rated, opens the
 * store for a high enough score and closes the popup. The handlers share closing_, which
 * ClosePop() sets and the next opening clears, so that input is ignored while the popup goes away.
 */
#include "game/engagement/RateHelper.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "engine/ui/Animator.h"
#include "game/core/GameController.h"
#include "game/engagement/ActiveRate.h"
#include "game/ui/MirelText.h"
#include "platform/StoreLauncher.h"
#include "platform/UrlOpener.h"

#include <string>

namespace game {

bool RateHelper::DirectExit = false;
bool RateHelper::ExitMode = false;

namespace {

constexpr const char* kLogSource = "RateHelper";
constexpr float kShowWaitSeconds = 0.01f;

// The question is chosen by language here, not by the bilingual form of the other texts.
constexpr const char* kPersianQuestion = "لطفا با امتیاز دادن به\nبازی از ما حمایت کن!";
constexpr const char* kEnglishQuestion = "Would you like to rate us?\nThanks for your support!";

const engine::StaticResets::Registration kExitFlagsLiveForTheRun(
    [] {
        RateHelper::DirectExit = false;
        RateHelper::ExitMode = false;
    },
    engine::StaticResets::Lifetime::Run);

bool IsStar(int star) {
    return star >= 1 && star <= RateHelper::kStars;
}

}  // namespace

// Points at the IabHelper's own field, so the result is valid only as long as that object lives;
// null when there is none.
const IabHelper::MarketType* RateHelper::RateMarket() {
    return IabHelper::Instance != nullptr ? &IabHelper::Instance->IabMarket : nullptr;
}

void RateHelper::ShowRatePop() {
    popup_.Start(*this, ShowRatePopRoutine());
}

// A press that begins while the popup is closing does not count as held, which also keeps
// onTouchEnterStar() idle.
void RateHelper::onTouchDown() {
    IsTouchDown = !closing_;
}

void RateHelper::onTouchUp() {
    if (closing_) {
        return;
    }
    IsTouchDown = false;
    SetEmoji();
}

// Only lights the stars and stores the score; the face, the comment and the Yes button follow on
// release, through onTouchUp().
void RateHelper::onTouchDownStar(int star) {
    if (closing_ || !IsStar(star)) {
        return;
    }
    LightStars(star);
    starCount = star;
}

// Sliding with the finger held updates everything at once: a press on star 2 that slides onto star
// 4 fires "Star4", sets starCount to 4 and shows the face at index 3.
void RateHelper::onTouchEnterStar(int star) {
    if (!IsTouchDown || !IsStar(star)) {
        return;
    }
    LightStars(star);
    starCount = star;
    SetEmoji();
}

void RateHelper::SetEmoji() {
    if (starCount > 0 && YesButton != nullptr) {
        YesButton->SetActive(true);
    }
    ShowEmojiAndComment(starCount);
}

void RateHelper::ShowEmojiAndComment(int starNum) {
    const auto emojis = Emojis();
    // Every face is switched off first, so at most one is on afterwards.
    for (engine::GameObject* emoji : emojis) {
        if (emoji != nullptr) {
            emoji->SetActive(false);
        }
    }
    // A score of 0 is the blank state, with neither face nor comment. The check also keeps starNum
    // - 1 between 0 and kStars - 1 for the two lookups below.
    if (!IsStar(starNum)) {
        if (Comment != nullptr) {
            Comment->SetActive(false);
        }
        return;
    }
    if (Comment != nullptr) {
        if (auto* text = Comment->GetComponent<MirelText>()) {
            text->SetText(listOfComment[static_cast<std::size_t>(starNum - 1)]);
        }
        Comment->SetActive(true);
    }
    if (engine::GameObject* face = emojis[static_cast<std::size_t>(starNum - 1)]) {
        face->SetActive(true);
    }
}

void RateHelper::onYesButtonClick() {
    if (closing_) {
        return;
    }
    // Saved before StartCheck(), which reads the flag to switch the trigger off, and saved for any
    // score: below kStarsForTheStore the popup closes without a store page.
    ActiveRate::SetIsRated(true);
    if (ActiveRate::instance != nullptr) {
        ActiveRate::instance->StartCheck();
    }
    if (starCount >= kStarsForTheStore) {
        Rate();
    }
    ClosePop();
}

void RateHelper::Rate() {
    const IabHelper::MarketType* market = RateMarket();
    auto* stores = runtime().services().Get<platform::StoreLauncher>();
    if (market == nullptr || stores == nullptr) {
        engine::Log::Warning(kLogSource, "no market or no store apps: the store page is not opened");
        return;
    }
    const std::string& id = stores->ApplicationId();
    platform::StoreIntent intent;
    switch (*market) {
        case IabHelper::MarketType::CafeBazaar:
            intent = {platform::kIntentActionEdit, "bazaar://details?id=" + id, "com.farsitel.bazaar"};
            break;
        case IabHelper::MarketType::Myket:
            intent = {"", "myket://comment?id=" + id, ""};
            break;
        case IabHelper::MarketType::GooglePlay:
            intent = {platform::kIntentActionView, "market://details?id=" + id, "com.android.vending"};
            break;
        // A market without a case above has no rating page to open.
        default:
            return;
    }
    // A store that is not installed is not the player's concern: the game is rated already.
    if (!stores->Launch(intent)) {
        engine::Log::Info(kLogSource, "the store did not take " + intent.data);
    }
}

void RateHelper::FollowIns() {
    auto* opener = runtime().services().Get<platform::UrlOpener>();
    // The null tests come before the call that uses both pointers; a missing controller, a missing
    // opener and a refused link all end in the same warning.
    if (GameController::instance == nullptr || opener == nullptr ||
        !opener->Open(GameController::instance->ConfSetting.followlink)) {
        engine::Log::Warning(kLogSource, "the follow page could not be opened");
    }
}

void RateHelper::ClosePop() {
    if (closing_) {
        return;
    }
    closing_ = true;
    if (CloseAnimator != nullptr) {
        CloseAnimator->SetTrigger(AnimatorTrigger);
    }
    if (Comment != nullptr) {
        Comment->SetActive(false);
    }
    for (engine::GameObject* emoji : Emojis()) {
        if (emoji != nullptr) {
            emoji->SetActive(false);
        }
    }
    // onTouchEnterStar() checks IsTouchDown and not closing_, so this is what stops a finger still
    // held from lighting stars during the close.
    IsTouchDown = false;
    // The object is hidden from a routine, kCloseSeconds later, to give the close animation time
    // to play.
    popup_.Start(*this, HideAfterClose());
}

engine::Routine RateHelper::ShowRatePopRoutine() {
    // Leaves before anything is reset, so for a rated game closing_, starCount and DirectExit stay
    // as they were.
    if (ActiveRate::IsRated()) {
        co_return;
    }
    if (CloseAnimator != nullptr) {
        CloseAnimator->SetTrigger(ShowTrigger);
    }
    // Hidden until SetEmoji() finds a score above 0, so Yes cannot be pressed without a star.
    if (YesButton != nullptr) {
        YesButton->SetActive(false);
    }
    closing_ = false;
    starCount = 0;
    IsTouchDown = false;
    LightStars(0);
    ShowEmojiAndComment(0);
    co_await engine::WaitSeconds(kShowWaitSeconds);
    // DirectExit is raised only after the popup has really been set up and the short wait is over.
    if (ExitMode) {
        DirectExit = true;
    }
    if (RatingDesc != nullptr) {
        // Unlike the reminders, the question is in English when there is no game controller.
        const bool persian = GameController::instance != nullptr &&
                             GameController::instance->Language() == platform::LanguageType::Persian;
        RatingDesc->SetText(persian ? kPersianQuestion : kEnglishQuestion);
    }
}

engine::Routine RateHelper::HideAfterClose() {
    co_await engine::WaitSeconds(kCloseSeconds);
    gameObject().SetActive(false);
}

// Builds the trigger's name from the count: 3 fires "Star3", and the 0 passed at opening fires
// "Star0".
void RateHelper::LightStars(int stars) {
    if (animator != nullptr) {
        animator->SetTrigger("Star" + std::to_string(stars));
    }
}

}  // namespace game
