// The backend's calls as a client meets them over loopback: accounts made once and found again,
// tickets that open only their own player's account and only while they last, additions counted
// once per request id and kept within their bounds, and refused bodies that leave no trace; each
// on both stores.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/backend/BackendTestServer.h"
#include "server/backend/SecretTokens.h"

namespace server::backend {
namespace {

using Json = nlohmann::json;

// The server matches these three paths, and the tests below reach the server through no others
// except LogIn, which posts to the first itself.
constexpr const char* kLogin = "/client/login-custom-id";
constexpr const char* kInventory = "/client/inventory";
constexpr const char* kAdd = "/client/add-currency";
const std::string kAlice = "43947bcab4525ce520e3f2d38afe479d";
const std::string kBob = "0123456789abcdef0123456789abcdef";

// Builds the body of an addition. It carries no player, since the ticket in the request header
// decides whose balance moves.
std::string Addition(const std::string& requestId, const std::string& currency, long long amount) {
    return Json{{"requestId", requestId}, {"currency", currency}, {"amount", amount}}.dump();
}

// Parses without throwing: a request that got no response gives null, and a body that is not JSON
// gives a discarded value. Calling value() on either one throws, so tests check for a response or
// an object first where that matters.
Json Parsed(const httplib::Result& result) {
    return result ? Json::parse(result->body, nullptr, false) : Json();
}

// The parameter picks the store. Each test builds its own server on a fresh database, so no rows
// pass from one test to another.
class BackendRoutes : public ::testing::TestWithParam<StoreKind> {};

TEST_P(BackendRoutes, ALoginMakesThePlayerOnceThenFindsThemWithANewTicketEachTime) {
    BackendTestServer server(GetParam());
    const std::string body = Json{{"titleId", "5E0B7"}, {"customId", kAlice}, {"createAccount", true}}.dump();
    const Json first = Parsed(server.Post(kLogin, body));
    const Json second = Parsed(server.Post(kLogin, body));

    ASSERT_TRUE(first.is_object() && second.is_object());
    // The defaults are the opposite of what is expected, so an answer that lacks newlyCreated
    // fails both checks instead of passing by accident.
    EXPECT_TRUE(first.value("newlyCreated", false));
    EXPECT_FALSE(second.value("newlyCreated", true));
    EXPECT_FALSE(first.value("playerId", "").empty());
    EXPECT_EQ(first["playerId"], second["playerId"]);
    EXPECT_NE(first["sessionTicket"], second["sessionTicket"]);
    EXPECT_EQ(server.Count("players"), 1);

    // Only the ticket's digest is kept: the database signs nobody in.
    const std::string ticket = first["sessionTicket"];
    // Count's argument can carry a WHERE clause after the table name. The two logins leave two
    // session rows, and just one of them holds the digest of the first ticket.
    EXPECT_EQ(server.Count("sessions WHERE ticket_hash = '" + ticket + "'"), 0);
    EXPECT_EQ(server.Count("sessions WHERE ticket_hash = '" + Sha256Hex(ticket) + "'"), 1);

    // With createAccount false an unused custom id is looked up but not registered, so the answer
    // is 404 rather than a new player.
    const auto unknown =
        server.Post(kLogin, Json{{"titleId", "5E0B7"}, {"customId", kBob}, {"createAccount", false}}.dump());
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(Parsed(unknown).value("error", ""), "AccountNotFound");
}

TEST_P(BackendRoutes, ALoginForAnotherTitleIsRefusedAndMakesNoPlayer) {
    BackendOptions options;
    options.titleId = "3D2A9";
    BackendTestServer server(GetParam(), options);
    // The title must match exactly: another title, the right one in lower case, one with a
    // trailing space, none at all, and a number whose hex digits spell it are all refused.
    for (const Json& title : {Json("5E0B7"), Json("3d2a9"), Json("3D2A9 "), Json(), Json(0x3D2A9)}) {
        Json body{{"customId", kAlice}, {"createAccount", true}};
        // A null title stands for leaving the field out, not for sending a JSON null.
        if (!title.is_null()) {
            body["titleId"] = title;
        }
        const auto refused = server.Post(kLogin, body.dump());
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << title;
        EXPECT_EQ(Parsed(refused).value("error", ""), "InvalidTitleId") << title;
    }
    EXPECT_EQ(server.Count("players"), 0);
    EXPECT_EQ(server.Count("sessions"), 0);

    // The same account details with the right title succeed, which shows that the title alone
    // caused the refusals above.
    const Json own{{"titleId", "3D2A9"}, {"customId", kAlice}, {"createAccount", true}};
    EXPECT_EQ(server.Post(kLogin, own.dump())->status, 200);
}

TEST_P(BackendRoutes, ATicketReadsAndChangesOnlyItsOwnPlayersBalances) {
    BackendTestServer server(GetParam());
    const std::string alice = server.LogIn(kAlice);
    const std::string bob = server.LogIn(kBob);
    ASSERT_EQ(server.Post(kAdd, Addition(std::string(32, 'a'), "CN", 106), alice)->status, 200);
    // Bob's body names nobody: whatever it carries, the ticket alone says whose account changes.
    const std::string sneaky = Json{
        {"requestId", std::string(32, 'b')},
        {"currency", "CN"},
        {"amount", 5},
        {"playerId", kAlice}}.dump();
    ASSERT_EQ(server.Post(kAdd, sneaky, bob)->status, 200);
    // The same request id from another player is that player's own addition, not a replay.
    ASSERT_EQ(server.Post(kAdd, Addition(std::string(32, 'a'), "LV", 2), bob)->status, 200);

    // Alice keeps 106: neither Bob's 5, sent with her id in the body, nor his use of her request
    // id reached her account.
    EXPECT_EQ(Parsed(server.Post(kInventory, "{}", alice)), Json::parse(R"({"virtualCurrency":{"CN":106}})"));
    EXPECT_EQ(Parsed(server.Post(kInventory, "{}", bob)),
              Json::parse(R"({"virtualCurrency":{"CN":5,"LV":2}})"));
}

TEST_P(BackendRoutes, AMissingForgedOrExpiredTicketIsRefusedAndChangesNothing) {
    BackendOptions options;
    options.ticketLifetimeSeconds = 3600;
    BackendTestServer server(GetParam(), options);
    const std::string ticket = server.LogIn(kAlice);
    std::string forged = ticket;
    // Changes one character and keeps the length: a leading '0' becomes '1' and anything else
    // becomes '0', so the result can never equal the real ticket.
    forged[0] = forged[0] == '0' ? '1' : '0';

    // An empty ticket makes Post send no header at all. The last entry is the digest the sessions
    // table holds, so reading that table does not let anyone sign in.
    for (const std::string& bad : {std::string(), forged, std::string("not a ticket"), Sha256Hex(ticket)}) {
        for (const char* path : {kInventory, kAdd}) {
            // The body is a valid addition, so on the add path only the ticket can be the reason
            // for the refusal.
            const auto result = server.Post(path, Addition(std::string(32, 'c'), "CN", 1), bad);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, 401) << path << " with \"" << bad << "\"";
            EXPECT_EQ(Parsed(result).value("error", ""), "NotAuthenticated");
        }
    }
    EXPECT_EQ(server.Post(kInventory, "{}", ticket)->status, 200);

    // Moves the clock by exactly the lifetime. A ticket issued at second 0 works through second
    // 3599 and is refused at 3600.
    server.AdvanceClock(3600);
    EXPECT_EQ(server.Post(kInventory, "{}", ticket)->status, 401);
    EXPECT_EQ(server.Post(kAdd, Addition(std::string(32, 'd'), "CN", 1), ticket)->status, 401);
    EXPECT_EQ(server.Count("currency_requests"), 0);
    EXPECT_EQ(server.Count("balances"), 0);
}

TEST_P(BackendRoutes, ARepeatedRequestIdIsAnsweredAsFirstAndCountedOnce) {
    BackendTestServer server(GetParam());
    const std::string ticket = server.LogIn(kAlice);
    const std::string id = std::string(16, '1') + std::string(16, 'f');
    // The balance starts at 0 and goes to -4, so the default bounds let an account fall below
    // zero.
    const auto first = server.Post(kAdd, Addition(id, "CN", -4), ticket);
    const auto retry = server.Post(kAdd, Addition(id, "CN", -4), ticket);
    // A retry that differs still changes nothing: the id is what makes an addition.
    const auto altered = server.Post(kAdd, Addition(id, "LV", 50), ticket);

    ASSERT_TRUE(first && retry && altered);
    EXPECT_EQ(Parsed(first), Json::parse(R"({"currency":"CN","amount":-4,"balance":-4})"));
    // Compares the raw text, so a replay must repeat the first answer byte for byte. The altered
    // request asked for LV 50 and is still told about CN -4.
    EXPECT_EQ(retry->body, first->body);
    EXPECT_EQ(altered->body, first->body);
    EXPECT_EQ(Parsed(server.Post(kInventory, "{}", ticket)), Json::parse(R"({"virtualCurrency":{"CN":-4}})"));
}

TEST_P(BackendRoutes, AmountsAndBalancesAreBoundedBothWays) {
    BackendOptions options;
    // maxAmount limits the size of one addition in either direction, while the other two limit the
    // balance it leads to. All three limits are themselves allowed.
    options.maxAmount = 1000;
    options.minBalance = -1500;
    options.maxBalance = 1500;
    BackendTestServer server(GetParam(), options);
    const std::string ticket = server.LogIn(kAlice);
    // balanceAfter is checked after refusals too, where it must equal the balance before the
    // request.
    struct Case {
        long long amount;
        int status;
        long long balanceAfter;
    };
    // In order, each from the balance the one before left.
    const std::vector<Case> cases = {
        {1000, 200, 1000}, {1001, 400, 1000},  {501, 400, 1000},    {500, 200, 1500}, {-1000, 200, 500},
        {-1001, 400, 500}, {-1000, 200, -500}, {-1000, 200, -1500}, {-1, 400, -1500},
    };
    int request = 0;
    // 1001 and -1001 break the amount limit. The other two refusals break a balance limit: 1000 +
    // 501 would be 1501, and -1500 - 1 would be -1501.
    for (const Case& c : cases) {
        // A fresh id for each case keeps it from being answered as a replay of an earlier one.
        const auto result = server.Post(kAdd, Addition(RandomHex(16), "CN", c.amount), ticket);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status) << "case " << request << ": " << c.amount;
        EXPECT_EQ(Parsed(server.Post(kInventory, "{}", ticket))["virtualCurrency"].value("CN", 0LL),
                  c.balanceAfter)
            << "case " << request;
        ++request;
    }
    // Only the five accepted additions (1000, 500 and three of -1000) leave a row; a refused one
    // does not use up its request id.
    EXPECT_EQ(server.Count("currency_requests"), 5);
}

TEST_P(BackendRoutes, AnOversizedOrMalformedBodyIsA4xxWithNothingWritten) {
    BackendTestServer server(GetParam());
    const std::string ticket = server.LogIn(kAlice);
    // The login above has already written a session, so the check at the end compares with this
    // count rather than with zero.
    const int sessions = server.Count("sessions");
    struct Case {
        const char* path;
        std::string body;
        int status;
    };
    // A well-formed id, so the bodies that use it are refused for their other fields. Sharing it
    // is harmless because no case is accepted.
    const std::string id(32, 'e');
    // Size is judged before content: a valid addition padded with 5000 spaces gets 413. An amount
    // must be written as an integer, so 2.0 is refused although it is whole, and
    // 18446744073709551615 is too large for a signed 64-bit value. Request ids need their full
    // length and lower-case hex digits, and even an inventory call needs a body.
    const std::vector<Case> cases = {
        {kLogin, "{\"customId\": \"" + std::string(5000, 'a') + "\", \"createAccount\": true}", 413},
        {kLogin, "not json", 400},
        {kLogin, "[\"" + kBob + "\"]", 400},
        {kLogin, R"({"titleId": "5E0B7", "customId": 7, "createAccount": true})", 400},
        {kLogin, R"({"titleId": "5E0B7", "customId": "../../etc", "createAccount": true})", 400},
        {kLogin, R"({"titleId": "5E0B7", "customId": "abc", "createAccount": "yes"})", 400},
        {kAdd, Addition(id, "CN", 1) + std::string(5000, ' '), 413},
        {kAdd, R"({"requestId": ")" + id + R"(", "currency": "CN", "amount": 1)", 400},
        {kAdd, R"({"requestId": ")" + id + R"(", "currency": "CN", "amount": 1.5})", 400},
        {kAdd, R"({"requestId": ")" + id + R"(", "currency": "CN", "amount": 2.0})", 400},
        {kAdd, R"({"requestId": ")" + id + R"(", "currency": "CN", "amount": "3"})", 400},
        {kAdd, R"({"requestId": ")" + id + R"(", "currency": "CN", "amount": 18446744073709551615})", 400},
        {kAdd, R"({"requestId": ")" + id + R"(", "currency": "GEMS", "amount": 1})", 400},
        {kAdd, R"({"requestId": "1", "currency": "CN", "amount": 1})", 400},
        {kAdd, R"({"requestId": ")" + std::string(32, 'E') + R"(", "currency": "CN", "amount": 1})", 400},
        {kAdd, R"({"currency": "CN", "amount": 1})", 400},
        {kInventory, "", 400},
    };
    for (const Case& c : cases) {
        // Sends a valid ticket each time, so a malformed addition is refused for its body and not
        // with 401.
        const auto result = server.Post(c.path, c.body, ticket);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path << " " << c.body.substr(0, 80);
        // Each refusal must itself be a JSON object with a non-empty error, whatever was wrong
        // with the request.
        EXPECT_FALSE(Parsed(result).value("error", "").empty()) << c.body.substr(0, 80);
    }
    // The one player is the one LogIn made during setup.
    EXPECT_EQ(server.Count("players"), 1);
    EXPECT_EQ(server.Count("sessions"), sessions);
    EXPECT_EQ(server.Count("balances"), 0);
    EXPECT_EQ(server.Count("currency_requests"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothStores, BackendRoutes, ::testing::ValuesIn(kBothStores), StoreKindName);

}  // namespace
}  // namespace server::backend
