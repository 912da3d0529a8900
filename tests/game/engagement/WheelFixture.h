#pragma once
// The real "Game" scene with its prize wheel, whose items list and prize server are one https
// server of the test's own on 127.0.0.1 (under a certificate made for the test), reached through
// the real libcurl client. Start-up runs as on a player's second launch in Persian; the test sets
// the wheel's list (ServeItems), the counters and the levels-per-spin, then opens the wheel.
//
//     ServeItems(ItemsWinning(kCoin));
//     SetSpins(1, 0, 5);
//     Open();
//     wheel->onSpinClick();

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/engagement/spinner.h"
#include "game/ui/MirelText.h"
#include "kit/PrefsSettings.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "services/CurlHttpClient.h"
#include "services/LoopbackHttpServer.h"
#include "services/TempDirectory.h"
#include "services/TestCertificate.h"
#include "support/TestGameSession.h"

namespace game::testing {

// The test list's segments by index: one of each prize type.
enum Segment { kCoin = 0, kEmpty = 1, kPhone = 2, kNoAds = 3, kCash = 4 };

// The five segments, the one named winning every draw.
inline std::string ItemsWinning(int winner) {
    const char* kinds[] = {
        R"("name": "سکه", "val": 100, "type": "coin", "font": 24, "wintext": "۱۰۰ سکه بردی!")",
        R"("name": "پوچ", "val": 0, "type": "empty", "font": 20, "wintext": "پوچ!")",
        R"("name": "شارژ", "val": 5000, "type": "phone", "font": 20, "wintext": "شارژ بردی!")",
        R"("name": "بی‌تبلیغ", "val": 0, "type": "noads", "font": 20, "wintext": "تبلیغ نمی‌بینی!")",
        R"("name": "تومان", "val": 50000, "type": "cash", "font": 20, "wintext": "جایزه نقدی!")",
    };
    std::string body = "[";
    for (int i = 0; i < 5; ++i) {
        body += std::string(i > 0 ? "," : "") + "{" + kinds[i] +
                ", \"chance\": " + (i == winner ? "1" : "0") + "}";
    }
    return body + "]";
}

class WheelFixture : public ::testing::Test {
protected:
    static constexpr const char* kItemsPath = "/wheel/items.json";

    WheelFixture()
        : certificate_(folder_.Path() / "authority.pem"),
          server_(certificate_.Certificate(), certificate_.Key()) {
        server_.server().Get(kItemsPath, [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard<std::mutex> lock(mutex_);
            response.set_content(itemsBody_, "application/json");
        });
        server_.server().Get("/spinner/Spin.php",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 const std::lock_guard<std::mutex> lock(mutex_);
                                 claims_.push_back(request.target);
                                 response.status = prizeStatus_;
                             });
        server_.Start();

        platform::NetworkSettings network;
        network.connectTimeoutSeconds = 1.0f;
        network.totalTimeoutSeconds = 2.0f;
        network.extraCaFile = (folder_.Path() / "authority.pem").string();
        platform::InstallHttpClient(
            runtime_, std::make_unique<services::CurlHttpClient>(network, folder_.Path() / "cache"));
        platform::BuildSettings settings;
        settings.addresses.wheelItems = server_.Address(kItemsPath);
        settings.servers.prize = server_.Address("/");
        runtime_.services().Add(std::make_unique<platform::BuildSettings>(settings));

        // A second launch in Persian: no language popup, no greeting.
        session_.saveData().Save(SaveKeys::kLangSetting, true);
        session_.saveData().Save(SaveKeys::kFirstLunch, false);
        session_.Start();
    }

    // [Set-up]
    void ServeItems(std::string body) {
        const std::lock_guard<std::mutex> lock(mutex_);
        itemsBody_ = std::move(body);
    }
    void AnswerClaimsWith(int status) {
        const std::lock_guard<std::mutex> lock(mutex_);
        prizeStatus_ = status;
    }
    void SetSpins(int spins, int counter, int cycle) {
        GameController::SetSpinnerCount(spins);
        GameController::SetCounterToUnlockSpinner(counter);
        GameController::instance->ConfSetting.spinnercycle = cycle;
    }
    // Opens the wheel as the store's button does and waits until its list has loaded.
    void Open() {
        wheel = Wheel();
        ASSERT_NE(wheel, nullptr);
        wheel->gameObject().SetActive(true);
        ASSERT_TRUE(StepUntil([this] { return !wheel->BusyIndicator->activeSelf(); }));
    }

    // [Driving]
    // Frames of 1/60 s until `done` holds, for at most a few seconds of real time (the network's).
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            runtime_.Frame(1.0 / 60.0);
        }
        return true;
    }
    // The spin's 8 seconds and the prize's 4.
    void SpinToThePrize() {
        wheel->onSpinClick();
        runtime_.advance(spinner::kSpinSeconds + spinner::kPrizeDelaySeconds + 0.1);
    }

    // [Reading]
    // The wheel of the scene now loaded (a reload builds a new one).
    spinner* Wheel() { return runtime_.scenes().ActiveScene().FindObjectOfType<spinner>(true); }
    static bool Shown(const engine::GameObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
    static std::string Stored(const MirelText* label) {
        return label != nullptr ? label->storedText() : "<none>";
    }
    int Coins() { return session_.settings().GetInt(kit::PrefsSettings::Key::CoinsCountID); }
    std::vector<std::string> Claims() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return claims_;
    }

private:
    // What the server's handlers read: declared before the server, so they outlive its threads.
    std::mutex mutex_;
    std::string itemsBody_ = ItemsWinning(kCoin);
    int prizeStatus_ = 200;
    std::vector<std::string> claims_;

protected:
    engine::CaptureLog log_;
    services::TempDirectory folder_;
    services::TestCertificate certificate_;
    services::LoopbackHttpServer server_;
    support::TestGameSession session_;
    engine::Runtime& runtime_ = session_.runtime();
    spinner* wheel = nullptr;
};

}  // namespace game::testing
