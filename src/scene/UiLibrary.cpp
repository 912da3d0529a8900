#include "scene/UiLibrary.h"

#include "scene/UiDescriptionReader.h"

namespace scene {

namespace {

// "" for no folder: the built-in copies then stand in.
std::string FileIn(const std::string& folder, const char* name) {
    return folder.empty() ? std::string() : folder + "/" + name;
}

}  // namespace

UiLibrary::UiLibrary(const std::string& folder)
    : UiLibrary(ReadUiDescriptions(FileIn(folder, "game.json")),
                UiTexts::Read(FileIn(folder, "texts.json"))) {}

UiLibrary::UiLibrary(UiDescriptions descriptions, UiTexts texts)
    : descriptions_(std::move(descriptions)), texts_(std::move(texts)) {}

}  // namespace scene
