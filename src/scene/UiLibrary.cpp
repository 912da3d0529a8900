#include "scene/UiLibrary.h"

#include "scene/UiDescriptionReader.h"

namespace scene {

UiLibrary::UiLibrary(const std::string& folder)
    : UiLibrary(ReadUiDescriptions(folder + "/game.json"), UiTexts::Read(folder + "/texts.json")) {}

UiLibrary::UiLibrary(UiDescriptions descriptions, UiTexts texts)
    : descriptions_(std::move(descriptions)), texts_(std::move(texts)) {}

}  // namespace scene
