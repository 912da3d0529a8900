/*
 * Keeps a list of the store intents it is given and, when it has a browser, opens the matching web
 * page. Launch records and logs first, so an intent stays in the list even when no page is found
 * or opening fails. IsPackageName guards both the id taken by the constructor and the id WebPageOf
 * copies out of an address.
 */
#include "services/RecordingStoreLauncher.h"

#include "engine/Log.h"
#include "platform/UrlOpener.h"

namespace services {
namespace {

constexpr const char* kLogSource = "StoreLauncher";

struct StorePage {
    const char* appAddress;  // the store app's address of the game, up to its id
    const char* webAddress;  // the same page on the store's web site, up to its id
};

// Both addresses of a pair must end exactly where the id begins, because WebPageOf cuts off the
// first and joins the rest to the second.
constexpr StorePage kStorePages[] = {
    {"bazaar://details?id=", "https://cafebazaar.ir/app/"},
    {"myket://comment?id=", "https://myket.ir/app/"},
    {"market://details?id=", "https://play.google.com/store/apps/details?id="},
};

// Compares ranges by hand, so the answer does not depend on the locale and a negative char is no
// problem.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

std::string Described(const platform::StoreIntent& intent) {
    return "action \"" + intent.action + "\", data \"" + intent.data + "\", package \"" + intent.package +
           "\"";
}

}  // namespace

RecordingStoreLauncher::RecordingStoreLauncher(const std::string& applicationId, platform::UrlOpener* browser)
    : applicationId_(applicationId), browser_(browser) {
    if (!IsPackageName(applicationId_)) {
        engine::Log::Error(kLogSource, "the application id \"" + applicationId_ +
                                           "\" is not a package name; using " + kBuiltInApplicationId);
        applicationId_ = kBuiltInApplicationId;
    }
}

bool RecordingStoreLauncher::Launch(const platform::StoreIntent& intent) {
    launched_.push_back(intent);
    engine::Log::Info(kLogSource, "store intent: " + Described(intent));
    if (browser_ == nullptr) {
        // Recording is all there is to do here, so even an address of no known store counts as a
        // success.
        return true;
    }
    const std::string page = WebPageOf(intent.data);
    if (page.empty()) {
        engine::Log::Warning(kLogSource, "no store web page for \"" + intent.data + "\"");
        return false;
    }
    return browser_->Open(page);
}

bool RecordingStoreLauncher::IsPackageName(const std::string& name) {
    int parts = 0;
    std::size_t partStart = 0;
    // Runs one step past the last character, so the end closes a part just as a dot does. "ab.c1"
    // closes parts at 2 and 5 and passes; "ab." fails at 3, where the new part is still empty.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '.') {
            if (i == partStart || !IsLetter(name[partStart])) {
                return false;
            }
            ++parts;
            partStart = i + 1;
        } else if (!IsNameCharacter(name[i])) {
            return false;
        }
    }
    return parts >= 2 && name.size() <= 255;
}

std::string RecordingStoreLauncher::WebPageOf(const std::string& data) {
    for (const StorePage& page : kStorePages) {
        const std::string prefix = page.appAddress;
        // rfind from position 0 tests for a prefix. The whole rest must be a package name, so an
        // address with a further parameter after the id gives no page.
        if (data.rfind(prefix, 0) == 0 && IsPackageName(data.substr(prefix.size()))) {
            return page.webAddress + data.substr(prefix.size());
        }
    }
    return {};
}

}  // namespace services
