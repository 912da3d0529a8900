#pragma once
// Test double: a preferences store kept in memory. Values keep their type; a get of a key that
// holds another type returns the default, as the real store does. `writes` counts the sets, so a
// test can see that a change reached the store; `afterWrite`, when set, runs after each set.

#include "platform/PreferencesStore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace doubles {

class InMemoryPreferencesStore final : public platform::PreferencesStore {
public:
    bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }

    int GetInt(std::string_view key, int defaultValue) const override { return Get(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override { return Get(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return Get(key, std::string(defaultValue));
    }

    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }

    int writes = 0;
    std::function<void()> afterWrite;

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    T Get(std::string_view key, T defaultValue) const {
        const auto it = values_.find(std::string(key));
        if (it == values_.end() || !std::holds_alternative<T>(it->second)) {
            return defaultValue;
        }
        return std::get<T>(it->second);
    }
    void Set(std::string_view key, Value value) {
        values_[std::string(key)] = std::move(value);
        ++writes;
        if (afterWrite) {
            afterWrite();
        }
    }

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace doubles
