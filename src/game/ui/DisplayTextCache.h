#pragma once
// Remembers displayed texts by (stored text, language, layout settings with the rectangle size),
// so a label redrawn every frame neither lays its text out nor shapes it again until one of the
// three changes. Least recently used entries go first once `capacity` is reached.
//
// A lookup neither allocates nor copies the stored text; only a miss does. Settings name fonts by
// pointer, so the fonts must outlive the cache (the run's FontLibrary does).

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextGenerationSettings.h"
#include "platform/LanguageType.h"

namespace platform {
class TextShaper;
}

namespace game {

class DisplayTextCache {
public:
    static constexpr size_t kDefaultCapacity = 256;

    explicit DisplayTextCache(const platform::TextShaper& shaper, size_t capacity = kDefaultCapacity);
    DisplayTextCache(const DisplayTextCache&) = delete;
    DisplayTextCache& operator=(const DisplayTextCache&) = delete;

    // The displayed text (see DisplayTextFor). The reference stays valid until the next Get.
    const std::string& Get(std::string_view stored, platform::LanguageType language,
                           const engine::TextGenerationSettings& settings);

    size_t Size() const { return entries_.size(); }
    size_t Capacity() const { return capacity_; }

private:
    struct Entry {
        size_t hash;
        std::string stored;
        platform::LanguageType language;
        engine::TextGenerationSettings settings;
        std::string displayed;
    };
    using Entries = std::list<Entry>;

    const platform::TextShaper& shaper_;
    size_t capacity_;
    Entries entries_;  // most recently used first
    std::unordered_multimap<size_t, Entries::iterator> byHash_;
};

}  // namespace game
