/*
 * Looks texts up through a hash index over a list kept in order of use. A hit moves its entry to
 * the front; a miss drops the last entry if the cache is full, then computes and stores the text.
 * The list and the index must change together, since the index holds iterators into the list.
 */
#include "game/ui/DisplayTextCache.h"

#include "game/ui/DisplayTextFor.h"

#include <algorithm>
#include <functional>

namespace game {

namespace {

// Mixes the running seed into each step, so the same values in another order give another hash.
void Combine(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

size_t HashOf(std::string_view stored, platform::LanguageType language,
              const engine::TextGenerationSettings& s) {
    size_t seed = std::hash<std::string_view>{}(stored);
    const std::hash<float> floatHash;
    Combine(seed, static_cast<size_t>(language));
    Combine(seed, std::hash<const void*>{}(s.font));
    Combine(seed, static_cast<size_t>(s.fontSize));
    Combine(seed, floatHash(s.lineSpacing));
    Combine(seed, static_cast<size_t>(s.textAnchor));
    Combine(seed, static_cast<size_t>(s.horizontalOverflow));
    Combine(seed, static_cast<size_t>(s.verticalOverflow));
    Combine(seed, floatHash(s.generationExtents.x));
    Combine(seed, floatHash(s.generationExtents.y));
    Combine(seed, floatHash(s.pivot.x));
    Combine(seed, floatHash(s.pivot.y));
    Combine(seed, floatHash(s.scaleFactor));
    return seed;
}

}  // namespace

// At least 1: with 0, Get would try to evict from an empty list.
DisplayTextCache::DisplayTextCache(const platform::TextShaper& shaper, size_t capacity)
    : shaper_(shaper), capacity_(std::max<size_t>(capacity, 1)) {}

const std::string& DisplayTextCache::Get(std::string_view stored, platform::LanguageType language,
                                         const engine::TextGenerationSettings& settings) {
    const size_t hash = HashOf(stored, language, settings);
    auto [first, last] = byHash_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const Entries::iterator entry = it->second;
        // Different keys can share a hash, so the key itself decides.
        if (entry->language == language && entry->settings == settings && entry->stored == stored) {
            // Splicing relinks the node without copying it, and the iterator in the index stays
            // valid.
            entries_.splice(entries_.begin(), entries_, entry);
            return entry->displayed;
        }
    }

    if (entries_.size() >= capacity_) {
        const Entries::iterator oldest = std::prev(entries_.end());
        auto [from, to] = byHash_.equal_range(oldest->hash);
        // Erase only this entry's index item, and before the node goes: others may share its hash.
        byHash_.erase(std::find_if(from, to, [&](const auto& item) { return item.second == oldest; }));
        entries_.pop_back();
    }
    entries_.push_front(Entry{hash, std::string(stored), language, settings,
                              DisplayTextFor(stored, language, settings, shaper_)});
    byHash_.emplace(hash, entries_.begin());
    return entries_.front().displayed;
}

}  // namespace game
