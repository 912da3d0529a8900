/*
 * Runs HTTP transfers on one libcurl multi handle, without threads of its own. Send packs a
 * request into a Transfer, Start gives it a configured easy handle and lists it in transfers_,
 * Poll moves the sockets along and takes ended transfers off the list, and Finish turns libcurl's
 * result into the response. libcurl reads and writes a Transfer's members by pointer, so a
 * Transfer stays at one heap address until its handle has left the multi handle. Destroying the
 * client completes whatever is still in flight with an error.
 */
#include "services/CurlHttpClient.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include <curl/curl.h>

#include "engine/Log.h"
#include "services/HttpRequestRules.h"

namespace services {

namespace {

constexpr const char* kAllowedProtocols = "http,https";

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// libcurl's global set-up, once per process, before the first handle.
void InitialiseCurlOnce() {
    // The static keeps the result, so a later client skips the set-up but still logs the error if
    // it failed.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        engine::Log::Error(kHttpLogSource, "libcurl could not be initialised; every request will fail");
    }
}

// `out` is left as it was when the file cannot be opened; an empty file counts as read.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

// The certificates libcurl trusts by default, then those of `extraCaFile`: one bundle in memory,
// so the extra authority is trusted besides the system's instead of in place of them.
std::string TrustedCertificates(const std::string& extraCaFile) {
    std::string bundle;
    // A throwaway handle, asked only for the path of the default certificate file. The path is
    // used before the handle is cleaned up, and is not ours to free.
    CURL* probe = curl_easy_init();
    char* systemBundle = nullptr;
    if (probe != nullptr && curl_easy_getinfo(probe, CURLINFO_CAINFO, &systemBundle) == CURLE_OK &&
        systemBundle != nullptr && !ReadFile(systemBundle, bundle)) {
        engine::Log::Warning(kHttpLogSource, std::string("the system's certificates in ") + systemBundle +
                                                 " cannot be read; trusting only " + extraCaFile);
    }
    curl_easy_cleanup(probe);
    std::string extra;
    if (!ReadFile(extraCaFile, extra)) {
        engine::Log::Error(kHttpLogSource, "the extra CA file " + extraCaFile +
                                               " cannot be read; trusting the system's certificates alone");
        // An empty bundle makes Start set no certificates of its own, so libcurl keeps its
        // defaults.
        return {};
    }
    // The line break keeps the first file's last line apart from the second's first one when the
    // first file does not end in a newline.
    return bundle + "\n" + extra;
}

}  // namespace

// One request under way, with the memory libcurl points into meanwhile.
struct CurlHttpClient::Transfer {
    std::shared_ptr<platform::HttpRequest> request;
    const char* method = "GET";
    std::string postBody;               // sent as it is; libcurl reads it in place
    curl_slist* postHeaders = nullptr;  // the POST's headers, secrets among them: never logged
    CURL* easy = nullptr;
    std::size_t cap = 0;
    std::string body;
    // Tells Finish that the write error came from the cap and not from another cause.
    bool overCap = false;
    char error[CURL_ERROR_SIZE] = {};

    // The handle goes first, as it still refers to the header list. It must be off the multi
    // handle by then.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(postHeaders);
    }

    // libcurl's write callback: keeps the body up to the cap, and ends the transfer past it.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The body never grows past the cap, so this cannot wrap. With a cap of 100 and 90 bytes
        // held, a chunk of 20 finds room for 10: those are kept and the transfer ends.
        const std::size_t room = transfer.cap - transfer.body.size();
        if (bytes > room) {
            transfer.body.append(data, room);
            transfer.overCap = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(const platform::NetworkSettings& settings,
                               std::filesystem::path cacheDirectory)
    : CheckedHttpClient(settings, std::move(cacheDirectory)) {
    InitialiseCurlOnce();
    // A null handle is not reported here; Start fails each request because of it.
    multi_ = curl_multi_init();
    if (!settings.extraCaFile.empty()) {
        // Built once: the transfers point into this string, so it must not change while one runs.
        caBundle_ = TrustedCertificates(settings.extraCaFile);
    }
}

// Each open request is completed, so nobody waits on it for ever. Handles leave the multi handle
// before clear() frees them, and the multi handle goes last.
CurlHttpClient::~CurlHttpClient() {
    for (const auto& transfer : transfers_) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        platform::HttpResponse response;
        response.error = "the client closed";
        transfer->request->Complete(std::move(response));
    }
    transfers_.clear();
    curl_multi_cleanup(Multi(multi_));
}

void CurlHttpClient::Send(std::shared_ptr<platform::HttpRequest> request, const char* method,
                          std::string jsonBody, std::vector<platform::HttpHeader> headers) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->method = method;
    // A GET leaves postHeaders null, which is how Start tells the two apart.
    if (std::string_view(method) == "POST") {
        transfer->postBody = std::move(jsonBody);
        transfer->postHeaders = curl_slist_append(nullptr, "Content-Type: application/json");
        for (const platform::HttpHeader& header : headers) {
            transfer->postHeaders =
                curl_slist_append(transfer->postHeaders, (header.name + ": " + header.value).c_str());
        }
    }
    Start(std::move(transfer));
}

void CurlHttpClient::AwaitNetwork(double seconds) {
    // Blocks until a socket has something to do or the time is up, but completes nothing: that is
    // left to the next Poll.
    if (transfers_.empty() || seconds <= 0.0) {
        return;
    }
    int running = 0;
    // Run before the wait, so a transfer that was only just added has a socket to wait on.
    curl_multi_perform(Multi(multi_), &running);
    curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(seconds * 1000.0), nullptr);
}

void CurlHttpClient::Poll() {
    if (transfers_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& transfer) {
            return transfer->easy == message->easy_handle;
        });
        if (it != transfers_.end()) {
            // Finish before the erase: the message's handle belongs to the transfer.
            const CURLcode result = message->data.result;
            // `done` keeps the transfer and its easy handle alive after the erase until Finish is
            // through. The result was copied out because the message does not survive the handle's
            // removal.
            std::unique_ptr<Transfer> done = std::move(*it);
            transfers_.erase(it);
            Finish(*done, result);
        }
    }
}

// On failure the request is ended here and never enters transfers_; the unique_ptr then frees the
// handle.
void CurlHttpClient::Start(std::unique_ptr<Transfer> transfer) {
    transfer->cap = BodyCap(settings(), transfer->request->Kind());
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (easy == nullptr || multi_ == nullptr) {
        FailAtOnce(*transfer->request, transfer->method, "libcurl could not start a transfer");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, transfer->request->Address().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    if (transfer->postHeaders != nullptr) {
        // libcurl does not copy this body, so postBody must stay untouched until the end. The
        // explicit size lets it hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->postHeaders);
        // A redirect answers with a failure: the headers would otherwise go on to its address.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Without this a redirect could lead to a scheme that the first address may not have.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle_.empty()) {
        // Only the small struct is temporary. libcurl keeps the pointer into caBundle_, which
        // outlives the transfers because the destructor clears them before the members go.
        curl_blob blob{caBundle_.data(), caBundle_.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings().connectTimeoutSeconds * 1000.0f));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings().totalTimeoutSeconds * 1000.0f));
    // A body announced as too large is refused before it comes; one that is not announced is cut
    // by the write callback.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->cap));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Signals would reach the whole game; the threaded resolver needs none.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        FailAtOnce(*transfer->request, transfer->method, "libcurl could not start a transfer");
        return;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers set above stay valid.
    transfers_.push_back(std::move(transfer));
}

// `result` is a CURLcode, passed as an int so that the header needs no libcurl types.
void CurlHttpClient::Finish(Transfer& transfer, int result) {
    curl_multi_remove_handle(Multi(multi_), transfer.easy);
    // Stays 0 when no answer came.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    platform::HttpResponse response;
    response.status = static_cast<int>(status);
    const auto code = static_cast<CURLcode>(result);
    // Checked first, since the callback's abort would otherwise be reported as a plain write
    // error.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the body is larger than " + std::to_string(transfer.cap) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        if (transfer.error[0] != '\0') {
            response.error += std::string(" (") + transfer.error + ")";
        }
    } else {
        // For libcurl a 404 is a completed transfer, so the status is judged here.
        response.error = StatusError(response.status);
    }
    response.body = std::move(transfer.body);
    FinishRequest(*transfer.request, transfer.method, std::move(response), cache());
}

}  // namespace services
