#pragma once
// The prize wheel: finished levels earn free spins; a spin picks one of the studio's segments by
// weighted chance (game/engagement/WheelRules.h), turns the wheel for eight seconds with a quartic
// ease-out so that it stops on that segment, shows the segment's win text and 4 seconds later
// grants the prize: coins, the removal of interstitials, or, for a cash or phone prize, a form in
// which the player enters a phone number that goes to the studio's prize server.
//
// The component sits on the wheel's panel: each activation is an opening (the items list is
// downloaded again, the lock panel or the spin button shows). The wheel is Persian only: the
// store's wheel button and the level finish open it only in Persian.
//
// What the written rules leave to chance is settled here:
//   - the drawn prize is kept from the spin that uses it up until it is granted (PendingWheelPrize.h);
//   - a spin is refused while another spin's prize is still owed (turning, shown, or in the form),
//     before any list has loaded, and when no segment has a chance above 0;
//   - a list longer than the wheel's segments is cut to them; an items body that is not a JSON array
//     of items is a failed load;
//   - with a levels-per-spin of 0 or below no spin is earned: the lock panel says so, the slider
//     stays empty;
//   - the phone number is capped at kPhoneNumberLimit characters, is never logged or stored, and is
//     sent only to an https prize server.

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SingleInstance.h"
#include "engine/TweenHandle.h"
#include "game/engagement/items.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Slider;
}  // namespace engine

namespace game {

class MirelText;

class spinner : public engine::SingleInstance<spinner> {
public:
    static inline spinner*& instance = singleInstance_;

    static constexpr const char* kGameTitle = "Zelbar";
    static constexpr int kPhoneNumberLimit = 16;  // an international number with its '+'
    static constexpr float kSpinSeconds = 8.0f;
    static constexpr double kPrizeDelaySeconds = 4.0;
    static constexpr double kBusySeconds = 2.0;

    // Scene settings.
    std::string itemsUrl;  // the items JSON; empty: not set (the load fails at once)
    std::string prizeUrl;  // the prize request's address, "spinner/Spin.php" on the prize server
    std::vector<engine::GameObject*> ItemsList;  // segment objects, in the items' order
    engine::GameObject* Spinner = nullptr;       // the turning wheel; the segments are its children
    float SegmentRadius = 135.0f;                // canvas units from the wheel's centre to a segment's
    // Segment pictures by prize type: the look draws a segment as a card of that colour.
    engine::Color Coin{1.0f}, cash{1.0f}, phone{1.0f}, empty{1.0f}, NoAds{1.0f};
    engine::GameObject* WinText = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::Slider* slider = nullptr;
    MirelText* SpinText = nullptr;
    MirelText* SpinNumber = nullptr;
    engine::Button* SpinButton = nullptr;
    engine::GameObject* BusyIndicator = nullptr;
    engine::GameObject* NoNetPopUp = nullptr;
    engine::GameObject* PhoneNumber = nullptr;
    engine::InputField* PhoneNum = nullptr;
    engine::GameObject* PhoneError = nullptr;
    engine::GameObject* Waiting = nullptr;
    engine::GameObject* Repeat = nullptr;
    MirelText* RepeatDesc = nullptr;
    // The lock panel's and the reminder's texts, "{n}" standing for the number (bilingual form).
    std::string SpinTextFormat = "{n} مرحله تا بازشدن گردونه مانده! ";
    std::string RepeatDescFormat = "راستی! هر {n} مرحله يکبار\nميتوني دوباره گردونه را بچرخوني!";
    std::string NoCycleText = "گردونه فعلا بسته است";  // the lock panel while no level earns a spin

    // State.
    std::vector<items> SpinnerItems;
    std::optional<items> selectedItem;
    std::optional<items> LastPrize;  // the latest spin's segment since the scene loaded, for reports
    float SumChances = 0.0f;

    bool CheckLockSpin();
    void SetDataToSpinner();
    void onSpinClick();
    void OnSpinStoped();
    void onCloseButton();
    void onRepeatClose();
    void NoInternet();
    void onPhoneClose();
    void onSendToServer();
    void onNoNetClose();

    // A spin's prize is still owed: the wheel turns, shows the prize or waits in the phone form.
    bool PrizeOwed() const;
    // Lays the segments out round the wheel for its face angle (the renderer draws UI unturned).
    void PlaceSegments(float faceAngle);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadItems();
    engine::Routine PrizeRoutine();
    engine::Routine SendGiftToServer();
    void Hide();
    void ShowPhoneForm();
    // A draw in [0, 1) from the run's generator (a seeded run repeats its spins).
    double Draw();

    engine::TweenHandle spin_;
    engine::RoutineHandle prize_;
    bool sending_ = false;
};

}  // namespace game
