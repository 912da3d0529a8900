/*
 * Asks the web server for the device's country and reduces the answer to yes or no. IsInIran()
 * answers from the remembered flag, or goes through GetUserCountry() and ReqIPCheck(), whose text
 * comes back to its lambda to be compared and stored. Failures travel the same path as an empty
 * string, which compares as no.
 */
#include "game/engagement/IPAddressRange.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"

namespace game {

bool IPAddressRange::isInIran = false;

namespace {

constexpr const char* kLogSource = "IPAddressRange";

// The flag is static and belongs to no object, so its reset is registered here, with the lifetime
// of a run.
const engine::StaticResets::Registration kAnswerLivesForTheRun([] { IPAddressRange::isInIran = false; },
                                                               engine::StaticResets::Lifetime::Run);

// Letter case aside, byte for byte: "IRAN" and "iran" count, "Iran " and "Iran, Islamic Republic of" do not.
bool IsIran(std::string_view country) {
    constexpr std::string_view kIran = "iran";
    // The size test must come first: this form of std::equal takes its length from `country`
    // alone, so an answer such as "Iran " would make it read past the end of kIran.
    return country.size() == kIran.size() &&
           std::equal(country.begin(), country.end(), kIran.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::string IPAddressRange::IPGEOUrl(engine::Runtime& runtime) {
    const auto* settings = runtime.services().Get<platform::BuildSettings>();
    return settings != nullptr ? platform::Address(settings->servers.web, settings->paths.countryCheck)
                               : std::string();
}

void IPAddressRange::IsInIran(engine::Component& component, std::function<void(bool)> callback) {
    if (isInIran) {
        callback(true);
        return;
    }
    GetUserCountry(component, [callback = std::move(callback)](const std::string& country) {
        // Stored before the callback runs, so code called from it already sees the new answer.
        isInIran = IsIran(country);
        callback(isInIran);
    });
}

void IPAddressRange::GetUserCountry(engine::Component& component,
                                    std::function<void(const std::string&)> callback) {
    auto* http = component.runtime().services().Get<platform::HttpClient>();
    if (http == nullptr) {
        // A game without a network (a test's) asks nobody: not in Iran.
        callback({});
        return;
    }
    component.StartRoutine(
        ReqIPCheck(http->Get(IPGEOUrl(component.runtime()), platform::HttpRequestKind::Configuration),
                   std::move(callback)));
}

// Holds the request and the callback by value, since the caller's copies may be gone when the
// answer comes.
engine::Routine IPAddressRange::ReqIPCheck(std::shared_ptr<platform::HttpRequest> request,
                                           std::function<void(const std::string&)> callback) {
    co_await *request;
    if (!request->Succeeded()) {
        engine::Log::Error(kLogSource, "Request Error: " + request->Error());
        callback({});
        co_return;
    }
    callback(request->Body());
}

}  // namespace game
