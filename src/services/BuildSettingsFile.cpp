/*
 * Builds the settings by laying up to two JSON files over the defaults and then repairing the
 * result in place. LoadBuildSettings() runs ReadLayer() for the shipped file, then for the
 * override if one is named, and Check() once at the end. Nothing here reports failure to the
 * caller: each problem goes to the log and a usable value takes its place.
 */
#include "services/BuildSettingsFile.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "platform/MaskedAddress.h"

namespace services {

namespace {

constexpr const char* kLogSource = "BuildSettings";

// Lays the file's members over `settings`; when the file cannot be read or is not a JSON object,
// `settings` stays as it is and the log line says so in the words of `keeping`.
void ReadLayer(const std::filesystem::path& file, platform::BuildSettings& settings,
               std::string_view keeping) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error(kLogSource, file.string() + ": cannot be read; " + std::string(keeping));
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The file is read into a copy, so one that turns out not to be a JSON object cannot leave the
    // layers below half changed. The copy starts from those layers, which is what lets a file name
    // only some members.
    platform::BuildSettings layered = settings;
    if (!platform::ReadRecord(text.str(), layered)) {
        engine::Log::Error(kLogSource, file.string() + ": not a JSON object; " + std::string(keeping));
        return;
    }
    settings = std::move(layered);
}

bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

// An empty address means unset and passes without a log line; a refused one is cleared to that
// same state.
void CheckAddress(std::string_view name, std::string& address) {
    if (!address.empty() && !IsWebAddress(address)) {
        engine::Log::Error(kLogSource, std::string(name) + ": \"" + platform::MaskedAddress(address) +
                                           "\" is not an http or https address; left unset");
        address.clear();
    }
}

// Zero, negative numbers, NaN and infinity are all replaced; infinity is the one that the
// comparison with zero alone would let through.
void CheckPositive(std::string_view name, float& value, float builtIn) {
    if (!(std::isfinite(value) && value > 0.0f)) {
        engine::Log::Error(kLogSource, std::string(name) + ": must be a positive number of seconds; using " +
                                           std::to_string(builtIn));
        value = builtIn;
    }
}

void CheckPositive(std::string_view name, int& value, int builtIn) {
    if (value <= 0) {
        engine::Log::Error(kLogSource,
                           std::string(name) + ": must be a positive size; using " + std::to_string(builtIn));
        value = builtIn;
    }
}

// The match is exact, so "googleplay" counts as unknown and Check() puts the built-in market in
// its place.
bool IsMarket(std::string_view market) {
    return market == "GooglePlay" || market == "CafeBazaar" || market == "Myket" || market == "AppleStore";
}

void Check(platform::BuildSettings& settings) {
    // Default-constructed, so it holds the values from before any file was read; they are the
    // fallback for the numbers and the market below.
    const platform::BuildSettings builtIn;
    CheckAddress("servers.configuration", settings.servers.configuration);
    CheckAddress("servers.catalogue", settings.servers.catalogue);
    CheckAddress("servers.web", settings.servers.web);
    CheckAddress("servers.prize", settings.servers.prize);
    CheckAddress("addresses.wheelItems", settings.addresses.wheelItems);
    CheckAddress("addresses.probePage", settings.addresses.probePage);
    CheckAddress("backend.address", settings.backend.address);

    platform::NetworkSettings& network = settings.network;
    CheckPositive("network.connectTimeoutSeconds", network.connectTimeoutSeconds,
                  builtIn.network.connectTimeoutSeconds);
    CheckPositive("network.totalTimeoutSeconds", network.totalTimeoutSeconds,
                  builtIn.network.totalTimeoutSeconds);
    CheckPositive("network.configurationBodyLimit", network.configurationBodyLimit,
                  builtIn.network.configurationBodyLimit);
    CheckPositive("network.catalogueBodyLimit", network.catalogueBodyLimit,
                  builtIn.network.catalogueBodyLimit);
    CheckPositive("network.imageBodyLimit", network.imageBodyLimit, builtIn.network.imageBodyLimit);
    CheckPositive("network.cacheSizeLimit", network.cacheSizeLimit, builtIn.network.cacheSizeLimit);

    if (!IsMarket(settings.market)) {
        engine::Log::Error(kLogSource, "market: \"" + settings.market +
                                           "\" is not GooglePlay, CafeBazaar, Myket or AppleStore; using " +
                                           builtIn.market);
        settings.market = builtIn.market;
    }
}

}  // namespace

platform::BuildSettings LoadBuildSettings(const std::filesystem::path& shippedFile,
                                          const std::filesystem::path& overrideFile) {
    platform::BuildSettings settings;
    ReadLayer(shippedFile, settings, "using the built-in settings (no servers: the game plays offline)");
    // An empty path means no override was asked for, so it is skipped silently, whereas a named
    // file that cannot be read is logged.
    if (!overrideFile.empty()) {
        ReadLayer(overrideFile, settings, "keeping the shipped settings");
    }
    // Checking comes after both layers, so a bad override falls back to the built-in value, not
    // the shipped one: with a shipped time-out of 20 and an override of 0, the 20 is already gone
    // and the built-in time-out is used.
    Check(settings);
    return settings;
}

}  // namespace services
