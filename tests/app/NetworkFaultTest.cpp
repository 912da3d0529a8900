// Every request the game makes against every way a server fails it: the headless session on a
// returning player's stores, every server of its settings on 127.0.0.1, the one request under test
// sent to a server that fails it, the rest to one that answers well. Each case ends in that
// request's fallback while the game steps its frames; a server that holds a request up costs no
// frame (frames are counted while it holds on).
//
// The client's time-outs are short, set by the settings file here, so a stalled or trickling
// server is given up on within half a second of real time.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Finger.h"
#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/InputField.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/engagement/CheckNetUtil.h"
#include "game/engagement/GiftCodeHandler.h"
#include "game/engagement/IPAddressRange.h"
#include "game/engagement/spinner.h"
#include "game/level/BackendMirror.h"
#include "game/level/LevelController.h"
#include "kit/PrefsSettings.h"
#include "platform/SaveDataRecord.h"
#include "services/CurlHttpClient.h"
#include "services/MisbehavingServer.h"
#include "services/TempDirectory.h"
#include "services/TestCertificate.h"
#include "support/TestPictures.h"

namespace app {
namespace {

using Fault = services::MisbehavingServer::Fault;
using Key = kit::PrefsSettings::Key;

// [SECTION] The faults

struct FaultCase {
    const char* name;
    Fault fault;
    bool holdsOn = false;  // the server keeps the request for as long as the client waits
};

const FaultCase kFaults[] = {
    {"Refused", Fault::Refuses},
    {"Reset", Fault::Resets},
    {"Stalled", Fault::NeverAnswers, true},
    {"Trickled", Fault::Trickles, true},
    {"Status500", Fault::ServerError},
    {"Truncated", Fault::Truncated},
    {"CutShort", Fault::CutShort},
    {"Oversized", Fault::Oversized},
    {"WrongTypes", Fault::WrongBody},
    {"RedirectLoop", Fault::RedirectLoop},
};

bool IsRefused(const FaultCase& fault) {
    return fault.fault == Fault::Refuses;
}

// [SECTION] What the servers hold

constexpr const char* kConfigPath = "/download/config_parking.json";
constexpr const char* kCataloguePath = "/mirel/wall/InternalAds.json";
constexpr const char* kPicturePath = "/ads/drift.png";
constexpr const char* kCountryPath = "/ipcheck.php";
constexpr const char* kProbePath = "/probe";
constexpr const char* kItemsPath = "/wheel/items.json";
constexpr const char* kPrizePath = "/spinner/Spin.php";
constexpr const char* kLoginPath = "/backend/client/login-custom-id";
constexpr const char* kInventoryPath = "/backend/client/inventory";
constexpr const char* kAddPath = "/backend/client/add-currency";

constexpr const char* kServedConfig =
    R"({"giftcode": {"NEW75": 75}, "spinnercycle": 12, "followreward": 250})";
constexpr const char* kServedItems =
    R"([{"name": "سکه", "chance": 1, "val": 100, "type": "coin", "font": 24, "wintext": "بردی!"}])";
constexpr const char* kLogin = R"({"playerId": "P1", "sessionTicket": "T1", "newlyCreated": false})";
constexpr const char* kInventory = R"({"virtualCurrency": {"CN": 0, "LV": 1}})";
constexpr const char* kAdded = R"({"currency": "CN", "amount": 1, "balance": 1})";

std::string Catalogue(const std::string& pictureAddress) {
    return R"([{"Id": 1, "Name": "Parking", "Factor": -1},
               {"Id": 2, "Name": "Drift", "Count": 1, "CtaTitle": "Play", "ImageAddress": ")" +
           pictureAddress + R"("}])";
}

// What the last good launch left: a configuration with its code, and a catalogue.
constexpr const char* kSavedCode = "SAVED50";
constexpr int kSavedCycle = 7;
constexpr const char* kSavedCatalogue = R"([{"Id": 9, "Name": "Saved", "Count": 1}])";

game::configsetting SavedConfig() {
    game::configsetting config;
    config.giftcode = {{kSavedCode, 50}};
    config.spinnercycle = kSavedCycle;
    config.followreward = 140;
    return config;
}

// [SECTION] One run of the game against the two servers

class World;

// Named in failure messages instead of as bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.name;
}

struct RequestCase {
    const char* name;
    const char* path;  // on the failing server
    std::string goodBody;
    std::string wrongTypes;                       // JSON that reads, of the wrong shape or member types
    std::vector<const char*> answeredFirst = {};  // paths the failing server answers well
    bool https = false;
    // Points the request at the failing server's base address.
    std::function<void(nlohmann::json& settings, const std::string& failing)> aim;
    // Sends the request once start-up has settled; start-up requests need nothing.
    std::function<void(World&)> send = nullptr;
    // Holds once the game has taken the answer (beyond the client having nothing in flight).
    std::function<bool(World&)> settled = nullptr;
    // The fallback, or for what a failure does not reach (a body the game never reads) the
    // success.
    std::function<void(World&, const FaultCase&)> expect;
};

void PrintTo(const RequestCase& request, std::ostream* out) {
    *out << request.name;
}

class World {
public:
    World(const RequestCase& request, const FaultCase& fault)
        : certificate_(folder_.Path() / "authority.pem"),
          good_(Fault::ServerError, GoodAnswers()),
          failing_(fault.fault, AnsweredFirst(request), request.https ? certificate_.Certificate() : nullptr,
                   request.https ? certificate_.Key() : nullptr) {
        failing_.SetFaultBody(fault.fault == Fault::WrongBody ? request.wrongTypes : request.goodBody);
        // The catalogue names its picture on the server of the picture's case.
        good_.SetAnswer(
            kCataloguePath,
            Catalogue((std::string(request.path) == kPicturePath ? failing_ : good_).Address(kPicturePath)));

        // Every server the game knows, at the paths it asks for by default.
        nlohmann::json settings = {
            {"servers",
             {{"configuration", good_.Address("")},
              {"catalogue", good_.Address("")},
              {"web", good_.Address("")}}},
            {"addresses",
             {{"wheelItems", good_.Address(kItemsPath)}, {"probePage", good_.Address(kProbePath)}}},
            {"backend", {{"address", good_.Address("/backend")}}},
            {"network",
             {{"connectTimeoutSeconds", 1.0},
              {"totalTimeoutSeconds", 0.5},
              {"extraCaFile", (folder_.Path() / "authority.pem").string()}}},
        };
        request.aim(settings, failing_.Address(""));
        const std::filesystem::path file = folder_.Path() / "settings.json";
        std::ofstream(file) << settings.dump();

        session_ =
            std::make_unique<GameSession>(SessionOptions{(folder_.Path() / "data").string(), "", 7u, "",
                                                         file.string(), (folder_.Path() / "cache").string()});
        // A returning player: past the first launch, with what the last good launch kept.
        game::GameServices stores = session_->services();
        platform::SaveRecord(stores.saveData, game::SaveKeys::kConfSetting, SavedConfig());
        stores.saveData.SaveBool(kSavedCode, false);
        stores.saveData.Save(game::SaveKeys::kIAds, std::string(kSavedCatalogue));
        stores.saveData.Save(game::SaveKeys::kFirstLunch, false);
        InstallHeadlessHost(*session_);
        StartGameScene(*session_, "en");
        EXPECT_TRUE(WaitForGameScene(*session_));
    }

    // Steps the game until the client has nothing in flight and `settled` holds: frames as the
    // headless program steps them, each giving the network a few milliseconds.
    void StepUntilSettled(const std::function<bool(World&)>& settled, int atLeast = 0) {
        Finger finger(*session_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int quiet = 0;
        for (int frame = 0; std::chrono::steady_clock::now() < deadline; ++frame) {
            const bool failing = failing_.Faulting() > 0;
            finger.StepFrame();
            framesWhileHeld_ += failing ? 1 : 0;
            quiet = Client().InFlight() == 0 && (!settled || settled(*this)) ? quiet + 1 : 0;
            // A few frames more: an answer's handler may send the next call (the backend's).
            if (quiet >= 3 && frame >= atLeast) {
                return;
            }
        }
        ADD_FAILURE() << "the game never settled";
    }

    engine::Runtime& runtime() { return session_->runtime(); }
    engine::Scene& scene() { return runtime().scene(); }
    game::GameServices stores() { return session_->services(); }
    services::MisbehavingServer& failing() { return failing_; }
    int framesWhileHeld() const { return framesWhileHeld_; }
    const engine::CaptureLog& log() const { return log_; }
    int Coins() { return session_->settings().GetInt(Key::CoinsCountID); }

    template <class T>
    T& Find() {
        T* found = scene().FindObjectOfType<T>(true);
        if (found == nullptr) {
            throw std::runtime_error("the scene has no such component");
        }
        return *found;
    }

    // What the client has in flight; the session's client is the real one.
    services::CurlHttpClient& Client() {
        return dynamic_cast<services::CurlHttpClient&>(*runtime().services().Get<platform::HttpClient>());
    }

private:
    static std::map<std::string, std::string> GoodAnswers() {
        return {{kConfigPath, kServedConfig},
                {kPicturePath, support::TinyPng()},
                {kCountryPath, "Iran"},
                {kProbePath, "<html>ok</html>"},
                {kItemsPath, kServedItems},
                {kPrizePath, "received"},
                {kLoginPath, kLogin},
                {kInventoryPath, kInventory},
                {kAddPath, kAdded}};
    }
    static std::map<std::string, std::string> AnsweredFirst(const RequestCase& request) {
        std::map<std::string, std::string> answers;
        const std::map<std::string, std::string> good = GoodAnswers();
        for (const char* path : request.answeredFirst) {
            answers[path] = good.at(path);
        }
        return answers;
    }

    engine::CaptureLog log_;
    services::TempDirectory folder_;
    services::TestCertificate certificate_;
    services::MisbehavingServer good_;
    services::MisbehavingServer failing_;
    std::unique_ptr<GameSession> session_;
    int framesWhileHeld_ = 0;
};

// [SECTION] Every request the game makes, with its fallback

// Whether the request fails as a transfer; otherwise a whole 200 came, and what the game does not
// read of it (the prize claim's, the probe's, an addition's body) cannot fail it.
bool FailsInTransfer(const FaultCase& fault) {
    return fault.fault != Fault::WrongBody && fault.fault != Fault::CutShort;
}

void ExpectSavedConfiguration(World& world) {
    const game::configsetting& config = game::GameController::instance->ConfSetting;
    EXPECT_EQ(config.spinnercycle, kSavedCycle);
    EXPECT_EQ(config.giftcode, (std::map<std::string, int>{{kSavedCode, 50}}));
    EXPECT_FALSE(world.stores().saveData.HasKey("NEW75")) << "a code of an unread answer was registered";
    game::configsetting saved;
    ASSERT_TRUE(platform::LoadRecord(world.stores().saveData, game::SaveKeys::kConfSetting, saved));
    EXPECT_EQ(saved.spinnercycle, kSavedCycle) << "the last good copy was overwritten";
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Cant read json config file"));
}

// The phone form of a won "phone" prize, with a number typed.
void ClaimPrize(World& world) {
    game::spinner& wheel = world.Find<game::spinner>();
    wheel.gameObject().SetActive(true);
    world.StepUntilSettled([](World& w) { return !w.Find<game::spinner>().BusyIndicator->activeSelf(); });
    game::items prize;
    prize.name = "شارژ";
    prize.type = "phone";
    prize.val = 5000;
    wheel.selectedItem = prize;
    wheel.PhoneNumber->SetActive(true);
    wheel.PhoneNum->SetText("09120000000");
    wheel.onSendToServer();
}

void Mirror(World& world) {
    game::BackendMirror::Of(world.runtime())
        .Mirror({game::GameController::CoinsCount() + 6, 3},
                {&game::LevelController::OnVcUpdate, &game::LevelController::OnApiCallError});
}

bool Logged(World& world, const std::string& text) {
    return world.log().Contains(engine::LogLevel::Info, text) ||
           world.log().Contains(engine::LogLevel::Warning, text) ||
           world.log().Contains(engine::LogLevel::Error, text);
}

std::vector<RequestCase> Requests() {
    return {
        {"Configuration",
         kConfigPath,
         kServedConfig,
         R"({"giftcode": {"NEW75": "75"}, "spinnercycle": "twelve", "followreward": 2.5})",
         {},
         false,
         [](auto& s, const std::string& at) { s["servers"]["configuration"] = at; },
         nullptr,
         nullptr,
         [](World& w, const FaultCase&) { ExpectSavedConfiguration(w); }},

        {"Catalogue",
         kCataloguePath,
         Catalogue("http://127.0.0.1:9/x.png"),
         R"([{"Id": "2", "Name": "Drift", "Count": "5", "ImageAddress": 7}])",
         {},
         false,
         [](auto& s, const std::string& at) { s["servers"]["catalogue"] = at; },
         nullptr,
         nullptr,
         [](World& w, const FaultCase&) {
             const auto& ads = game::GameController::instance->IAds;
             ASSERT_EQ(ads.size(), 1u) << "the saved catalogue was not kept";
             EXPECT_EQ(ads[0].Name, "Saved");
             EXPECT_EQ(w.stores().saveData.Load(game::SaveKeys::kIAds), kSavedCatalogue);
         }},

        {"HouseAdPicture",
         kPicturePath,
         support::TinyPng(),
         R"({"picture": [1, 2]})",
         {},
         false,
         [](auto&, const std::string&) {},  // the catalogue names the failing server's picture
         [](World&) {
             // The win of level 11, with a house ad after every win.
             game::GameController::Services().settings.SetInt(Key::CurrentLevelID, 10);
             game::AppodealIntrestitialManager::instance->PrepareIntrestitial();
         },
         nullptr,
         [](World& w, const FaultCase& fault) {
             game::AppodealIntrestitialManager& ads = *game::AppodealIntrestitialManager::instance;
             EXPECT_FALSE(ads.MirelAdsPopUp->activeSelf()) << "the house ad opened without its picture";
             // Nothing unusable stays in the cache: the next draw asks the server again.
             const int asked = w.failing().Faulted();
             ads.PrepareIntrestitial();
             w.StepUntilSettled(nullptr);
             EXPECT_FALSE(ads.MirelAdsPopUp->activeSelf());
             if (!IsRefused(fault)) {
                 EXPECT_GT(w.failing().Faulted(), asked) << "the picture came from the cache again";
             }
         }},

        {"WheelItems",
         kItemsPath,
         kServedItems,
         R"([{"name": 5, "chance": "half", "type": 1}])",
         {},
         false,
         [](auto& s, const std::string& at) { s["addresses"]["wheelItems"] = at + kItemsPath; },
         [](World& w) { w.Find<game::spinner>().gameObject().SetActive(true); },
         [](World& w) { return !w.Find<game::spinner>().BusyIndicator->activeSelf(); },
         [](World& w, const FaultCase&) {
             game::spinner& wheel = w.Find<game::spinner>();
             EXPECT_TRUE(wheel.NoNetPopUp->activeSelf());
             EXPECT_TRUE(wheel.SpinnerItems.empty()) << "the wheel took segments from an unread list";
             EXPECT_TRUE(w.log().Contains(engine::LogLevel::Error, "Cant read json config file") ||
                         w.log().Contains(engine::LogLevel::Error, "the wheel's items are not"));
         }},

        {"PrizeRequest",
         kPrizePath,
         "received",
         R"({"ok": "yes"})",
         {},
         true,
         [](auto& s, const std::string& at) { s["servers"]["prize"] = at; },
         &ClaimPrize,
         [](World& w) { return !w.Find<game::spinner>().Waiting->activeSelf(); },
         [](World& w, const FaultCase& fault) {
             game::spinner& wheel = w.Find<game::spinner>();
             // The answer's body is not read: a 200 is the claim received.
             EXPECT_EQ(wheel.PhoneError->activeSelf(), FailsInTransfer(fault));
             EXPECT_EQ(wheel.PhoneNumber->activeSelf(), FailsInTransfer(fault))
                 << "the form must stay open for another try";
         }},

        {"CountryCheck",
         kCountryPath,
         "Iran",
         R"({"country": "Iran"})",
         {},
         false,
         [](auto& s, const std::string& at) { s["servers"]["web"] = at; },
         nullptr,
         nullptr,
         [](World& w, const FaultCase& fault) {
             EXPECT_FALSE(game::GameController::instance->IsInIran);
             EXPECT_FALSE(game::IPAddressRange::isInIran);
             EXPECT_EQ(w.log().Contains(engine::LogLevel::Error, "Request Error: "), FailsInTransfer(fault));
         }},

        {"Probe",
         kProbePath,
         "<html>ok</html>",
         R"({"html": false})",
         {},
         false,
         [](auto& s, const std::string& at) { s["addresses"]["probePage"] = at + kProbePath; },
         [](World&) {
             game::CheckNetUtil::CheckNet(
                 *game::GameController::instance, [] { engine::Log::Info("Test", "probe: reached"); },
                 [] { engine::Log::Info("Test", "probe: unreachable"); });
         },
         nullptr,
         [](World& w, const FaultCase& fault) {
             // The page is not looked at: any 200 means the internet is there.
             EXPECT_EQ(Logged(w, "probe: unreachable"), FailsInTransfer(fault));
             EXPECT_EQ(Logged(w, "probe: reached"), !FailsInTransfer(fault));
         }},

        {"GiftCodes",
         kConfigPath,
         kServedConfig,
         R"({"giftcode": {"NEW75": 1e400}})",
         {},
         false,
         [](auto& s, const std::string& at) { s["servers"]["configuration"] = at; },
         nullptr,
         nullptr,
         [](World& w, const FaultCase&) {
             game::GiftCodeHandler& panel = w.Find<game::GiftCodeHandler>();
             auto& field = w.scene().CreateGameObject("TypedCode").AddComponent<engine::InputField>();
             const int before = w.Coins();
             field.SetText("NEW75");
             panel.onSubmitClick(&field.gameObject());
             EXPECT_EQ(w.Coins(), before) << "a code of an unread answer was redeemed";
             field.SetText(kSavedCode);
             panel.onSubmitClick(&field.gameObject());
             EXPECT_EQ(w.Coins(), before + 50) << "the saved configuration's code does not redeem";
         }},

        {"BackendLogin",
         kLoginPath,
         kLogin,
         R"({"playerId": 7, "sessionTicket": true})",
         {},
         false,
         [](auto& s, const std::string& at) { s["backend"]["address"] = at + "/backend"; },
         nullptr,
         nullptr,
         [](World& w, const FaultCase&) {
             EXPECT_TRUE(w.log().Contains(engine::LogLevel::Warning,
                                          "Something went wrong with your first API call.  :("));
             EXPECT_FALSE(Logged(w, "Congratulations, you made your first successful API call!"));
         }},

        {"BackendInventory",
         kInventoryPath,
         kInventory,
         R"({"virtualCurrency": ["CN", 3]})",
         {kLoginPath},
         false,
         [](auto& s, const std::string& at) { s["backend"]["address"] = at + "/backend"; },
         &Mirror,
         [](World& w) { return !game::BackendMirror::Of(w.runtime()).InFlight(); },
         [](World& w, const FaultCase&) {
             // An inventory that is not read mirrors nothing; the next win tries again.
             EXPECT_FALSE(Logged(w, "Currency And Level Added"));
             EXPECT_FALSE(Logged(w, "ProfileSaver =>"));
             EXPECT_LE(w.failing().Faulted(), 1) << "additions followed an unread inventory";
         }},

        {"BackendAddCurrency",
         kAddPath,
         kAdded,
         R"({"currency": 5, "balance": "lots"})",
         {kLoginPath, kInventoryPath},
         false,
         [](auto& s, const std::string& at) { s["backend"]["address"] = at + "/backend"; },
         &Mirror,
         [](World& w) { return !game::BackendMirror::Of(w.runtime()).InFlight(); },
         [](World& w, const FaultCase& fault) {
             // The answer's body is optional: a 200 is the addition made.
             EXPECT_EQ(w.log().Contains(engine::LogLevel::Error, "ProfileSaver => HTTP:"),
                       FailsInTransfer(fault));
             EXPECT_EQ(Logged(w, "Currency And Level Added"), !FailsInTransfer(fault));
         }},
    };
}

// [SECTION] The table

class NetworkFault : public ::testing::TestWithParam<std::tuple<RequestCase, FaultCase>> {};

TEST_P(NetworkFault, EndsInItsFallbackWhileTheGameStepsOn) {
    const auto& [request, fault] = GetParam();
    World world(request, fault);
    // Start-up: the country check, the catalogue (and its pictures), the login, the configuration.
    world.StepUntilSettled(nullptr, 60);
    if (request.send) {
        request.send(world);
        world.StepUntilSettled(request.settled);
    }

    if (IsRefused(fault)) {
        EXPECT_EQ(world.failing().Faulted(), 0);
    } else {
        EXPECT_GE(world.failing().Faulted(), 1) << "the request never reached the failing server";
    }
    request.expect(world, fault);
    RecordProperty("framesWhileHeld", world.framesWhileHeld());
    if (fault.holdsOn) {
        // Half a second of the server's silence at a few milliseconds of waiting per frame.
        EXPECT_GE(world.framesWhileHeld(), 20) << "frames stopped while the server held the request";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, NetworkFault,
                         ::testing::Combine(::testing::ValuesIn(Requests()), ::testing::ValuesIn(kFaults)),
                         [](const ::testing::TestParamInfo<NetworkFault::ParamType>& cell) {
                             return std::string(std::get<0>(cell.param).name) + "_" +
                                    std::get<1>(cell.param).name;
                         });

}  // namespace
}  // namespace app
