/*
 * Writes an Image through stb_image_write, after checking that its buffer holds exactly width x
 * height x 4 bytes, since the library reads that many without being told the buffer's size.
 */
#include "render/PngFile.h"

#include <stb_image_write.h>

#include "engine/Log.h"

namespace render {

bool SavePng(const std::string& path, const Image& image) {
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        engine::Log::Error("PngFile", "no picture to write to " + path);
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        engine::Log::Error("PngFile", "cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace render
