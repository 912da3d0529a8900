// The whole chain a player meets, on the two real programs: the headless game plays
// scripts/served-game.txt from a first launch against zelbar-server on 127.0.0.1 over https (the
// settings trust the test's certificate, as scripts/serve.sh's do its own), and the script's state
// lines and the server's database must show every service at work: the configuration and
// catalogue downloaded and the pictures cached, a served gift code paid once, the backend login
// and a win's coins mirrored, the wheel turning with the served items, a prize claim stored (its
// phone number in no log), and the house ad opened with its cached picture.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "server/core/GameAgainstServer.h"
#include "server/core/ServerProcess.h"
#include "services/TempDirectory.h"
#include "services/TestCertificate.h"

namespace server {
namespace {

using Json = nlohmann::json;

constexpr const char* kPhone = "09121234567";  // what the script types into the prize form
constexpr const char* kItems = "public/spinner/items.json";

// The first row of a query on the server's database, its columns as text ("" for NULL).
std::vector<std::string> Row(const std::filesystem::path& database, const std::string& sql) {
    std::vector<std::string> row;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return row;
}

// The requests of a state line to `path` on the server, whatever their query.
std::vector<Json> RequestsTo(const Json& state, const std::string& base, const std::string& path) {
    std::vector<Json> found;
    for (const Json& request : state["requests"]) {
        if (request["address"].get<std::string>().rfind(base + path, 0) == 0) {
            found.push_back(request);
        }
    }
    return found;
}

bool Succeeded(const std::vector<Json>& requests, std::size_t count) {
    if (requests.size() != count) {
        return false;
    }
    for (const Json& request : requests) {
        if (request["outcome"] != "succeeded") {
            return false;
        }
    }
    return true;
}

bool Has(const Json& list, const std::string& item) {
    for (const Json& entry : list) {
        if (entry == item) {
            return true;
        }
    }
    return false;
}

class ServedGame : public ::testing::Test {
protected:
    ServedGame() {
        CopySampleContent(content_);
        // The sample wheel's phone prize, made certain: the claim must not hang on a seed's draws.
        Json items = Json::parse(std::ifstream(content_ / kItems));
        for (Json& item : items) {
            item["chance"] = item["type"] == "phone" ? 1.0 : 0.0;
        }
        std::ofstream(content_ / kItems) << items.dump();

        const std::filesystem::path key = dir_.Path() / "key.pem";
        WriteKeyFile(certificate_, key);
        server_ = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--content", content_.string(), "--listen", "127.0.0.1:0", "--database",
                                     database_.string(), "--tls-cert", certificate_file_.string(),
                                     "--tls-key", key.string()},
            dir_.Path());
        base_ = server_->Address("");
        PointCatalogueAt(content_, base_);

        Json settings;
        settings["servers"] = {
            {"configuration", base_}, {"catalogue", base_}, {"web", base_}, {"prize", base_}};
        settings["addresses"] = {{"wheelItems", base_ + "/spinner/items.json"},
                                 {"probePage", base_ + "/probe"}};
        settings["backend"] = {{"address", base_}};
        settings["network"] = {{"extraCaFile", certificate_file_.string()}};
        std::ofstream(settings_) << settings.dump();
    }

    services::TempDirectory dir_;
    std::filesystem::path content_ = dir_.Path() / "content";
    std::filesystem::path database_ = dir_.Path() / "server.sqlite";
    std::filesystem::path settings_ = dir_.Path() / "settings.json";
    std::filesystem::path certificate_file_ = dir_.Path() / "cert.pem";
    services::TestCertificate certificate_{certificate_file_};
    std::unique_ptr<ServerProcess> server_;
    std::string base_;
};

TEST_F(ServedGame, TheScriptedRunShowsEveryServiceAndTheServerKeepsWhatItWasSent) {
    ASSERT_GT(server_->Port(), 0) << server_->Errors();
    ASSERT_EQ(base_.rfind("https://", 0), 0u);
    const ScriptedGame game =
        RunScriptedGame({"--developer", "--seed", "10", "--data-dir", (dir_.Path() / "player").string(),
                         "--cache-dir", (dir_.Path() / "cache").string(), "--settings", settings_.string(),
                         "--script", std::string(ZELBAR_SCRIPTS_DIR) + "/served-game.txt"});
    ASSERT_EQ(game.exitStatus, 0) << game.output;
    const std::vector<Json>& states = game.states;
    ASSERT_EQ(states.size(), 8u) << game.output;
    const Json& started = states[0];
    const Json& redeemed = states[1];
    const Json& refused = states[2];
    const Json& won = states[3];
    const Json& wheelOpen = states[4];
    const Json& spun = states[5];
    const Json& claimed = states[6];
    const Json& houseAd = states[7];

    // Start-up: everything downloaded, each picture fetched into the cache, and a backend player.
    EXPECT_TRUE(Succeeded(RequestsTo(started, base_, "/download/config_parking.json"), 1))
        << started["requests"];
    EXPECT_TRUE(Succeeded(RequestsTo(started, base_, "/mirel/wall/InternalAds.json"), 1))
        << started["requests"];
    const std::vector<Json> pictures = RequestsTo(started, base_, "/mirel/wall/images/");
    EXPECT_TRUE(Succeeded(pictures, 3)) << started["requests"];
    for (const Json& picture : pictures) {
        EXPECT_EQ(picture["mode"], "cache-only");
    }
    ASSERT_TRUE(started["backend"]["ok"]) << started["backend"];
    const std::string login = started["backend"]["text"];
    ASSERT_EQ(login.rfind("player ", 0), 0u) << login;
    const std::string playerId = login.substr(7);

    // The served gift code pays once.
    EXPECT_EQ(redeemed["giftCodes"]["redeemed"], Json::array({"ZELBAR100"}));
    EXPECT_EQ(redeemed["coins"].get<int>(), started["coins"].get<int>() + 100);
    EXPECT_EQ(refused["coins"], redeemed["coins"]) << "a redeemed code paid again";

    // The first win is mirrored: an inventory read, then the coins and the level added.
    EXPECT_TRUE(won["WinStage"]);
    EXPECT_EQ(won["CurrentLevelID"], 1);
    EXPECT_TRUE(Succeeded(RequestsTo(won, base_, "/client/inventory"), 1)) << won["requests"];
    EXPECT_TRUE(Succeeded(RequestsTo(won, base_, "/client/add-currency"), 2)) << won["requests"];
    EXPECT_TRUE(Has(won["log"], "info LevelController: Currency And Level Added")) << won["log"];

    // The wheel turns with the served list and lands on its phone prize, whose claim is sent.
    EXPECT_TRUE(Succeeded(RequestsTo(wheelOpen, base_, "/spinner/items.json"), 1)) << wheelOpen["requests"];
    EXPECT_TRUE(Has(wheelOpen["open"], "SpinnerPanel")) << wheelOpen["open"];
    EXPECT_EQ(spun["wheel"]["lastPrize"], Json::parse(R"({"name":"شارژ","type":"phone","val":5000})"))
        << spun["wheel"];
    const std::vector<Json> claims = RequestsTo(claimed, base_, "/spinner/Spin.php?");
    EXPECT_TRUE(Succeeded(claims, 1)) << claimed["requests"] << claimed["log"];
    EXPECT_TRUE(claimed["wheel"]["owed"].is_null()) << "the sent claim settles the prize";

    // Level 12's win opens the house ad once its picture came, from the cache.
    EXPECT_TRUE(houseAd["WinStage"]);
    EXPECT_TRUE(Has(houseAd["open"], "MirelAdsPopUp")) << houseAd["open"];
    const std::vector<Json> shown = RequestsTo(houseAd, base_, "/mirel/wall/images/");
    ASSERT_TRUE(Succeeded(shown, 1)) << houseAd["requests"];
    EXPECT_TRUE(shown[0]["fromCache"]) << shown[0];

    ASSERT_EQ(server_->Terminate(), 0) << server_->Errors();
    // The server kept the mirrored numbers as they were at the win, and the claim as it came.
    EXPECT_EQ(Row(database_,
                  "SELECT amount FROM balances WHERE player_id = '" + playerId + "' AND currency = 'CN'"),
              std::vector<std::string>{std::to_string(won["coins"].get<int>())});
    EXPECT_EQ(Row(database_,
                  "SELECT amount FROM balances WHERE player_id = '" + playerId + "' AND currency = 'LV'"),
              std::vector<std::string>{"2"});
    EXPECT_EQ(Row(database_, "SELECT COUNT(*), phone, gift, game FROM prize_requests"),
              (std::vector<std::string>{"1", kPhone, "شارژ 5000", "Zelbar"}));
    // The number travels only in the claim's query, which no log shows.
    EXPECT_EQ(server_->Output().find(kPhone), std::string::npos);
    EXPECT_EQ(server_->Errors().find(kPhone), std::string::npos);
    EXPECT_EQ(game.output.find(kPhone), std::string::npos);
}

}  // namespace
}  // namespace server
