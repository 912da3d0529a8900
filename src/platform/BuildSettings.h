#pragma once
// What a build of the game is configured with: the studio's servers and the paths on them, the ad
// networks' keys and placement ids, the store the build targets, the iOS flag, the game backend's
// address and title id, and how the HTTP client behaves. Every such value lives in one file,
// assets/config/settings.json (read by services::LoadBuildSettings, over these built-in values),
// never in code, and `zelbar --settings FILE` lays a file of its own over it.
//
// A server left empty means "not set": no request goes to it and its caller takes the failure
// path at once, so the game plays offline until a build names its servers. Servers are base
// addresses ("https://cdn.example.test"); the paths are joined to them by Address().

#include <string>

#include "platform/JsonRecord.h"

namespace platform {

// Base addresses of the studio's servers; empty: not set.
struct ServerSettings {
    std::string configuration;  // the download server: remote configuration, privacy page
    std::string catalogue;      // the house-ad catalogue
    std::string web;            // the studio's web server: donation page, country check
    std::string prize;          // the prize wheel's claims

    void VisitFields(RecordVisitor& v) {
        v.Field("configuration", configuration);
        v.Field("catalogue", catalogue);
        v.Field("web", web);
        v.Field("prize", prize);
    }
};

// Paths on those servers.
struct PathSettings {
    std::string configuration = "download/config_parking.json";
    std::string catalogue = "mirel/wall/InternalAds.json";
    std::string privacyPolicy = "download/parking_privacy_policy.html";
    std::string donation = "parkingdonate";
    std::string countryCheck = "ipcheck.php?p=country";
    std::string prize = "spinner/Spin.php";

    void VisitFields(RecordVisitor& v) {
        v.Field("configuration", configuration);
        v.Field("catalogue", catalogue);
        v.Field("privacyPolicy", privacyPolicy);
        v.Field("donation", donation);
        v.Field("countryCheck", countryCheck);
        v.Field("prize", prize);
    }
};

// Full addresses that belong to no studio server path; empty: not set.
struct AddressSettings {
    std::string wheelItems;  // the prize wheel's items JSON
    std::string probePage;   // a public page whose answer shows the internet can be reached

    void VisitFields(RecordVisitor& v) {
        v.Field("wheelItems", wheelItems);
        v.Field("probePage", probePage);
    }
};

// The two ad networks' identifiers of this build.
struct AdSettings {
    std::string mediationKey;           // the mediation network's application key
    std::string placementKey;           // the placement network's application id
    std::string bannerPlacement;        // the placement network's banner, interstitial and
    std::string interstitialPlacement;  // rewarded placement ids
    std::string rewardedPlacement;

    void VisitFields(RecordVisitor& v) {
        v.Field("mediationKey", mediationKey);
        v.Field("placementKey", placementKey);
        v.Field("bannerPlacement", bannerPlacement);
        v.Field("interstitialPlacement", interstitialPlacement);
        v.Field("rewardedPlacement", rewardedPlacement);
    }
};

struct BackendSettings {
    std::string address;  // the game backend's base address; empty: the login fails quietly
    std::string titleId;

    void VisitFields(RecordVisitor& v) {
        v.Field("address", address);
        v.Field("titleId", titleId);
    }
};

// The HTTP client's limits and its response cache.
struct NetworkSettings {
    float connectTimeoutSeconds = 10.0f;
    float totalTimeoutSeconds = 30.0f;        // a whole request, redirects and a trickling body included
    int configurationBodyLimit = 256 * 1024;  // bytes, per request kind
    int catalogueBodyLimit = 1024 * 1024;
    int imageBodyLimit = 4 * 1024 * 1024;
    // A PEM file of certificates trusted besides the system's (a test's own authority, say).
    // Verification of the peer and of its name stays on whatever it holds.
    std::string extraCaFile;
    std::string cacheDir;                   // empty: the player's cache directory ($XDG_CACHE_HOME/zelbar)
    int cacheSizeLimit = 32 * 1024 * 1024;  // bytes of cached bodies; the least recently used go first

    void VisitFields(RecordVisitor& v) {
        v.Field("connectTimeoutSeconds", connectTimeoutSeconds);
        v.Field("totalTimeoutSeconds", totalTimeoutSeconds);
        v.Field("configurationBodyLimit", configurationBodyLimit);
        v.Field("catalogueBodyLimit", catalogueBodyLimit);
        v.Field("imageBodyLimit", imageBodyLimit);
        v.Field("extraCaFile", extraCaFile);
        v.Field("cacheDir", cacheDir);
        v.Field("cacheSizeLimit", cacheSizeLimit);
    }
};

struct BuildSettings {
    ServerSettings servers;
    PathSettings paths;
    AddressSettings addresses;
    AdSettings ads;
    BackendSettings backend;
    NetworkSettings network;
    std::string market = "CafeBazaar";  // GooglePlay, CafeBazaar, Myket or AppleStore
    bool iosBuild = false;
    std::string applicationId = "ir.mirelgames.zelbar";  // the package name the stores know the game by

    void VisitFields(RecordVisitor& v) {
        v.Field("servers", servers);
        v.Field("paths", paths);
        v.Field("addresses", addresses);
        v.Field("ads", ads);
        v.Field("backend", backend);
        v.Field("network", network);
        v.Field("market", market);
        v.Field("iosBuild", iosBuild);
        v.Field("applicationId", applicationId);
    }
};

// `path` on `server`, with one '/' between them; empty when the server is not set, which is
// what makes the HTTP client fail the request at once.
inline std::string Address(const std::string& server, const std::string& path) {
    if (server.empty()) {
        return {};
    }
    const bool serverSlash = server.back() == '/';
    const bool pathSlash = !path.empty() && path.front() == '/';
    if (serverSlash && pathSlash) {
        return server + path.substr(1);
    }
    return serverSlash || pathSlash ? server + path : server + "/" + path;
}

}  // namespace platform
