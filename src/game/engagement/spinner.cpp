/*
 * Runs a prize wheel from opening to payout. OnEnable resets the panels, starts the download of
 * the items and picks up a prize still owed; onSpinClick draws a segment, stores its prize, uses
 * up a spin and starts the tween, whose end leads through OnSpinStoped to PrizeRoutine. There the
 * prize is either granted or turned into a phone form that SendGiftToServer submits. Two records
 * of the prize run side by side: selectedItem belongs to the current opening and outlasts the
 * payout, while the pending prize decides whether something is still owed.
 */
#include "game/engagement/spinner.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/TweenDriver.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameController.h"
#include "game/core/RemoteData.h"
#include "game/engagement/PendingWheelPrize.h"
#include "game/engagement/WheelRules.h"
#include "game/ui/MirelText.h"
#include "game/ui/Sound.h"
#include "kit/StoreUIController.h"
#include "platform/HttpClient.h"
#include "platform/JsonRecord.h"
#include "platform/UrlQuery.h"

namespace game {

namespace {

constexpr const char* kLogSource = "spinner";
constexpr const char* kReadFailed = "Cant read json config file";

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void Trigger(engine::GameObject* object, const char* trigger) {
    if (object == nullptr) {
        return;
    }
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

// `format` with every "{n}" replaced by `number` (in both halves of a bilingual text).
std::string WithNumber(std::string format, int number) {
    const std::string digits = std::to_string(number);
    for (std::size_t at = format.find("{n}"); at != std::string::npos; at = format.find("{n}", at)) {
        format.replace(at, 3, digits);
        at += digits.size();
    }
    return format;
}

int SpinnerCycle() {
    return GameController::instance != nullptr ? GameController::instance->ConfSetting.spinnercycle : 0;
}

MirelText* SegmentLabel(engine::GameObject& segment) {
    return segment.GetComponentInChildren<MirelText>(true);
}

// A served name can be longer than a segment holds ("5000 تومان" at the wheel's type size keeps
// only its last line): the font steps down until every character of it shows, on up to two lines.
void FitInSegment(MirelText& label) {
    constexpr int kSmallestSegmentFont = 9;
    // Sizes are tried downwards one at a time: from 12 the text is laid out at 12, 11 and 10, and
    // 9 is taken without a test. A label at 9 or less on arrival is not touched, whether it fits
    // or not.
    while (label.fontSize() > kSmallestSegmentFont) {
        const engine::TextLayout layout = label.Layout();
        if (layout.characters.size() == layout.text.size()) {
            return;
        }
        label.SetFontSize(label.fontSize() - 1);
    }
}

// What the studio serves is not trusted: the chances and coin amounts are brought into range.
void Sanitize(items& item) {
    const float usable = UsableChance(item.chance);
    // A NaN chance compares unequal to everything, so it takes this branch just as a negative one
    // does. A chance above 1 passes unchanged.
    if (usable != item.chance) {
        engine::Log::Warning(kLogSource,
                             "the segment \"" + item.name + "\" has no usable chance: it counts as 0");
        item.chance = usable;
    }
    if (item.type == "coin") {
        item.val = std::clamp(item.val, 0, kMaxRemoteCoins);
    }
}

}  // namespace

// Tells whether a spin is available and, on the way, brings the lock panel into line with the
// answer, so OnEnable calls it for that effect alone. The slider and texts are refreshed only when
// the wheel is locked.
bool spinner::CheckLockSpin() {
    if (GameController::SpinnerCount() > 0) {
        SetActive(LockPanel, false);
        return true;
    }
    SetActive(LockPanel, true);
    const int cycle = SpinnerCycle();
    const int counter = GameController::CounterToUnlockSpinner();
    if (cycle <= 0) {
        // No level earns a spin, and there is nothing to divide by.
        if (slider != nullptr) {
            slider->SetValue(0.0f);
        }
        if (SpinText != nullptr) {
            SpinText->SetText(NoCycleText);
        }
        if (SpinNumber != nullptr) {
            SpinNumber->SetText(std::to_string(counter) + "/-");
        }
        return false;
    }
    // With a counter of 3 and a cycle of 5 the slider stands at 0.6, the text says 2 and the
    // number reads "3/5". Should the counter exceed the cycle, max keeps the remaining levels from
    // going negative.
    if (slider != nullptr) {
        slider->SetValue(static_cast<float>(counter) / static_cast<float>(cycle));
    }
    if (SpinText != nullptr) {
        SpinText->SetText(WithNumber(SpinTextFormat, std::max(0, cycle - counter)));
    }
    if (SpinNumber != nullptr) {
        SpinNumber->SetText(std::to_string(counter) + "/" + std::to_string(cycle));
    }
    return false;
}

void spinner::SetDataToSpinner() {
    if (SpinnerItems.size() > ItemsList.size()) {
        engine::Log::Warning(kLogSource, "the items list has " + std::to_string(SpinnerItems.size()) +
                                             " segments, the wheel " + std::to_string(ItemsList.size()) +
                                             ": the rest are left out");
        SpinnerItems.resize(ItemsList.size());
    }
    for (std::size_t i = 0; i < SpinnerItems.size(); ++i) {
        items& item = SpinnerItems[i];
        Sanitize(item);
        SumChances += item.chance;
        engine::GameObject* segment = ItemsList[i];
        if (segment == nullptr) {
            continue;
        }
        auto* picture = segment->GetComponent<engine::Image>();
        MirelText* label = SegmentLabel(*segment);
        // A color still null after the chain marks an unknown type: such a segment keeps its
        // picture colour and text, though a served font size is still applied.
        const engine::Color* color = nullptr;
        std::string text;
        if (item.type == "coin") {
            color = &Coin;
            text = "  " + std::to_string(item.val) + "x";
        } else if (item.type == "cash") {
            color = &cash;
            text = std::to_string(item.val) + " " + item.name;
        } else if (item.type == "phone") {
            color = &phone;
            text = item.name;
        } else if (item.type == "empty") {
            color = &empty;
            text = item.name;
        } else if (item.type == "noads") {
            color = &NoAds;
            text = item.name;
        }
        if (color != nullptr && picture != nullptr) {
            picture->SetColor(*color);
        }
        if (label != nullptr) {
            if (color != nullptr) {
                label->SetText(text);
            }
            if (item.font > 0) {
                label->SetFontSize(item.font);
            }
            FitInSegment(*label);
        }
    }
}

void spinner::onSpinClick() {
    if (!CheckLockSpin()) {
        return;
    }
    if (PrizeOwed()) {
        engine::Log::Warning(kLogSource, "a spin is refused: the last spin's prize is not settled yet");
        return;
    }
    if (SpinnerItems.empty()) {
        engine::Log::Warning(kLogSource, "a spin is refused: no items list has loaded");
        return;
    }
    const std::optional<int> chosen = ChooseSegment(SpinnerItems, Draw());
    if (!chosen) {
        engine::Log::Warning(kLogSource, "a spin is refused: no segment has a chance above 0");
        return;
    }
    if (Sound::instance != nullptr) {
        Sound::instance->Play(Sound::instance->SpinStart);
    }
    // The prize is kept before the spin is used up, so no moment between them can lose it.
    selectedItem = SpinnerItems[static_cast<std::size_t>(*chosen)];
    LastPrize = selectedItem;
    KeepPendingPrize(*selectedItem);
    GameController::SetSpinnerCount(GameController::SpinnerCount() - 1);
    const int cycle = SpinnerCycle();
    // One cycle is taken off and the surplus kept: a counter of 7 with a cycle of 5 goes to 2. A
    // spin used while the counter is below the cycle leaves it unchanged, so it cannot turn
    // negative here.
    if (cycle > 0 && GameController::CounterToUnlockSpinner() >= cycle) {
        GameController::SetCounterToUnlockSpinner(GameController::CounterToUnlockSpinner() - cycle);
    }
    if (SpinButton != nullptr) {
        SpinButton->SetInteractable(GameController::SpinnerCount() > 0);
    }
    engine::Log::Info(kLogSource, selectedItem->name + " : " + selectedItem->type + " " +
                                      std::to_string(selectedItem->val));

    const int jitter = runtime().random().Range(0, kSpinJitterDegrees);
    // Segment 2 with a jitter of 10 ends at 3585 + 108 + 10 = 3703, which is 103 past ten turns.
    // Its centre stands at 107.5, so it comes to rest 4.5 degrees clockwise of the pointer.
    const float endAngle = SpinEndAngle(*chosen, jitter);
    if (Spinner == nullptr) {
        OnSpinStoped();
        return;
    }
    engine::Transform& wheel = Spinner->transform();
    const engine::Vector3 start = wheel.LocalEulerAngles();
    // The end angle is absolute rather than added to start.z, so the resting place does not depend
    // on where the wheel stood. The callbacks refer to this object and the wheel, so the tween
    // must not outlive them.
    spin_ = runtime()
                .tweens()
                .Value(start.z, endAngle, kSpinSeconds,
                       [this, &wheel, start](float angle) {
                           wheel.SetLocalEulerAngles({start.x, start.y, angle});
                           PlaceSegments(angle);
                       })
                .SetEase(engine::Ease::OutQuart)
                .SetTarget(*this)
                .OnComplete([this] { OnSpinStoped(); });
}

void spinner::OnSpinStoped() {
    if (!selectedItem) {
        return;
    }
    if (WinText != nullptr) {
        if (auto* label = WinText->GetComponentInChildren<MirelText>(true)) {
            label->SetText(selectedItem->wintext);
        }
        WinText->SetActive(true);
        Trigger(WinText, "MoveIn");
    }
    if (Sound::instance != nullptr) {
        Sound::instance->Play(Sound::instance->SpinReward);
    }
    prize_ = StartRoutine(PrizeRoutine());
}

// selectedItem stays set once a prize was drawn or taken up in this opening, so closing then
// brings up the reminder first and the wheel goes away through onRepeatClose. Without one it hides
// directly.
void spinner::onCloseButton() {
    if (kit::StoreUIController::instance != nullptr) {
        kit::StoreUIController::instance->UpdateSpinnerNotf(GameController::SpinnerCount());
    }
    if (selectedItem) {
        SetActive(Repeat, true);
        if (RepeatDesc != nullptr) {
            RepeatDesc->SetText(WithNumber(RepeatDescFormat, SpinnerCycle()));
        }
        return;
    }
    Hide();
}

void spinner::onRepeatClose() {
    SetActive(Repeat, false);
    Hide();
}

void spinner::NoInternet() {
    SetActive(NoNetPopUp, false);
    Hide();
}

// Closing the form forfeits the prize, while closing the wheel keeps it owed. Clearing it also
// lets the next spin through, since onSpinClick refuses while one is pending.
void spinner::onPhoneClose() {
    SetActive(PhoneNumber, false);
    if (selectedItem && NeedsPhoneForm(*selectedItem)) {
        engine::Log::Info(kLogSource, "the phone form was closed: the prize is given up");
        ClearPendingPrize();
    }
}

void spinner::onSendToServer() {
    if (sending_) {
        return;
    }
    SetActive(Waiting, true);
    Trigger(Waiting, "Show");
    StartRoutine(SendGiftToServer());
}

void spinner::onNoNetClose() {
    SetActive(PhoneError, false);
}

// Asks the stored prize and not selectedItem, which remains set after a prize is settled and would
// block further spins in this opening.
bool spinner::PrizeOwed() const {
    return PendingPrize().has_value();
}

void spinner::PlaceSegments(float faceAngle) {
    for (std::size_t i = 0; i < ItemsList.size(); ++i) {
        engine::GameObject* segment = ItemsList[i];
        auto* rect = segment != nullptr ? segment->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        // Angles run clockwise from the top, hence sine for x and cosine for y. With a face angle
        // of 0 and a radius of 135, segment 0 at 35.5 degrees lands near (78, 110). A skipped
        // segment leaves its place empty, since the angle follows the index.
        const float clockwise = glm::radians(SegmentAngle(static_cast<int>(i)) - faceAngle);
        rect->SetAnchoredPosition({SegmentRadius * std::sin(clockwise), SegmentRadius * std::cos(clockwise)});
    }
}

void spinner::OnEnable() {
    // Cleared first so that a prize settled in the last opening neither triggers the close
    // reminder nor gets claimed again; one still owed is restored from storage below.
    selectedItem.reset();
    SetActive(WinText, false);
    SetActive(Repeat, false);
    SetActive(PhoneNumber, false);
    SetActive(PhoneError, false);
    SetActive(Waiting, false);
    SetActive(NoNetPopUp, false);
    SetActive(BusyIndicator, true);
    Trigger(BusyIndicator, "Show");
    SumChances = 0.0f;
    if (Spinner != nullptr) {
        PlaceSegments(Spinner->transform().LocalEulerAngles().z);
    }
    StartRoutine(LoadItems());
    CheckLockSpin();
    if (SpinButton != nullptr) {
        SpinButton->SetInteractable(GameController::SpinnerCount() > 0);
    }
    // A prize drawn before the wheel last went away (a cash or phone prize left in its form).
    if (const std::optional<items> owed = PendingPrize()) {
        // The claim reads its gift from selectedItem and is refused without one, so the owed prize
        // has to be put back before the form is used.
        selectedItem = owed;
        if (NeedsPhoneForm(*owed)) {
            ShowPhoneForm();
        } else {
            GrantSettledPrize(*owed);
        }
    }
}

void spinner::OnDisable() {
    // What the spin drew stays owed (PendingWheelPrize.h): a reload or quit settles it at the
    // next start, a closing of the wheel in Hide.
    spin_.Kill();
    // If the closing cuts a claim off before its own reset, a flag left true would make the send
    // button ignore presses at the next opening.
    sending_ = false;
}

engine::Routine spinner::LoadItems() {
    auto* client = runtime().services().Get<platform::HttpClient>();
    std::shared_ptr<platform::HttpRequest> request;
    if (client != nullptr) {
        request = client->Get(itemsUrl, platform::HttpRequestKind::Configuration);
        co_await *request;
    }
    std::vector<items> loaded;
    // A missing client counts as a failed load; the null test must come before Succeeded is
    // called. On failure SpinnerItems is untouched, so a list from an earlier opening can still be
    // spun.
    if (request == nullptr || !request->Succeeded()) {
        engine::Log::Error(kLogSource, kReadFailed);
        SetActive(NoNetPopUp, true);
    } else if (!platform::ReadRecordArray(request->Body(), loaded, {.rejectWrongTypes = true})) {
        engine::Log::Error(kLogSource,
                           "the wheel's items are not a JSON array of segments: the last list stays");
        SetActive(NoNetPopUp, true);
    } else {
        SpinnerItems = std::move(loaded);
        SetDataToSpinner();
    }
    co_await engine::WaitSeconds(kBusySeconds);
    Trigger(BusyIndicator, "Hide");
    SetActive(BusyIndicator, false);
}

engine::Routine spinner::PrizeRoutine() {
    co_await engine::WaitSeconds(kPrizeDelaySeconds);
    // The selection is tested again after the wait, because OnEnable may have cleared it in
    // between and reading an empty optional is undefined behaviour.
    if (!selectedItem) {
        co_return;
    }
    if (NeedsPhoneForm(*selectedItem)) {
        ShowPhoneForm();
    } else {
        GrantSettledPrize(*selectedItem);
    }
}

engine::Routine spinner::SendGiftToServer() {
    sending_ = true;
    const std::string number = PhoneNum != nullptr ? PhoneNum->text() : std::string{};
    auto* client = runtime().services().Get<platform::HttpClient>();
    bool sent = false;
    if (!selectedItem) {
        engine::Log::Warning(kLogSource, "there is no prize to claim");
    } else if (prizeUrl.empty()) {
        engine::Log::Error(kLogSource, "no prize server is set: the claim is not sent");
    } else if (prizeUrl.rfind("https://", 0) != 0) {
        // The number is the player's: it never travels in the clear.
        engine::Log::Error(kLogSource, "the prize server is not an https address: the claim is not sent");
    } else if (number.size() > static_cast<std::size_t>(kPhoneNumberLimit)) {
        engine::Log::Warning(kLogSource, "the phone number is too long: the claim is not sent");
    } else if (client != nullptr) {
        const std::string gift = selectedItem->name + " " + std::to_string(selectedItem->val);
        const std::shared_ptr<platform::HttpRequest> request =
            client->Get(platform::WithQuery(prizeUrl, {{"phone", "\"" + number + "\""},
                                                       {"gift", "\"" + gift + "\""},
                                                       {"game", std::string("\"") + kGameTitle + "\""}}),
                        platform::HttpRequestKind::Configuration);
        co_await *request;
        sent = request->Succeeded();
    }
    // The prize is cleared only after a request that succeeded. Otherwise it remains owed and the
    // form is left open for another try.
    if (sent) {
        SetActive(PhoneNumber, false);
        ClearPendingPrize();
    } else {
        SetActive(PhoneError, true);
    }
    Trigger(Waiting, "Hide");
    SetActive(Waiting, false);
    sending_ = false;
}

void spinner::Hide() {
    // A wheel closed while it turns or shows its prize pays what it drew at once; a prize that
    // needs the form waits for the next opening.
    if (const std::optional<items> owed = PendingPrize(); owed && !NeedsPhoneForm(*owed)) {
        GrantSettledPrize(*owed);
    }
    gameObject().SetActive(false);
}

void spinner::ShowPhoneForm() {
    SetActive(PhoneNumber, true);
    if (PhoneNum != nullptr) {
        PhoneNum->SetCharacterLimit(kPhoneNumberLimit);
    }
}

double spinner::Draw() {
    constexpr int kSteps = 1 << 24;
    // Range leaves out its upper bound, so the largest result is (2^24 - 1) / 2^24, just below 1.
    // Dividing by a power of two is exact in a double: a step of 4194304 gives 0.25.
    return static_cast<double>(runtime().random().Range(0, kSteps)) / kSteps;
}

}  // namespace game
