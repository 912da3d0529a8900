#include "engine/text/FontLibrary.h"

#include <utility>

namespace engine {

FontLibrary::FontLibrary(std::string folder) : folder_(std::move(folder)) {}

const Font* FontLibrary::Get(const std::string& fileName) {
    auto [it, inserted] = fonts_.try_emplace(fileName);
    if (inserted) {
        it->second = Font::Load(folder_ + "/" + fileName);
    }
    return it->second.get();
}

}  // namespace engine
