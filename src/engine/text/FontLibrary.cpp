#include "engine/text/FontLibrary.h"

#include <string>
#include <utility>

#include "engine/AssetPath.h"

namespace engine {

FontLibrary::FontLibrary(std::string folder) : folder_(std::move(folder)) {}

const Font* FontLibrary::Get(const std::string& fileName) {
    auto [it, inserted] = fonts_.try_emplace(fileName);
    if (inserted) {
        const std::string path = folder_ + "/" + fileName;
        // No folder: it was refused where it was named, and each font need not say so again.
        if (!folder_.empty() && StaysInsideOrLog(path, folder_, "FontLibrary")) {
            it->second = Font::Load(path);
        }
    }
    return it->second.get();
}

}  // namespace engine
