// The game backend's answers: every call (login, then balances, then an addition) is answered
// with the input's body and an HTTP status chosen by its last bytes, as a server or a proxy in
// the way could answer it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "engine/Runtime.h"
#include "platform/HttpClient.h"
#include "services/HttpGameBackend.h"

namespace {

// Answers every request with the one response it was given, at the next Poll.
class OneAnswerClient final : public platform::HttpClient {
public:
    platform::HttpResponse answer;

    std::shared_ptr<platform::HttpRequest> Get(std::string_view address, platform::HttpRequestKind kind,
                                               platform::HttpCacheMode mode) override {
        return Queue(std::make_shared<platform::HttpRequest>(std::string(address), kind, mode));
    }
    std::shared_ptr<platform::HttpRequest> PostJson(std::string_view address, std::string,
                                                    std::vector<platform::HttpHeader>,
                                                    platform::HttpRequestKind kind) override {
        return Queue(std::make_shared<platform::HttpRequest>(std::string(address), kind,
                                                             platform::HttpCacheMode::Network));
    }
    void Poll() override {
        for (const auto& request : pending_) {
            request->Complete(answer);
        }
        pending_.clear();
    }

private:
    std::shared_ptr<platform::HttpRequest> Queue(std::shared_ptr<platform::HttpRequest> request) {
        pending_.push_back(request);
        return request;
    }
    // Requests wait here from Queue until Poll completes them; the shared pointer keeps each alive
    // even if its caller lets go.
    std::vector<std::shared_ptr<platform::HttpRequest>> pending_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    // Runtime and client are built once and serve every input; the runtime's services own the
    // client, so the reference stays valid between calls.
    static engine::Runtime runtime;
    static OneAnswerClient& client = static_cast<OneAnswerClient&>(
        runtime.services().Add<platform::HttpClient>(std::make_unique<OneAnswerClient>()));

    FuzzedDataProvider input(data, size);
    // Taken before the body because integers come off the end of the input and the body is
    // whatever remains. Two bytes are used, modulo 600: a last byte of 0x03 after 0x20 gives 800,
    // so status 200. An empty input gives 0, which counts as a failure.
    const int status = input.ConsumeIntegralInRange<int>(0, 599);
    client.answer = platform::HttpResponse{
        status >= 200 && status < 300, status, input.ConsumeRemainingBytesAsString(), {}, false};
    if (!client.answer.succeeded) {
        client.answer.error = "HTTP " + std::to_string(status);
    }

    // Made anew for each input, so the state this object holds does not carry into the next.
    services::HttpGameBackend backend(runtime,
                                      platform::BackendSettings{"https://backend.example.test", "A1B2C"});
    // The client goes first so that the requests are complete by the time the backend polls.
    const auto answerAll = [&] {
        client.Poll();
        backend.Poll();
    };
    const auto ignoreError = [](const platform::BackendError&) {};
    backend.LoginWithCustomId(
        "device", true, [](const platform::BackendLogin&) {}, ignoreError);
    // Each call is answered before the next is made, so the login has its answer when the balances
    // are asked for.
    answerAll();
    backend.GetUserInventory([](const platform::GameBackend::Balances&) {}, ignoreError);
    answerAll();
    backend.AddUserVirtualCurrency(
        "CN", 6, [] {}, ignoreError);
    answerAll();
    return 0;
}
