/*
 * Stores preferences by passing each call to a key-value table in the shared database, tagging
 * values with their kind. The getters ask for the kind they expect and return the caller's default
 * when the table finds nothing.
 */
#include "services/SqlitePreferencesStore.h"

#include "services/SqliteDatabase.h"

namespace services {

SqlitePreferencesStore::SqlitePreferencesStore(SqliteDatabase& database)
    : table_(database, SqliteDatabase::kPreferencesTable, "Preferences") {}

bool SqlitePreferencesStore::HasKey(std::string_view key) const {
    return table_.Has(key);
}

int SqlitePreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const auto value = table_.Find(key, ValueKind::Int);
    // The table's integer field serves as the carrier, narrowed back to the int that SetInt was
    // given.
    return value ? static_cast<int>(value->integer) : defaultValue;
}

float SqlitePreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto value = table_.Find(key, ValueKind::Float);
    return value ? static_cast<float>(value->real) : defaultValue;
}

std::string SqlitePreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // Not const, unlike in the other getters, so the text can be moved out instead of copied.
    auto value = table_.Find(key, ValueKind::String);
    return value ? std::move(value->text) : std::string(defaultValue);
}

void SqlitePreferencesStore::SetInt(std::string_view key, int value) {
    table_.PutInteger(key, ValueKind::Int, value);
}

void SqlitePreferencesStore::SetFloat(std::string_view key, float value) {
    // No kind is passed here, while the integer and text puts are told which one to record.
    table_.PutReal(key, value);
}

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    table_.PutText(key, ValueKind::String, value);
}

}  // namespace services
