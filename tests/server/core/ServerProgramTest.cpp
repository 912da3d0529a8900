// The zelbar-server program itself: its help and version, a refused command line, a database it
// cannot reach, the access log, the title its backend logs in to, and a SIGTERM that lets the request
// in progress finish before the process ends.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/core/ServerProcess.h"
#include "services/TempDirectory.h"

namespace server {
namespace {

using namespace std::chrono_literals;

class ServerProgram : public ::testing::Test {
protected:
    ServerProgram() {
        std::filesystem::create_directories(content_.Path() / "public");
        std::ofstream(content_.Path() / "public/items.json") << "[]";
    }
    std::vector<std::string> Arguments() const {
        return {"--content",  content_.Path().string(),
                "--listen",   "127.0.0.1:0",
                "--database", (output_.Path() / "server.sqlite").string()};
    }

    services::TempDirectory content_;
    services::TempDirectory output_;
};

TEST_F(ServerProgram, PrintsHelpAndVersionAndRefusesABadCommandLine) {
    {
        ServerProcess help({"--help"}, output_.Path());
        EXPECT_EQ(help.Wait(), 0);
        EXPECT_NE(help.Output().find("--content DIR"), std::string::npos);
    }
    {
        ServerProcess version({"--version"}, output_.Path());
        EXPECT_EQ(version.Wait(), 0);
        EXPECT_EQ(version.Output().rfind("zelbar-server ", 0), 0u);
    }
    ServerProcess exposed({"--content", content_.Path().string(), "--listen", "0.0.0.0:0"}, output_.Path());
    EXPECT_EQ(exposed.Wait(), 2);
    EXPECT_NE(exposed.Errors().find("loopback"), std::string::npos);
    EXPECT_EQ(exposed.Port(), 0);
}

TEST_F(ServerProgram, StopsAtStartOnADatabaseItCannotReachWithoutShowingItsPassword) {
    std::vector<std::string> arguments = Arguments();
    arguments.push_back("--database");
    arguments.push_back("postgresql://zelbar:Sup3rSecretPw@/zelbar?host=" +
                        (output_.Path() / "nothing").string());
    ServerProcess server(arguments, output_.Path());
    EXPECT_EQ(server.Wait(), 1);
    EXPECT_EQ(server.Port(), 0);
    EXPECT_NE(server.Errors().find("cannot connect to the database zelbar@"), std::string::npos)
        << server.Errors();
    EXPECT_EQ(server.Errors().find("Sup3rSecretPw"), std::string::npos) << server.Errors();
}

TEST_F(ServerProgram, LogsEachRequestWithoutQueryValuesOrHeaders) {
    ServerProcess server(Arguments(), output_.Path());
    ASSERT_GT(server.Port(), 0) << server.Errors();
    httplib::Client client("127.0.0.1", server.Port());
    ASSERT_TRUE(client.Get("/items.json?phone=09121234567", {{"X-Session-Ticket", "secret-ticket"}}));
    ASSERT_TRUE(client.Get("/missing"));
    EXPECT_EQ(server.Terminate(), 0);

    const std::string log = server.Output();
    EXPECT_EQ(log.find("0912"), std::string::npos);
    EXPECT_EQ(log.find("secret-ticket"), std::string::npos);
    // Workers log as they finish, so the lines may come in either order.
    std::istringstream lines(log);
    std::map<std::string, nlohmann::json> byStatus;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        byStatus[std::to_string(entry["status"].get<int>())] = entry;
    }
    ASSERT_EQ(byStatus.size(), 2u) << log;
    const nlohmann::json& hit = byStatus["200"];
    EXPECT_EQ(hit["method"], "GET");
    EXPECT_EQ(hit["path"], "/items.json?phone=***");
    EXPECT_EQ(hit["bytes"], 2);
    EXPECT_TRUE(hit["ms"].is_number());
    EXPECT_EQ(byStatus["404"]["path"], "/missing");
}

TEST_F(ServerProgram, LogsInOnlyTheTitleItIsStartedFor) {
    std::vector<std::string> arguments = Arguments();
    arguments.insert(arguments.end(), {"--title-id", "3D2A9"});
    ServerProcess server(arguments, output_.Path());
    ASSERT_GT(server.Port(), 0) << server.Errors();
    httplib::Client client("127.0.0.1", server.Port());
    const auto login = [&](const char* title) {
        const nlohmann::json body{{"titleId", title}, {"customId", "device"}, {"createAccount", true}};
        return client.Post("/client/login-custom-id", body.dump(), "application/json");
    };
    const auto shipped = login("5E0B7");
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->status, 400);
    EXPECT_NE(shipped->body.find("InvalidTitleId"), std::string::npos) << shipped->body;
    const auto own = login("3D2A9");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200) << own->body;
}

TEST_F(ServerProgram, SigtermLetsTheRequestInProgressFinish) {
    ServerProcess server(Arguments(), output_.Path());
    ASSERT_GT(server.Port(), 0) << server.Errors();

    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Half a request: the server is reading it when the signal comes.
    const std::string head = "GET /items.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    ASSERT_EQ(send(socket, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    std::this_thread::sleep_for(200ms);
    std::thread terminate([&] { EXPECT_EQ(server.Terminate(), 0); });
    std::this_thread::sleep_for(200ms);
    const std::string rest = "Connection: close\r\n\r\n";
    ASSERT_EQ(send(socket, rest.data(), rest.size(), 0), static_cast<ssize_t>(rest.size()));
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = recv(socket, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(socket);
    terminate.join();
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("\r\n\r\n[]"), std::string::npos);
    EXPECT_NE(server.Errors().find("stopped"), std::string::npos);
    // And the port is closed for new clients.
    httplib::Client late("127.0.0.1", server.Port());
    EXPECT_FALSE(late.Get("/items.json"));
}

}  // namespace
}  // namespace server
