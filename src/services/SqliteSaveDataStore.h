#pragma once
// The save-data store on the game's SQLite database: typed values and records (as JSON text) by
// key. Every load reads the database, so it always reflects the last save.

#include "platform/SaveDataStore.h"
#include "services/SqliteValueTable.h"

namespace services {

class SqliteDatabase;

class SqliteSaveDataStore final : public platform::SaveDataStore {
public:
    // `database` must outlive the store.
    explicit SqliteSaveDataStore(SqliteDatabase& database);

    bool HasKey(std::string_view key) const override;

    bool LoadBool(std::string_view key, bool defaultValue) const override;
    std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue) const override;
    float LoadFloat(std::string_view key, float defaultValue) const override;
    std::string LoadString(std::string_view key, std::string_view defaultValue) const override;
    platform::LanguageType LoadLanguage(std::string_view key,
                                        platform::LanguageType defaultValue) const override;
    std::string LoadRecordJson(std::string_view key, std::string_view defaultJson) const override;

    void SaveBool(std::string_view key, bool value) override;
    void SaveInt(std::string_view key, std::int32_t value) override;
    void SaveFloat(std::string_view key, float value) override;
    void SaveString(std::string_view key, std::string_view value) override;
    void SaveLanguage(std::string_view key, platform::LanguageType value) override;
    void SaveRecordJson(std::string_view key, std::string_view json) override;

private:
    SqliteValueTable table_;
};

}  // namespace services
