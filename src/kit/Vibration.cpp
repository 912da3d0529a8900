/*
 * Filters vibration requests by the player's setting, counts those that pass and hands them to the
 * motor if there is one.
 */
#include "kit/Vibration.h"

#include "kit/PrefsSettings.h"

namespace kit {

Vibration::Vibration(const PrefsSettings* settings, Motor motor)
    : settings_(settings), motor_(std::move(motor)) {}

void Vibration::Vibrate(int milliseconds) {
    // A zero or negative length is dropped uncounted, even with vibration on.
    if (!IsOn() || milliseconds <= 0) {
        return;
    }
    ++count_;
    if (motor_) {
        motor_(milliseconds);
    }
}

bool Vibration::IsOn() const {
    return settings_ == nullptr || settings_->GetInt(PrefsSettings::Key::Vibration) != 0;
}

}  // namespace kit
