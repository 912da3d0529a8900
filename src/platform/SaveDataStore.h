#pragma once
// The save-data store: typed values and whole records by string key in a local file.
//
// A load names the key and the default returned when the key is absent (or holds a value of
// another type); a save replaces the value and is durable when it returns. The game's own keys are
// typed (`SaveKey`) and go through Load and Save; keys made at run time may use the typed calls
// below them. Records are kept as JSON text; platform/JsonRecord.h maps them to and from C++
// objects.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/LanguageType.h"
#include "platform/SaveKey.h"

namespace platform {

class SaveDataStore {
public:
    virtual ~SaveDataStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    bool Load(const SaveKey<bool>& key) const { return LoadBool(key.name, key.defaultValue); }
    std::int32_t Load(const SaveKey<std::int32_t>& key) const { return LoadInt(key.name, key.defaultValue); }
    float Load(const SaveKey<float>& key) const { return LoadFloat(key.name, key.defaultValue); }
    std::string Load(const SaveKey<std::string_view>& key) const {
        return LoadString(key.name, key.defaultValue);
    }
    LanguageType Load(const SaveKey<LanguageType>& key) const {
        return LoadLanguage(key.name, key.defaultValue);
    }

    void Save(const SaveKey<bool>& key, bool value) { SaveBool(key.name, value); }
    void Save(const SaveKey<std::int32_t>& key, std::int32_t value) { SaveInt(key.name, value); }
    void Save(const SaveKey<float>& key, float value) { SaveFloat(key.name, value); }
    void Save(const SaveKey<std::string_view>& key, std::string_view value) { SaveString(key.name, value); }
    void Save(const SaveKey<LanguageType>& key, LanguageType value) { SaveLanguage(key.name, value); }

    virtual bool LoadBool(std::string_view key, bool defaultValue) const = 0;
    virtual std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float LoadFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string LoadString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual LanguageType LoadLanguage(std::string_view key, LanguageType defaultValue) const = 0;
    // The record's JSON text, or `defaultJson` when the key holds no record.
    virtual std::string LoadRecordJson(std::string_view key, std::string_view defaultJson) const = 0;

    virtual void SaveBool(std::string_view key, bool value) = 0;
    virtual void SaveInt(std::string_view key, std::int32_t value) = 0;
    virtual void SaveFloat(std::string_view key, float value) = 0;
    virtual void SaveString(std::string_view key, std::string_view value) = 0;
    virtual void SaveLanguage(std::string_view key, LanguageType value) = 0;
    virtual void SaveRecordJson(std::string_view key, std::string_view json) = 0;
};

}  // namespace platform
