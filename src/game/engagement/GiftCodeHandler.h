#pragma once
// The gift-code panel: a code the player types that the remote configuration lists (`giftcode`,
// code text -> coins) pays its coins once per device. Each code's redemption flag is a save-data
// bool under the code's own text (registered false by the configuration download).
//
// The coins and the flag are one change of the stores (platform::StoreTransaction): a process
// killed between the two writes would otherwise keep the coins and leave the code redeemable, or
// mark it redeemed without paying. When the change cannot be made the balance stays, the code
// stays redeemable and the panel shows the error message.
//
// The code is compared exactly as typed (no trimming, case counts). A code spelled like one of
// the game's own save keys is refused with a log line: redeeming it would overwrite that key.

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class GiftCodeHandler : public engine::Component {
public:
    // Scene reference: the message line (a text component), for the error and the success message.
    engine::GameObject* ErrorMessage = nullptr;

    // `textElement` is the object of the code field the player typed into (an engine::InputField).
    void onSubmitClick(engine::GameObject* textElement);

    static std::string SuccessMessage(int coins);
    static constexpr const char* kErrorMessage = "خطا در تاييد کد ...|Error Verifying Code...";

protected:
    // The panel opens with no message from its last use.
    void OnEnable() override;

private:
    void HideMessage();
    void ShowMessage(const std::string& message);
    // True when `code`'s coins and flag were written together.
    bool Redeem(const std::string& code, int coins);
};

}  // namespace game
