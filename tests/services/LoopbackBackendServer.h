#pragma once
// A game backend of the test's own on 127.0.0.1, speaking the protocol of docs/backend-api.md
// from memory: players by custom id, session tickets, balances by currency code, and additions
// applied once per request id. It records each request (path, ticket header, body) for the test
// to look at. Handlers run on the server's thread; every member is safe to read from the test's.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "services/LoopbackHttpServer.h"

namespace services {

class LoopbackBackendServer {
public:
    struct Received {
        std::string path;
        std::string ticket;  // the X-Session-Ticket header, empty when absent
        std::string body;
    };

    // Starts listening.
    LoopbackBackendServer();

    // The base address to set as the backend's address.
    std::string Address() const { return http_.Address(""); }

    std::map<std::string, int> Balances(const std::string& playerId) const;
    // The id of the player made for `customId`; empty when none was made.
    std::string PlayerOf(const std::string& customId) const;
    std::vector<Received> Requests() const;
    // Tickets handed out by logins, to look for them where they must not be.
    std::vector<std::string> Tickets() const;

private:
    struct Player {
        std::string id;
        std::map<std::string, int> balances;
    };

    void Serve(const std::string& path, bool needsTicket,
               std::string (LoopbackBackendServer::*answer)(const std::string& playerId,
                                                            const std::string& body, int& status));
    std::string Login(const std::string& playerId, const std::string& body, int& status);
    std::string Inventory(const std::string& playerId, const std::string& body, int& status);
    std::string AddCurrency(const std::string& playerId, const std::string& body, int& status);

    mutable std::mutex mutex_;
    std::map<std::string, Player> players_;          // by custom id
    std::map<std::string, std::string> tickets_;     // ticket -> custom id
    std::map<std::string, std::string> requestIds_;  // request id -> the answer it got
    std::vector<Received> received_;
    LoopbackHttpServer http_;
};

}  // namespace services
