#pragma once
// Turns the bytes of a picture file (PNG, JPEG, ...) into pixels an engine::Image can show. The
// bytes come from outside (a house ad's image from the network), so a decoder refuses anything
// over its byte cap or its dimension caps before it allocates the pixels. The program adds one
// to the runtime's services:
//
//     std::string error;
//     auto pixels = decoder.Decode(request->Body(), error);
//     if (pixels == nullptr) { ... log error, show nothing ... }

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/ImagePixels.h"

namespace platform {

struct ImageDecodeLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    int maxWidth = 2048;
    int maxHeight = 2048;
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    // The picture as RGBA; nullptr, with `error` set, when the bytes are over a cap, are not a
    // picture the decoder knows, or are damaged.
    virtual std::shared_ptr<const engine::ImagePixels> Decode(std::string_view bytes,
                                                              std::string& error) const = 0;
};

}  // namespace platform
