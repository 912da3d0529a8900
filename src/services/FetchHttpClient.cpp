#include "services/FetchHttpClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/Log.h"

namespace services {

namespace {

// Stops the browser's request behind `id` before it is closed: emscripten_fetch_close alone lets
// it run on and write its ending into memory that is freed by then.
EM_JS(void, zelbar_fetch_abort, (unsigned id), {
    var xhr = typeof Fetch != 'undefined' ? Fetch.xhrs[id - 1] : undefined;
    if (xhr)
        xhr.abort();
});

// 1 when the answer came from another address than the one asked for (a redirect was followed).
EM_JS(int, zelbar_fetch_redirected, (unsigned id, const char* address), {
    var xhr = typeof Fetch != 'undefined' ? Fetch.xhrs[id - 1] : undefined;
    if (!xhr || !xhr.responseURL)
        return 0;
    try {
        return xhr.responseURL != new URL(UTF8ToString(address), location.href).href ? 1 : 0;
    } catch (e) {
        return 1;
    }
});

// 1 when the browser takes `address` as a URL.
EM_JS(int, zelbar_fetch_parses, (const char* address), {
    try {
        new URL(UTF8ToString(address));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

struct FetchHttpClient::Transfer {
    std::shared_ptr<platform::HttpRequest> request;
    const char* method = "GET";
    std::string postBody;
    std::size_t cap = 0;
    emscripten_fetch_t* fetch = nullptr;  // null once closed
    bool ended = false;
    platform::HttpResponse response;

    // Ends the transfer with what `fetch` holds, then lets the browser's request go.
    void End(std::string error) {
        response.status = fetch->status;
        const std::size_t bytes = static_cast<std::size_t>(fetch->numBytes);
        if (error.empty() && bytes > cap) {
            error = "the body is larger than " + std::to_string(cap) + " bytes";
        }
        if (error.empty() && std::strcmp(method, "POST") == 0 &&
            zelbar_fetch_redirected(fetch->id, request->Address().c_str()) != 0) {
            error = "the server redirected it (a POST follows no redirect)";
        }
        if (fetch->data != nullptr) {
            response.body.assign(fetch->data, std::min(bytes, cap));
        }
        response.error = std::move(error);
        Close();
    }

    // Aborts the browser's request if it still runs, and frees it; its error callback, which the
    // close would call, finds the transfer ended.
    void Close() {
        ended = true;
        if (fetch != nullptr) {
            emscripten_fetch_t* closing = fetch;
            fetch = nullptr;
            zelbar_fetch_abort(closing->id);
            emscripten_fetch_close(closing);
        }
    }

    static Transfer* Of(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        if (transfer == nullptr || transfer->ended) {
            return nullptr;
        }
        // A callback may come before emscripten_fetch has returned its handle.
        transfer->fetch = fetch;
        return transfer;
    }
    static void OnSuccess(emscripten_fetch_t* fetch) {
        if (Transfer* transfer = Of(fetch)) {
            transfer->End({});
        }
    }
    static void OnError(emscripten_fetch_t* fetch) {
        if (Transfer* transfer = Of(fetch)) {
            transfer->End(fetch->status == 0
                              ? "no answer (unreachable, timed out, or refused by the browser's CORS check)"
                              : StatusError(fetch->status));
        }
    }
    static void OnProgress(emscripten_fetch_t* fetch) {
        Transfer* transfer = Of(fetch);
        if (transfer == nullptr) {
            return;
        }
        // dataOffset is what has come so far, totalBytes the announced length (0: none).
        if (fetch->totalBytes > transfer->cap || fetch->dataOffset > transfer->cap) {
            transfer->response.status = fetch->status;
            transfer->response.error = "the body is larger than " + std::to_string(transfer->cap) + " bytes";
            transfer->Close();
        }
    }
};

FetchHttpClient::FetchHttpClient(const platform::NetworkSettings& settings,
                                 std::filesystem::path cacheDirectory)
    : CheckedHttpClient(settings, std::move(cacheDirectory)) {}

FetchHttpClient::~FetchHttpClient() {
    for (const auto& transfer : transfers_) {
        transfer->Close();
        platform::HttpResponse response;
        response.error = "the client closed";
        transfer->request->Complete(std::move(response));
    }
}

void FetchHttpClient::Poll() {
    // Completed here rather than in the browser's callbacks, so a routine wakes inside a frame.
    std::vector<std::unique_ptr<Transfer>> ended;
    for (auto& transfer : transfers_) {
        if (transfer->ended) {
            ended.push_back(std::move(transfer));
        }
    }
    std::erase(transfers_, nullptr);
    for (const auto& transfer : ended) {
        FinishRequest(*transfer->request, transfer->method, std::move(transfer->response), cache());
    }
}

void FetchHttpClient::Send(std::shared_ptr<platform::HttpRequest> request, const char* method,
                           std::string jsonBody, std::vector<platform::HttpHeader> headers) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->method = method;
    transfer->postBody = std::move(jsonBody);
    transfer->cap = BodyCap(settings(), transfer->request->Kind());
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, transfer->method);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(settings().totalTimeoutSeconds * 1000.0f);
    attributes.userData = transfer.get();
    attributes.onsuccess = &Transfer::OnSuccess;
    attributes.onerror = &Transfer::OnError;
    attributes.onprogress = &Transfer::OnProgress;
    // The names and values, then the null pair that ends them; emscripten_fetch copies them.
    std::vector<const char*> headerList;
    if (std::strcmp(transfer->method, "POST") == 0) {
        headerList = {"Content-Type", "application/json"};
        for (const platform::HttpHeader& header : headers) {
            headerList.push_back(header.name.c_str());
            headerList.push_back(header.value.c_str());
        }
        headerList.push_back(nullptr);
        headerList.push_back(nullptr);
        attributes.requestHeaders = headerList.data();
        attributes.requestData = transfer->postBody.data();
        attributes.requestDataSize = transfer->postBody.size();
    }
    if (zelbar_fetch_parses(transfer->request->Address().c_str()) == 0) {
        // The browser would throw on it, through the game.
        FailAtOnce(*transfer->request, transfer->method, "the address is not a valid URL");
        return;
    }
    Transfer& started = *transfer;
    transfers_.push_back(std::move(transfer));
    // The transfer is in the list before the fetch starts: a failure reported at once finds it.
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, started.request->Address().c_str());
    if (!started.ended) {
        started.fetch = fetch;
        if (fetch == nullptr) {
            started.ended = true;
            started.response.error = "the browser could not start the request";
        }
    }
}

}  // namespace services
