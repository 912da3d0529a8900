#pragma once
// The playing time of an Ogg Vorbis file, read from its headers without decoding: the sample
// rate from the identification header on the first page, the sample count from the granule
// position of the last page. Cheap enough to run for every clip when the library loads.

#include <optional>
#include <string>

namespace engine {

// Seconds, or nothing when the file cannot be read or is not Ogg Vorbis.
std::optional<double> OggVorbisLength(const std::string& path);

}  // namespace engine
