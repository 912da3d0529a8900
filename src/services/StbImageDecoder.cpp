/*
 * Turns encoded picture bytes into RGBA pixels, with checks ordered from cheap to costly: byte
 * count, header, dimensions, then the full decode. Each refusal fills the error text and returns
 * null; on success the error is left as it was.
 */
#include "services/StbImageDecoder.h"

#include <climits>
#include <cstring>

#include <stb_image.h>

namespace services {

std::shared_ptr<const engine::ImagePixels> StbImageDecoder::Decode(std::string_view bytes,
                                                                   std::string& error) const {
    if (bytes.empty()) {
        error = "no picture bytes";
        return nullptr;
    }
    // stb_image takes the length as an int, so INT_MAX bounds it whatever the configured cap.
    if (bytes.size() > limits_.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "picture of " + std::to_string(bytes.size()) + " bytes is over the cap of " +
                std::to_string(limits_.maxBytes);
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > limits_.maxWidth || height > limits_.maxHeight) {
        error = "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " is over the cap of " + std::to_string(limits_.maxWidth) + "x" +
                std::to_string(limits_.maxHeight);
        return nullptr;
    }
    // The 4 asks for RGBA whatever the file holds; channels still receives the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (decoded == nullptr) {
        error = std::string("damaged picture: ") + stbi_failure_reason();
        return nullptr;
    }
    auto pixels = std::make_shared<engine::ImagePixels>();
    pixels->width = width;
    pixels->height = height;
    // Multiplied as size_t: 30000 x 20000 x 4 is 2400000000, more than a 32-bit int holds.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    pixels->rgba.resize(size);
    std::memcpy(pixels->rgba.data(), decoded, size);
    stbi_image_free(decoded);
    return pixels;
}

}  // namespace services
