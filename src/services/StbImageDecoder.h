#pragma once
// platform::ImageDecoder on stb_image (the formats it reads: PNG, JPEG, BMP, GIF, TGA, ...). The
// header is read for the dimensions first, so a small file claiming a huge picture is refused
// before any pixel memory is taken.

#include "platform/ImageDecoder.h"

namespace services {

class StbImageDecoder final : public platform::ImageDecoder {
public:
    explicit StbImageDecoder(platform::ImageDecodeLimits limits = {}) : limits_(limits) {}

    std::shared_ptr<const engine::ImagePixels> Decode(std::string_view bytes,
                                                      std::string& error) const override;

private:
    platform::ImageDecodeLimits limits_;
};

}  // namespace services
