/*
 * Keeps all settings in one array of doubles indexed by key number. The constructor fills it from
 * the preferences store, handing over the initial values as defaults, and the getters then read
 * only the array. A setter converts to the key's own type, updates the array and then writes that
 * same value to the store. Initial values are the built-in ones, overlaid by those members of the
 * JSON asset that pass Fits.
 */
#include "kit/PrefsSettings.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "kit/JsonFieldReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr std::string_view kLogSource = "PrefsSettings";

// A name's place here is its key's number, so the order must follow the enum. The name is both the
// JSON member and the end of the store name; changing it would leave values already saved under
// the old one unread.
constexpr std::array<std::string_view, PrefsSettings::kKeyCount> kNames = {
    "Vibration",         "Volume",       "CurrentLevelID", "ActualLevelID",        "CarSkinID",
    "EnvironmentSkinID", "CoinsCountID", "KeysCountID",    "LastKeyPickedLevelID",
};

std::size_t Slot(PrefsSettings::Key key) {
    return static_cast<std::size_t>(key);
}

PrefsSettings::Key KeyAt(std::size_t slot) {
    return static_cast<PrefsSettings::Key>(slot);
}

// A value fit for `key`: a number in float's range, and for an integer key a whole one from 0 to
// kMaxInitialInt.
bool Fits(PrefsSettings::Key key, const nlohmann::json& value) {
    if (PrefsSettings::IsFloat(key)) {
        return engine::JsonFloat(value).has_value();
    }
    // A whole number written as 5.0 is refused, since it parses as a float. Comparing as double
    // checks a huge integer before anything narrows it to int.
    return value.is_number_integer() && value.get<double>() >= 0.0 &&
           value.get<double>() <= PrefsSettings::kMaxInitialInt;
}

// A float written to an integer key: truncated toward zero, kept in range, 0 for not-a-number.
int ToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // The clamp works in double because float cannot hold 2147483647 exactly, and casting an
    // out-of-range value to int is undefined. So 3e9 becomes 2147483647 and -1.7 becomes -1.
    return static_cast<int>(std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0));
}

}  // namespace

PrefsSettings::Values PrefsSettings::BuiltInInitialValues() {
    // The braces zero every slot, so the keys not set below start at 0.
    Values values{};
    values[Slot(Key::Vibration)] = 1;
    values[Slot(Key::Volume)] = 1;
    values[Slot(Key::CoinsCountID)] = 100;
    return values;
}

PrefsSettings::Values PrefsSettings::LoadInitialValues(const std::string& assetPath) {
    // Starting from the built-in values means that one missing or unfit member costs only its own
    // slot.
    Values values = BuiltInInitialValues();
    JsonFieldReader fields(assetPath);
    nlohmann::json root;
    if (!fields.ParseFile(root) || !root.is_object()) {
        engine::Log::Error(kLogSource, (fields.Ok() ? assetPath + ": must be an object" : fields.Error()) +
                                           "; using the built-in initial settings");
        return values;
    }
    for (std::size_t slot = 0; slot < values.size(); ++slot) {
        const Key key = KeyAt(slot);
        const auto member = root.find(std::string(Name(key)));
        if (member == root.end()) {
            engine::Log::Warning(kLogSource, assetPath + ": " + std::string(Name(key)) +
                                                 ": missing; using the built-in initial value");
        } else if (!Fits(key, *member)) {
            engine::Log::Error(
                kLogSource,
                assetPath + ": " + std::string(Name(key)) + ": must be " +
                    (IsFloat(key) ? "a number" : "an integer from 0 to " + std::to_string(kMaxInitialInt)) +
                    "; using the built-in initial value");
        } else {
            values[slot] = member->get<double>();
        }
    }
    return values;
}

std::string_view PrefsSettings::Name(Key key) {
    return kNames[Slot(key)];
}

bool PrefsSettings::IsFloat(Key key) {
    return key == Key::Volume;
}

std::string PrefsSettings::StoreName(Key key) {
    return std::string(kStorePrefix) + std::string(Name(key));
}

PrefsSettings::PrefsSettings(platform::PreferencesStore& store, const Values& initialValues) : store_(store) {
    for (std::size_t slot = 0; slot < values_.size(); ++slot) {
        const Key key = KeyAt(slot);
        const std::string name = StoreName(key);
        if (IsFloat(key)) {
            values_[slot] = store_.GetFloat(name, static_cast<float>(initialValues[slot]));
        } else {
            values_[slot] = store_.GetInt(name, static_cast<int>(initialValues[slot]));
        }
    }
}

int PrefsSettings::GetInt(Key key) const {
    return static_cast<int>(values_[Slot(key)]);
}

float PrefsSettings::GetFloat(Key key) const {
    return static_cast<float>(values_[Slot(key)]);
}

void PrefsSettings::SetInt(Key key, int value) {
    // Passing through float first makes memory match what the store receives: 16777217 becomes
    // 16777216 in both.
    values_[Slot(key)] = IsFloat(key) ? static_cast<double>(static_cast<float>(value)) : value;
    Store(key);
}

void PrefsSettings::SetFloat(Key key, float value) {
    values_[Slot(key)] = IsFloat(key) ? static_cast<double>(value) : ToInt(value);
    Store(key);
}

// Writes what the getters return, so the slot must be updated before this runs.
void PrefsSettings::Store(Key key) {
    const std::string name = StoreName(key);
    if (IsFloat(key)) {
        store_.SetFloat(name, GetFloat(key));
    } else {
        store_.SetInt(name, GetInt(key));
    }
}

}  // namespace kit
