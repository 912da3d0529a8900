/*
 * Sends each typed save through Set and each typed load through Get, both over one map whose
 * variant remembers the type stored. A save replaces what the key held, type included: after
 * SaveInt on a key, LoadString gives its default while HasKey still answers true. Copying the
 * store copies afterWrite along with the values, so a copy that must stay silent needs it cleared.
 */
#pragma once
// Test double: a save-data store kept in memory. Values keep their type; a load of a key that
// holds another type returns the default, as the real store does. `afterWrite`, when set, runs
// after each save.

#include "platform/SaveDataStore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace doubles {

class InMemorySaveDataStore final : public platform::SaveDataStore {
public:
    bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }

    bool LoadBool(std::string_view key, bool defaultValue) const override { return Get(key, defaultValue); }
    std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue) const override {
        return Get(key, defaultValue);
    }
    float LoadFloat(std::string_view key, float defaultValue) const override {
        return Get(key, defaultValue);
    }
    std::string LoadString(std::string_view key, std::string_view defaultValue) const override {
        // Get takes its type from the default, and the variant holds std::string, not string_view,
        // so the default is converted first.
        return Get(key, std::string(defaultValue));
    }
    platform::LanguageType LoadLanguage(std::string_view key,
                                        platform::LanguageType defaultValue) const override {
        return Get(key, defaultValue);
    }
    std::string LoadRecordJson(std::string_view key, std::string_view defaultJson) const override {
        return Get(key, Record{std::string(defaultJson)}).json;
    }

    void SaveBool(std::string_view key, bool value) override { Set(key, value); }
    void SaveInt(std::string_view key, std::int32_t value) override { Set(key, value); }
    void SaveFloat(std::string_view key, float value) override { Set(key, value); }
    void SaveString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
    void SaveLanguage(std::string_view key, platform::LanguageType value) override { Set(key, value); }
    void SaveRecordJson(std::string_view key, std::string_view json) override {
        Set(key, Record{std::string(json)});
    }

    std::function<void()> afterWrite;

private:
    // Gives record JSON a type of its own, so LoadString does not find a record and LoadRecordJson
    // does not find a plain string.
    struct Record {
        std::string json;
    };
    using Value = std::variant<bool, std::int32_t, float, std::string, platform::LanguageType, Record>;

    template <typename T>
    T Get(std::string_view key, T defaultValue) const {
        const auto it = values_.find(std::string(key));
        // The match is exact, with no conversion: if the key holds true, LoadInt with default 7
        // returns 7, not 1.
        if (it == values_.end() || !std::holds_alternative<T>(it->second)) {
            return defaultValue;
        }
        return std::get<T>(it->second);
    }
    void Set(std::string_view key, Value value) {
        values_[std::string(key)] = std::move(value);
        // Runs once the value is in the map, so a callback that copies the store gets the new
        // value.
        if (afterWrite) {
            afterWrite();
        }
    }

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace doubles
