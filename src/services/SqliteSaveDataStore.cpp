/*
 * Gives each type the game saves its own load and save over one key-value table. A save stores a
 * ValueKind beside the value, and the matching load asks for that same kind, so an entry that is
 * absent, of another kind or out of range comes back as nullopt and becomes the caller's default.
 * The methods share no state but the table.
 */
#include "services/SqliteSaveDataStore.h"

#include <string>

#include "engine/Log.h"
#include "services/SqliteDatabase.h"

namespace services {

namespace {

constexpr const char* kLogSource = "SaveData";

}  // namespace

SqliteSaveDataStore::SqliteSaveDataStore(SqliteDatabase& database)
    : table_(database, SqliteDatabase::kSaveDataTable, kLogSource) {}

bool SqliteSaveDataStore::HasKey(std::string_view key) const {
    // True for a value of any kind, so a key can exist here and still load as the default when
    // asked for as another type.
    return table_.Has(key);
}

bool SqliteSaveDataStore::LoadBool(std::string_view key, bool defaultValue) const {
    const auto value = table_.Find(key, ValueKind::Bool);
    return value ? value->integer != 0 : defaultValue;
}

std::int32_t SqliteSaveDataStore::LoadInt(std::string_view key, std::int32_t defaultValue) const {
    const auto value = table_.Find(key, ValueKind::Int);
    // The narrowing loses nothing, since Find refuses integers outside 32 bits: a stored
    // 2147483648 gives the default, not a negative number.
    return value ? static_cast<std::int32_t>(value->integer) : defaultValue;
}

float SqliteSaveDataStore::LoadFloat(std::string_view key, float defaultValue) const {
    const auto value = table_.Find(key, ValueKind::Float);
    return value ? static_cast<float>(value->real) : defaultValue;
}

std::string SqliteSaveDataStore::LoadString(std::string_view key, std::string_view defaultValue) const {
    auto value = table_.Find(key, ValueKind::String);
    return value ? std::move(value->text) : std::string(defaultValue);
}

platform::LanguageType SqliteSaveDataStore::LoadLanguage(std::string_view key,
                                                         platform::LanguageType defaultValue) const {
    const auto value = table_.Find(key, ValueKind::Language);
    if (!value) {
        return defaultValue;
    }
    const auto language = static_cast<platform::LanguageType>(value->integer);
    // Find checks the kind and the 32-bit range, not which languages exist. A language added to
    // LanguageType must be added here too, or its saved value loads as the default.
    if (language != platform::LanguageType::English && language != platform::LanguageType::Persian) {
        engine::Log::Warning(kLogSource, "key \"" + std::string(key) + "\" holds no known language (" +
                                             std::to_string(value->integer) + "); using the default");
        return defaultValue;
    }
    return language;
}

std::string SqliteSaveDataStore::LoadRecordJson(std::string_view key, std::string_view defaultJson) const {
    auto value = table_.Find(key, ValueKind::Record);
    return value ? std::move(value->text) : std::string(defaultJson);
}

void SqliteSaveDataStore::SaveBool(std::string_view key, bool value) {
    table_.PutInteger(key, ValueKind::Bool, value ? 1 : 0);
}

void SqliteSaveDataStore::SaveInt(std::string_view key, std::int32_t value) {
    table_.PutInteger(key, ValueKind::Int, value);
}

void SqliteSaveDataStore::SaveFloat(std::string_view key, float value) {
    table_.PutReal(key, value);
}

void SqliteSaveDataStore::SaveString(std::string_view key, std::string_view value) {
    table_.PutText(key, ValueKind::String, value);
}

void SqliteSaveDataStore::SaveLanguage(std::string_view key, platform::LanguageType value) {
    table_.PutInteger(key, ValueKind::Language, static_cast<std::int64_t>(value));
}

void SqliteSaveDataStore::SaveRecordJson(std::string_view key, std::string_view json) {
    // The JSON is stored as given, unparsed; its own kind keeps LoadString from returning it.
    table_.PutText(key, ValueKind::Record, json);
}

}  // namespace services
