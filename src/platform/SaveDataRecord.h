#pragma once
// Whole records in the save-data store, kept as JSON text under one key.
//
//     configsetting setting = DefaultConfig();
//     platform::LoadRecord(store, "ConfSetting", setting, {.caseInsensitive = true});
//     platform::SaveRecord(store, "ConfSetting", setting);

#include <string>
#include <string_view>

#include "platform/JsonRecord.h"
#include "platform/SaveDataStore.h"

namespace platform {

// True when the key held a readable record, which then fills `out` (members missing from the
// saved text keep their value in `out`). False, with `out` untouched, when the key is absent, holds
// another type, or its text cannot be read (the last two are logged).
template <Record T>
bool LoadRecord(const SaveDataStore& store, std::string_view key, T& out, RecordOptions options = {}) {
    const std::string json = store.LoadRecordJson(key, "");
    return !json.empty() && ReadRecord(json, out, options);
}

template <Record T>
void SaveRecord(SaveDataStore& store, std::string_view key, const T& record) {
    store.SaveRecordJson(key, WriteRecord(record));
}

}  // namespace platform
