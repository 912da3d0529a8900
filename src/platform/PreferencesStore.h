#pragma once
// The persistent preferences: integers, floats and strings by name.
//
// Every set is durable when it returns. A get names the value returned when the key is absent
// (or holds a value of another type).

#include <string>
#include <string_view>

namespace platform {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
};

}  // namespace platform
