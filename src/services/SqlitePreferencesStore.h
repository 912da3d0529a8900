#pragma once
// The preferences store on the game's SQLite database (its own table, beside the save data).

#include "platform/PreferencesStore.h"
#include "services/SqliteValueTable.h"

namespace services {

class SqliteDatabase;

class SqlitePreferencesStore final : public platform::PreferencesStore {
public:
    // `database` must outlive the store.
    explicit SqlitePreferencesStore(SqliteDatabase& database);

    bool HasKey(std::string_view key) const override;

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

private:
    SqliteValueTable table_;
};

}  // namespace services
