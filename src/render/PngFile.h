#pragma once
// Writes pictures as PNG files (screenshots, art previews).

#include <string>

#include "render/Image.h"

namespace render {

// False, with a log line, when the picture is empty or the file cannot be written.
bool SavePng(const std::string& path, const Image& image);

}  // namespace render
