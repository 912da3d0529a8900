#pragma once
// The store this build is made for: the house ads' store links and the rating prompt go to it.
// The market comes from the build's settings ("market") or `zelbar --market`, by its name.

#include <optional>
#include <string_view>

#include "engine/SingleInstance.h"

namespace game {

class IabHelper : public engine::SingleInstance<IabHelper> {
public:
    static inline IabHelper*& Instance = singleInstance_;

    enum class MarketType { GooglePlay = 1, CafeBazaar = 2, Myket = 3, AppleStore = 4 };

    MarketType IabMarket = MarketType::CafeBazaar;

    // The market a name ("GooglePlay", "CafeBazaar", "Myket", "AppleStore") stands for; none
    // for any other text, which callers refuse rather than guess a store from.
    static std::optional<MarketType> MarketNamed(std::string_view name) {
        if (name == "GooglePlay") {
            return MarketType::GooglePlay;
        }
        if (name == "CafeBazaar") {
            return MarketType::CafeBazaar;
        }
        if (name == "Myket") {
            return MarketType::Myket;
        }
        if (name == "AppleStore") {
            return MarketType::AppleStore;
        }
        return std::nullopt;
    }
};

}  // namespace game
