#pragma once
// Reads the interface descriptions (docs/interface.md). A fault in one element or panel is
// logged with the file and the member and leaves that piece out; a file that cannot be read or
// is no description at all is logged and the copy built into the program stands in, so the
// game always has its popups.

#include <optional>
#include <string>
#include <string_view>

#include "scene/UiDescriptions.h"

namespace scene {

UiDescriptions ReadUiDescriptions(const std::string& path);

// `file` names the text in the lines it logs. Empty when the text is not a description at all.
std::optional<UiDescriptions> ParseUiDescriptions(std::string_view text, const std::string& file);

}  // namespace scene
