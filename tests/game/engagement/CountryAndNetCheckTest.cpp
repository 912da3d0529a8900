// The country check and the reachability probe over a recording HTTP client: the answers that
// count as Iran, a failed request, the remembered yes, and a probe's two outcomes.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "doubles/RecordingHttpClient.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/engagement/CheckNet.h"
#include "game/engagement/CheckNetUtil.h"
#include "game/engagement/IPAddressRange.h"
#include "platform/BuildSettings.h"

namespace game {
namespace {

// Each test drives a real CheckNet component in a private runtime. The fixture installs the build
// settings and an HTTP client that answers as scripted. A test sets the answer for an address,
// makes the call and advances a few frames so that the routine on the owner can deliver its
// callback. The country check's remembered yes sits in the static IPAddressRange::isInIran, not in
// the fixture.
constexpr const char* kCountryAddress = "https://web.example.test/ipcheck.php?p=country";
constexpr const char* kProbeAddress = "http://www.example.test/";

class NetChecks : public ::testing::Test {
protected:
    NetChecks() {
        auto& settings = runtime.services().Emplace<platform::BuildSettings>();
        // The check builds its request from this host, so kCountryAddress has to be the same host
        // plus the check's path and query, or the scripted answers would belong to another
        // address.
        settings.servers.web = "https://web.example.test";
        settings.addresses.probePage = kProbeAddress;
        http = &static_cast<doubles::RecordingHttpClient&>(
            platform::InstallHttpClient(runtime, std::make_unique<doubles::RecordingHttpClient>()));
        owner = &runtime.scene().CreateGameObject("CheckNet").AddComponent<CheckNet>();
    }

    // The country check's answer, after a few frames; none when no callback came.
    std::optional<bool> AskIsInIran() {
        // An empty optional keeps "no callback" apart from "not Iran": comparing it with false
        // fails, so the tests also prove that an answer came.
        std::optional<bool> answer;
        IPAddressRange::IsInIran(*owner, [&](bool inIran) { answer = inIran; });
        runtime.advance(runtime.frameTime() * 3);
        return answer;
    }

    // Owns the client and the component; the two pointers below only borrow them.
    engine::Runtime runtime;
    doubles::RecordingHttpClient* http = nullptr;
    CheckNet* owner = nullptr;
};

TEST_F(NetChecks, OnlyIranInAnyLetterCaseAndNothingMoreIsIran) {
    const std::pair<const char*, bool> answers[] = {
        {"Iran", true},     {"IRAN", true},    {"iran", true},
        {"Iran ", false},   {"Iran\n", false}, {"Iran, Islamic Republic of", false},
        {"Germany", false}, {"", false},       {"\xff\xfe<html>", false},
    };
    for (const auto& [body, inIran] : answers) {
        // Forgets the yes of the row before. Without this the row "Iran " would be answered true
        // from memory after "iran", with no request made.
        IPAddressRange::isInIran = false;
        http->Answer(kCountryAddress, body);
        EXPECT_EQ(AskIsInIran(), inIran) << '"' << body << '"';
    }
}

TEST_F(NetChecks, AFailedCountryRequestLogsItsErrorAndCountsAsNotIran) {
    engine::CaptureLog log;
    // The expected log line is built from the error text in the fourth field, not from the body
    // "oops".
    http->Answer(kCountryAddress, platform::HttpResponse{false, 500, "oops", "HTTP status 500", false});
    EXPECT_EQ(AskIsInIran(), false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Request Error: HTTP status 500"));
}

// A yes is remembered for the run and answered without asking; a no is asked again.
TEST_F(NetChecks, AYesIsAnsweredAtOnceAfterwardsAndANoIsAskedAgain) {
    http->Answer(kCountryAddress, "Germany");
    AskIsInIran();
    http->Answer(kCountryAddress, "Iran");
    AskIsInIran();
    // Never fetched: the first two calls made requests 1 and 2, and the second one's yes now
    // answers for the third, so the count stays at 2.
    http->Answer(kCountryAddress, "Germany");
    bool answer = false;
    IPAddressRange::IsInIran(*owner, [&](bool inIran) { answer = inIran; });
    EXPECT_TRUE(answer) << "answered inside the call";
    EXPECT_EQ(http->Requests().size(), 2u);
}

TEST_F(NetChecks, NoCallbackComesOnceTheOwnersRoutinesHaveEnded) {
    http->Answer(kCountryAddress, "Iran");
    bool called = false;
    IPAddressRange::IsInIran(*owner, [&](bool) { called = true; });
    // Switching the object off ends its routines before a frame has run, so the scripted yes has
    // no routine left to deliver it.
    owner->gameObject().SetActive(false);
    runtime.advance(runtime.frameTime() * 3);
    EXPECT_FALSE(called);
}

TEST_F(NetChecks, TheProbeFiresOnNetAvailableOnlyWhenThePageAnswers) {
    int available = 0;
    owner->OnNetAvailable.AddListener([&] { ++available; });
    owner->CheckInternet();  // nothing answers yet: a failure
    runtime.advance(runtime.frameTime() * 3);
    EXPECT_EQ(available, 0);

    http->Answer(kProbeAddress, "<html>home</html>");
    // Brings the count to exactly 1: the failed probe above is not made up for once the page
    // answers.
    owner->CheckInternet();
    runtime.advance(runtime.frameTime() * 3);
    EXPECT_EQ(available, 1);

    int errors = 0;
    runtime.services().Get<platform::BuildSettings>()->addresses.probePage.clear();
    // Calls the helper directly because it takes a failure callback, while OnNetAvailable only
    // reports success.
    CheckNetUtil::CheckNet(
        *owner, [] {}, [&] { ++errors; });
    runtime.advance(runtime.frameTime() * 3);
    EXPECT_EQ(errors, 1) << "no probe page: offline";
}

}  // namespace
}  // namespace game
