#pragma once
// The persistent preferences: integers, floats and strings by name.
//
// Every set is durable when it returns. A get names the value returned when the key is absent
// (or holds a value of another type); a typed key (`SaveKey`) carries that value itself.

#include <string>
#include <string_view>

#include "platform/SaveKey.h"

namespace platform {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    int Load(const SaveKey<int>& key) const { return GetInt(key.name, key.defaultValue); }
    float Load(const SaveKey<float>& key) const { return GetFloat(key.name, key.defaultValue); }
    std::string Load(const SaveKey<std::string_view>& key) const {
        return GetString(key.name, key.defaultValue);
    }

    void Save(const SaveKey<int>& key, int value) { SetInt(key.name, value); }
    void Save(const SaveKey<float>& key, float value) { SetFloat(key.name, value); }
    void Save(const SaveKey<std::string_view>& key, std::string_view value) { SetString(key.name, value); }

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
};

}  // namespace platform
