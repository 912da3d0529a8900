/*
 * Turns two downloaded JSON bodies into the configuration and house-ad list the caller owns,
 * keeping a copy of each in the save-data store. Both routines parse into a local and replace the
 * caller's value whole, so a failed parse never leaves a mix of old and new. The configuration
 * passes through Sanitize whether it was downloaded or loaded, and the saved one is read only
 * after the download fails. The catalogue works the other way round: its saved copy goes out first
 * and a good download then replaces it.
 */
#include "game/core/RemoteData.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "game/core/SaveKeys.h"
#include "platform/HttpClient.h"
#include "platform/SaveDataRecord.h"
#include "platform/SaveDataStore.h"

namespace game {

namespace {

constexpr const char* kLogSource = "RemoteData";
constexpr const char* kReadFailed = "Cant read json config file";
constexpr platform::RecordOptions kConfigOptions{.caseInsensitive = true};
// A downloaded answer with a member of the wrong type is no answer: the last good copy stays.
constexpr platform::RecordOptions kDownloadedConfigOptions{.caseInsensitive = true, .rejectWrongTypes = true};
constexpr platform::RecordOptions kDownloadedCatalogueOptions{.rejectWrongTypes = true};

// What a downloaded record starts from: a member the server leaves out stays empty, not built-in.
configsetting EmptyConfig() {
    configsetting config;
    config.ratetext.clear();
    config.ratelinkcafe.clear();
    config.ratelinkplay.clear();
    config.ratelinkmyket.clear();
    config.followtext.clear();
    config.followlink.clear();
    config.followreward = 0;
    config.spinnercycle = 0;
    return config;
}

// With the limit of 1,000,000, an amount of 2,500,000 becomes 1,000,000 and -5 becomes 0, each
// with a warning naming the value; an amount in range passes silently.
int ClampedCoins(int amount, std::string_view what) {
    const int clamped = std::clamp(amount, 0, kMaxRemoteCoins);
    if (clamped != amount) {
        engine::Log::Warning(kLogSource, std::string(what) + " of " + std::to_string(amount) +
                                             " coins is out of range: " + std::to_string(clamped) +
                                             " is used");
    }
    return clamped;
}

// Whatever the record came from, what the game reads of it is in range afterwards.
void Sanitize(configsetting& config) {
    config.followreward = ClampedCoins(config.followreward, "the follow reward");
    if (config.spinnercycle < 0) {
        engine::Log::Warning(kLogSource, "a spinner cycle of " + std::to_string(config.spinnercycle) +
                                             " levels earns no spin: 0 is used");
        config.spinnercycle = 0;
    }
    for (auto code = config.giftcode.begin(); code != config.giftcode.end();) {
        if (!IsUsableGiftCode(code->first)) {
            engine::Log::Error(kLogSource, "a gift code spelled \"" + code->first +
                                               "\" would be one of the game's own keys: it is refused");
            // The erased entry's iterator is invalid, so the loop continues from the one erase
            // returns and must not advance it again; the log above reads the code while it still
            // exists.
            code = config.giftcode.erase(code);
            continue;
        }
        code->second = ClampedCoins(code->second, "a gift code");
        ++code;
    }
}

// A new code starts as not yet redeemed; a code the player has redeemed keeps its true value.
void RegisterGiftCodes(const configsetting& config, platform::SaveDataStore& store) {
    // Presence of the key decides, not its value, so receiving the same configuration on every run
    // resets nothing. A code dropped from a later configuration keeps its flag.
    for (const auto& [code, coins] : config.giftcode) {
        if (!store.HasKey(code)) {
            store.SaveBool(code, false);
        }
    }
}

// Starts from a default-constructed record rather than EmptyConfig, so with nothing saved the
// built-in values remain.
void UseSavedConfig(const platform::SaveDataStore& store, configsetting& out) {
    configsetting config;
    platform::LoadRecord(store, SaveKeys::kConfSetting, config, kConfigOptions);
    Sanitize(config);
    out = std::move(config);
}

void PrefetchImages(platform::HttpClient& client, const std::vector<InternalAds>& catalogue) {
    for (const InternalAds& entry : catalogue) {
        if (!entry.ImageAddress.empty()) {
            // The request runs to its end on its own; its answer is only wanted in the cache.
            client.Get(entry.ImageAddress, platform::HttpRequestKind::Image,
                       platform::HttpCacheMode::CacheOnly);
        }
    }
}

}  // namespace

bool ParseConfig(std::string_view body, configsetting& out) {
    configsetting config = EmptyConfig();
    if (!platform::ReadRecord(body, config, kDownloadedConfigOptions)) {
        return false;
    }
    Sanitize(config);
    out = std::move(config);
    return true;
}

// The match is exact and covers the preferences names as well: "WheelPrize" and "device_id" are
// both refused.
bool IsUsableGiftCode(std::string_view code) {
    return !code.empty() && std::none_of(SaveKeys::kAll.begin(), SaveKeys::kAll.end(),
                                         [code](const StoredKeyName& key) { return key.name == code; });
}

// The address is taken by value because the coroutine keeps its own copy across the wait, while
// the store and out are references and must stay alive until it ends.
engine::Routine ReadConfig(platform::HttpClient* client, std::string address, platform::SaveDataStore& store,
                           configsetting& out) {
    if (client != nullptr) {
        const std::shared_ptr<platform::HttpRequest> request =
            client->Get(address, platform::HttpRequestKind::Configuration);
        co_await *request;
        configsetting downloaded;
        // The body is parsed only after a successful request, so a JSON error page cannot pass for
        // a configuration.
        if (request->Succeeded() && ParseConfig(request->Body(), downloaded)) {
            out = downloaded;
            // ParseConfig has already clamped the numbers and removed refused codes, so the saved
            // copy and the flags registered next come from the cleaned record.
            platform::SaveRecord(store, SaveKeys::kConfSetting, downloaded);
            RegisterGiftCodes(downloaded, store);
            co_return;
        }
    }
    engine::Log::Error(kLogSource, kReadFailed);
    UseSavedConfig(store, out);
}

engine::Routine ReadAndCreateData(platform::HttpClient* client, std::string address,
                                  platform::SaveDataStore& store, std::vector<InternalAds>& out) {
    // Filling the list before the wait gives the game house ads while the download runs. With no
    // saved copy, out stays as the caller passed it.
    if (store.HasKey(SaveKeys::kIAds.name)) {
        std::vector<InternalAds> saved;
        // An unreadable saved copy leaves no house ads rather than a half-read list.
        out = platform::ReadRecordArray(store.Load(SaveKeys::kIAds), saved) ? std::move(saved)
                                                                            : std::vector<InternalAds>{};
    }
    if (client != nullptr) {
        const std::shared_ptr<platform::HttpRequest> request =
            client->Get(address, platform::HttpRequestKind::Catalogue);
        co_await *request;
        std::vector<InternalAds> downloaded;
        if (request->Succeeded() &&
            platform::ReadRecordArray(request->Body(), downloaded, kDownloadedCatalogueOptions)) {
            out = downloaded;
            // The body is stored as received, not rebuilt from the parsed entries, and only once
            // it has parsed, so a bad answer cannot displace the last good copy.
            store.Save(SaveKeys::kIAds, request->Body());
            PrefetchImages(*client, downloaded);
            co_return;
        }
    }
    // Nothing is reloaded here: out still holds what the start of the routine put there.
    engine::Log::Error(kLogSource, kReadFailed);
}

}  // namespace game
