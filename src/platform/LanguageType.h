#pragma once
// The interface languages. The numeric values are stored on the device: never renumber them.

namespace platform {

enum class LanguageType { English = 1, Persian = 2 };

}  // namespace platform
