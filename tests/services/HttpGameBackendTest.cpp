// The backend client against a loopback backend of the test's own, through the real libcurl
// client: the login and its ticket, the balances and additions, what a failed or refused call
// answers, and where the ticket never shows.

#include "services/HttpGameBackend.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "doubles/RecordingHttpClient.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "services/CurlHttpClient.h"
#include "services/LoopbackBackendServer.h"
#include "services/TempDirectory.h"

namespace services {
namespace {

using Json = nlohmann::json;

// Sets the address and the title id alone; the login test expects the same title id in the request
// body.
platform::BackendSettings At(std::string address) {
    platform::BackendSettings settings;
    settings.address = std::move(address);
    settings.titleId = "A1B2C";
    return settings;
}

// Gives a test its own runtime and cache directory, and puts the real HTTP client and a backend on
// them. Answers come back through frames, so a test makes its calls and then steps frames until a
// callback has run.
class HttpGameBackendTest : public ::testing::Test {
protected:
    // The table tests call this once per row, so a row works with a newly installed client and
    // backend and uses only the reference returned for it.
    HttpGameBackend& Backend(const platform::BackendSettings& settings) {
        platform::NetworkSettings network;
        // Both limits lie below the five seconds StepUntil waits, so a stalled request can end as
        // a failure before the wait gives up.
        network.connectTimeoutSeconds = 1.0f;
        network.totalTimeoutSeconds = 2.0f;
        platform::InstallHttpClient(runtime, std::make_unique<CurlHttpClient>(network, cacheDir.Path()));
        return InstallHttpGameBackend(runtime, settings);
    }

    // Steps frames with short real pauses until `done` or a few seconds have passed.
    bool StepUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            // The pause gives the network and the loopback server real time to work; frame time
            // alone is simulated and would run ahead of them.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runtime.Frame(engine::Runtime::kDefaultFrameTime);
        }
        // Asks once more instead of reporting a timeout, so an answer that arrives in the very
        // last frame still counts.
        return done();
    }

    // Logs in as `customId` and waits for the answer.
    std::optional<platform::BackendLogin> LogIn(HttpGameBackend& backend, const std::string& customId) {
        // Stays empty when the login is refused, which is how the caller tells the two outcomes
        // apart.
        std::optional<platform::BackendLogin> login;
        bool answered = false;
        backend.LoginWithCustomId(
            customId, true,
            [&](const platform::BackendLogin& result) {
                login = result;
                answered = true;
            },
            [&](const platform::BackendError&) { answered = true; });
        // Either callback ends the wait, so a refusal returns at once. EXPECT is used because
        // ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return login;
    }

    // Declared before the runtime and so destroyed after it: the client installed there works with
    // this directory's path.
    TempDirectory cacheDir;
    engine::Runtime runtime;
};

TEST_F(HttpGameBackendTest, LoginThenBalancesAndSignedAdditionsGoWithTheTicketThatNoLogOrAnswerShows) {
    LoopbackBackendServer server;
    engine::CaptureLog log;
    HttpGameBackend& backend = Backend(At(server.Address()));

    const std::optional<platform::BackendLogin> login = LogIn(backend, "device-1");
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->playerId, server.PlayerOf("device-1"));
    EXPECT_TRUE(login->newlyCreated);
    EXPECT_TRUE(backend.SignedIn());

    int added = 0;
    // The failure callbacks are left empty, so a refused addition shows up as the count never
    // reaching 2.
    backend.AddUserVirtualCurrency("CN", 30, [&] { ++added; }, {});
    backend.AddUserVirtualCurrency("CN", -4, [&] { ++added; }, {});
    // The balances are asked for only once both additions are confirmed; sooner, the answer could
    // miss one of them. Together they give 30 - 4 = 26 in either order.
    ASSERT_TRUE(StepUntil([&] { return added == 2; }));
    std::optional<platform::GameBackend::Balances> balances;
    backend.GetUserInventory([&](const platform::GameBackend::Balances& read) { balances = read; }, {});
    ASSERT_TRUE(StepUntil([&] { return balances.has_value(); }));
    EXPECT_EQ(*balances, (platform::GameBackend::Balances{{"CN", 26}}));
    // The last answer belongs to the inventory call because nothing was asked after it.
    EXPECT_EQ(backend.LastAnswer().call, "inventory");
    EXPECT_EQ(backend.LastAnswer().text, "CN=26");

    const auto requests = server.Requests();
    // One login, two additions and one inventory call. It is an ASSERT because the lines below
    // index into the list.
    ASSERT_EQ(requests.size(), 4u);
    const Json loginBody = Json::parse(requests[0].body);
    // Compares whole objects, so an extra or missing field fails as well, while the order of the
    // keys does not matter.
    EXPECT_EQ(loginBody, (Json{{"titleId", "A1B2C"}, {"customId", "device-1"}, {"createAccount", true}}));
    EXPECT_TRUE(requests[0].ticket.empty()) << "the login needs no ticket";
    // Starts at 1 to skip the login, whose answer is what brings the ticket that the later calls
    // carry.
    for (std::size_t i = 1; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].ticket, server.Tickets().at(0)) << requests[i].path;
    }
    // The two additions went out together: in either order.
    std::set<std::string> requestIds;
    std::set<int> amounts;
    for (std::size_t i = 1; i <= 2; ++i) {
        const Json addition = Json::parse(requests[i].body);
        EXPECT_EQ(addition["requestId"].get<std::string>().size(), 32u);
        requestIds.insert(addition["requestId"].get<std::string>());
        amounts.insert(addition["amount"].get<int>());
    }
    EXPECT_EQ(requestIds.size(), 2u) << "each addition has its own request id";
    EXPECT_EQ(amounts, (std::set<int>{30, -4}));

    // The capture began before the login, so these lines cover the whole exchange, including the
    // moment the ticket arrived.
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find("ticket-"), std::string::npos) << line.text;
    }
    EXPECT_EQ(backend.LastAnswer().text.find("ticket-"), std::string::npos);
}

// What a call answers when the service, or the game itself, turns it down: the service's own
// error form when it sent one, else a code of the client's.
TEST_F(HttpGameBackendTest, RefusedCallsAnswerWithTheirErrorAndNeverInsideTheCall) {
    LoopbackBackendServer server;
    struct Case {
        const char* name;
        std::string address;
        bool inventory;  // else a login
        std::string error;
    };
    const Case cases[] = {
        {"no address", "", false, "NoAddress"},
        {"plain http off this machine", "http://backend.example.test", false, "InsecureAddress"},
        {"a port that refuses", "http://127.0.0.1:9", false, "NetworkError"},
        {"balances before a login", server.Address(), true, "NotSignedIn"},
    };
    // Declaring the error inside the loop empties it for the next row, so a row cannot pass on the
    // answer of the one before.
    for (const Case& c : cases) {
        HttpGameBackend& backend = Backend(At(c.address));
        std::optional<platform::BackendError> error;
        const auto failed = [&](const platform::BackendError& failure) { error = failure; };
        if (c.inventory) {
            backend.GetUserInventory([](const platform::GameBackend::Balances&) { FAIL() << "no balances"; },
                                     failed);
        } else {
            backend.LoginWithCustomId(
                "d", true, [](const platform::BackendLogin&) { FAIL() << "no login"; }, failed);
        }
        // The error has to wait for a later frame even when the call is turned down at once, so
        // the caller's own code after the call runs before its handler does.
        EXPECT_FALSE(error.has_value()) << c.name << ": answered inside the call";
        ASSERT_TRUE(StepUntil([&] { return error.has_value(); })) << c.name;
        EXPECT_EQ(error->error, c.error) << c.name;
        // Zero stands for no HTTP response at all: these calls end before any status could be
        // received.
        EXPECT_EQ(error->httpCode, 0) << c.name;
        EXPECT_FALSE(backend.LastAnswer().ok);
    }
    // Only the last row names this server, so an empty list shows that the balances call was
    // stopped on the client's side for want of a login.
    EXPECT_TRUE(server.Requests().empty()) << "no refused call reaches a server";
}

// Answers of the wrong shape are a failed or a plain login, never an error of the JSON library.
TEST(HttpGameBackendAnswers, LoginAnswersOfTheWrongTypesAreReadSafely) {
    // The first row has a string where a flag belongs, yet still logs in because the id and ticket
    // are usable. In the second, 1e400 is too large for a double, so the JSON library rejects the
    // whole body. The third has a number as the player id, and the fourth is an array where an
    // object is needed.
    const struct {
        const char* body;
        bool loggedIn;
    } cases[] = {
        {R"({"playerId": "p1", "sessionTicket": "t", "newlyCreated": "yes"})", true},
        {R"({"playerId": "p1", "sessionTicket": "t", "newlyCreated": 1e400})", false},
        {R"({"playerId": 7, "sessionTicket": "t", "newlyCreated": true})", false},
        {R"(["p1", "t"])", false},
    };
    for (const auto& c : cases) {
        engine::Runtime runtime;
        auto http = std::make_unique<doubles::RecordingHttpClient>();
        // The answer is stored under the full address, so the base and path here must match what
        // the backend builds from its settings. It is set before the client is moved into the
        // runtime.
        http->Answer(platform::Address("https://backend.test", "client/login-custom-id"), c.body);
        platform::InstallHttpClient(runtime, std::move(http));
        HttpGameBackend& backend = InstallHttpGameBackend(runtime, At("https://backend.test"));
        engine::CaptureLog log;
        std::optional<platform::BackendLogin> login;
        bool failed = false;
        backend.LoginWithCustomId(
            "d", true, [&](const platform::BackendLogin& result) { login = result; },
            [&](const platform::BackendError&) { failed = true; });
        // Simulated time is enough, as the double answers without a network.
        runtime.advance(0.1);
        EXPECT_EQ(login.has_value(), c.loggedIn) << c.body;
        // Checked together with the line above, this requires exactly one of the two outcomes: a
        // login or a failure, not both and not silence.
        EXPECT_EQ(failed, !c.loggedIn) << c.body;
        if (login) {
            // A flag of the wrong type, such as "yes", reads as false.
            EXPECT_FALSE(login->newlyCreated) << c.body;
        }
    }
}

// One server plays two services, chosen by the base address: the plain one refuses with a JSON
// error, the one under "/other" answers with a web page.
TEST_F(HttpGameBackendTest, AServiceErrorCarriesItsStatusCodeMessageAndDetails) {
    LoopbackHttpServer server;
    server.server().Post("/client/login-custom-id", [](const httplib::Request&, httplib::Response& response) {
        response.status = 400;
        response.set_content(
            R"({"error": "InvalidParams", "errorMessage": "bad id", "errorDetails": {"customId": ["too long"]}})",
            "application/json");
    });
    server.server().Post("/other/client/login-custom-id",
                         [](const httplib::Request&, httplib::Response& response) {
                             // No status is set to an error here, so the page arrives as a success
                             // and only its content gives it away.
                             response.set_content("<html>a portal page</html>", "text/html");
                         });
    server.Start();
    struct Case {
        std::string address;
        platform::BackendError expected;
    };
    // The first row must pass on status 400 and the service's own words unchanged. The second
    // keeps the real status 200 but takes the client's own code and message, since an HTML page
    // cannot be parsed as the expected JSON.
    const Case cases[] = {
        {server.Address(""), {400, "InvalidParams", "bad id", {{"customId", {"too long"}}}}},
        {server.Address("/other"), {200, "BadAnswer", "the answer is not the expected JSON", {}}},
    };
    for (const Case& c : cases) {
        HttpGameBackend& backend = Backend(At(c.address));
        std::optional<platform::BackendError> error;
        // With no success callback, a login wrongly accepted would leave the error empty and fail
        // the wait below.
        backend.LoginWithCustomId("d", true, {},
                                  [&](const platform::BackendError& failure) { error = failure; });
        ASSERT_TRUE(StepUntil([&] { return error.has_value(); })) << c.address;
        EXPECT_EQ(error->httpCode, c.expected.httpCode);
        EXPECT_EQ(error->error, c.expected.error);
        EXPECT_EQ(error->errorMessage, c.expected.errorMessage);
        EXPECT_EQ(error->errorDetails, c.expected.errorDetails);
        // Matters most for the second row: a 200 status alone must not count as signed in.
        EXPECT_FALSE(backend.SignedIn());
    }
}

}  // namespace
}  // namespace services
