#pragma once
// Short vibrations of the device (a swipe that moves a car, a crash). A runtime service:
//
//     runtime.services().Emplace<kit::Vibration>(&settings, motor);
//
// A request is dropped when the persisted `Vibration` setting is 0. Otherwise it is counted
// and handed to `motor`, which a phone build connects to its vibrator. Desktop and headless
// builds pass no motor: the request is counted and nothing else happens (no log line: a
// swipe is no news).

#include <functional>

namespace kit {

class PrefsSettings;

class Vibration {
public:
    static constexpr int kShortMilliseconds = 30;

    using Motor = std::function<void(int milliseconds)>;

    // `settings` may be null (vibration on); it must outlive the service.
    explicit Vibration(const PrefsSettings* settings, Motor motor = {});

    void Vibrate(int milliseconds = kShortMilliseconds);

    bool IsOn() const;
    // Requests that were not dropped.
    int Count() const { return count_; }

private:
    const PrefsSettings* settings_;
    Motor motor_;
    int count_ = 0;
};

}  // namespace kit
