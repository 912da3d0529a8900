#pragma once
// The game backend (platform/GameBackend.h) over HTTP: JSON POSTs to the backend address of the
// build's settings, through the runtime's HTTP client, in the protocol of docs/backend-api.md.
//
// The session ticket of a login is kept here, in memory only: it goes out in one request header
// and is never logged, stored or reported (LastAnswer leaves it out). It goes only over https
// (or plain http to this machine's loopback, where nothing crosses a network), so an address of
// any other kind fails every call without a request.
//
// Each call's answer is delivered by Poll, once per frame, after the HTTP client's own poll; a
// call that cannot be made (no address set, not signed in, no HTTP client) is answered with an
// error at the next Poll, so its caller never sees an answer inside the call.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/GameBackend.h"
#include "platform/HttpClient.h"

namespace engine {
class Runtime;
}

namespace services {

class HttpGameBackend final : public platform::GameBackend {
public:
    static constexpr const char* kTicketHeader = "X-Session-Ticket";

    // What the latest answer said, for a state report: which call, whether it succeeded, the HTTP
    // status and a short text (balances, the player id or the error). Never the ticket.
    struct Answer {
        std::string call;  // "login", "inventory" or "add"
        bool ok = false;
        int status = 0;
        std::string text;
    };

    HttpGameBackend(engine::Runtime& runtime, const platform::BackendSettings& settings);

    const std::string& TitleId() const override { return titleId_; }
    void SetTitleId(std::string titleId) override { titleId_ = std::move(titleId); }
    void LoginWithCustomId(const std::string& customId, bool createAccount,
                           std::function<void(const platform::BackendLogin&)> onResult,
                           ErrorHandler onError) override;
    void GetUserInventory(std::function<void(const Balances&)> onResult, ErrorHandler onError) override;
    void AddUserVirtualCurrency(const std::string& code, int amount, std::function<void()> onResult,
                                ErrorHandler onError) override;

    // Delivers the answers of the requests that have ended.
    void Poll();

    bool SignedIn() const { return !ticket_.empty(); }
    // Empty `call` until the first answer.
    const Answer& LastAnswer() const { return lastAnswer_; }

private:
    using Delivery = std::function<void(const platform::HttpRequest&)>;
    struct Pending {
        std::shared_ptr<platform::HttpRequest> request;
        Delivery deliver;
    };

    // POSTs `body` to `path`, with the ticket when `signedIn`; or answers with an error when the
    // call cannot be made.
    void Send(const std::string& path, std::string body, bool signedIn, Delivery deliver);
    // The error an answer that failed stands for; also records it as the last answer of `call`.
    platform::BackendError Failure(const char* call, const platform::HttpRequest& request);
    void Succeeded(const char* call, const platform::HttpRequest& request, std::string text);

    engine::Runtime& runtime_;
    std::string address_;
    std::string titleId_;
    bool addressUsable_ = false;
    std::string ticket_;
    Answer lastAnswer_;
    std::vector<Pending> pending_;
};

// Makes an HttpGameBackend of `settings` the runtime's game backend and polls it once per frame,
// right after the HTTP client.
HttpGameBackend& InstallHttpGameBackend(engine::Runtime& runtime, const platform::BackendSettings& settings);

}  // namespace services
