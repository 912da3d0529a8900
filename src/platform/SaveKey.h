#pragma once
// A stored value's name and type, with the value a load returns when the key is absent or holds
// a value of another type. Both stores load and save through it:
//
//     constexpr platform::SaveKey<std::int32_t> kSpinnerCount{"SpinnerCount", 0};
//     const std::int32_t spins = saveData.Load(kSpinnerCount);
//     saveData.Save(kSpinnerCount, spins + 1);
//
// Text keys name their default as a std::string_view (so that a key can be a constant) and load
// as a std::string.

#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

template <typename T>
struct SaveKey {
    std::string_view name;
    T defaultValue;

    // The same key with a default known only at run time (a scene setting, say).
    constexpr SaveKey WithDefault(T value) const { return SaveKey{name, value}; }
};

// What a load of a SaveKey<T> returns.
template <typename T>
using LoadedValue = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;

}  // namespace platform
