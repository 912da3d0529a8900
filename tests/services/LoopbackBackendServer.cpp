#include "services/LoopbackBackendServer.h"

#include <nlohmann/json.hpp>

namespace services {

namespace {

using Json = nlohmann::json;

std::string ErrorBody(const std::string& code, const std::string& message) {
    return Json{{"error", code}, {"errorMessage", message}}.dump();
}

}  // namespace

LoopbackBackendServer::LoopbackBackendServer() {
    Serve("/client/login-custom-id", false, &LoopbackBackendServer::Login);
    Serve("/client/inventory", true, &LoopbackBackendServer::Inventory);
    Serve("/client/add-currency", true, &LoopbackBackendServer::AddCurrency);
    http_.Start();
}

void LoopbackBackendServer::Serve(const std::string& path, bool needsTicket,
                                  std::string (LoopbackBackendServer::*answer)(const std::string&,
                                                                               const std::string&, int&)) {
    http_.server().Post(path, [this, path, needsTicket, answer](const httplib::Request& request,
                                                                httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        const std::string ticket = request.get_header_value("X-Session-Ticket");
        received_.push_back(Received{path, ticket, request.body});
        std::string customId;
        if (needsTicket) {
            const auto found = tickets_.find(ticket);
            if (found == tickets_.end()) {
                response.status = 401;
                response.set_content(ErrorBody("NotAuthenticated", "no such session"), "application/json");
                return;
            }
            customId = found->second;
        }
        int status = 200;
        const std::string body = (this->*answer)(customId, request.body, status);
        response.status = status;
        response.set_content(body, "application/json");
    });
}

std::string LoopbackBackendServer::Login(const std::string&, const std::string& body, int& status) {
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object() || !request.value("customId", Json()).is_string() ||
        request["customId"].get<std::string>().empty()) {
        status = 400;
        return ErrorBody("InvalidParams", "customId is missing");
    }
    const std::string customId = request["customId"];
    bool created = false;
    if (players_.count(customId) == 0) {
        if (!request.value("createAccount", false)) {
            status = 404;
            return ErrorBody("AccountNotFound", "no player has this custom id");
        }
        players_[customId].id = "P" + std::to_string(1000 + players_.size());
        created = true;
    }
    const std::string ticket = "ticket-" + std::to_string(tickets_.size() + 1) + "-" + customId;
    tickets_[ticket] = customId;
    return Json{{"playerId", players_[customId].id}, {"sessionTicket", ticket}, {"newlyCreated", created}}
        .dump();
}

std::string LoopbackBackendServer::Inventory(const std::string& customId, const std::string&, int&) {
    return Json{{"virtualCurrency", players_[customId].balances}}.dump();
}

std::string LoopbackBackendServer::AddCurrency(const std::string& customId, const std::string& body,
                                               int& status) {
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object() || !request.value("requestId", Json()).is_string() ||
        !request.value("currency", Json()).is_string() ||
        !request.value("amount", Json()).is_number_integer()) {
        status = 400;
        return ErrorBody("InvalidParams", "requestId, currency and a whole amount are needed");
    }
    const std::string requestId = request["requestId"];
    if (const auto repeated = requestIds_.find(requestId); repeated != requestIds_.end()) {
        return repeated->second;
    }
    const std::string currency = request["currency"];
    const int amount = request["amount"];
    int& balance = players_[customId].balances[currency];
    balance += amount;
    const std::string answer = Json{{"currency", currency}, {"amount", amount}, {"balance", balance}}.dump();
    requestIds_[requestId] = answer;
    return answer;
}

std::map<std::string, int> LoopbackBackendServer::Balances(const std::string& playerId) const {
    const std::lock_guard lock(mutex_);
    for (const auto& [customId, player] : players_) {
        if (player.id == playerId) {
            return player.balances;
        }
    }
    return {};
}

std::string LoopbackBackendServer::PlayerOf(const std::string& customId) const {
    const std::lock_guard lock(mutex_);
    const auto found = players_.find(customId);
    return found != players_.end() ? found->second.id : std::string();
}

std::vector<LoopbackBackendServer::Received> LoopbackBackendServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> LoopbackBackendServer::Tickets() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> tickets;
    for (const auto& [ticket, customId] : tickets_) {
        tickets.push_back(ticket);
    }
    return tickets;
}

}  // namespace services
