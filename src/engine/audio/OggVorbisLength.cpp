#include "engine/audio/OggVorbisLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// An Ogg page header: "OggS", version, type, granule position (8 bytes, little endian),
// serial, sequence, checksum, segment count, segment table.
constexpr std::size_t kPageHeaderSize = 27;
constexpr std::size_t kGranuleOffset = 6;
constexpr std::size_t kSegmentCountOffset = 26;
// A page is at most 27 + 255 + 255 * 255 bytes: the last one starts within this many bytes of
// the end of the file.
constexpr std::size_t kMaxPageSize = kPageHeaderSize + 255 + 255 * 255;

std::uint64_t LittleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

bool IsPageStart(const std::vector<unsigned char>& bytes, std::size_t at) {
    return at + kPageHeaderSize <= bytes.size() && std::memcmp(&bytes[at], "OggS", 4) == 0 &&
           bytes[at + 4] == 0;
}

std::vector<unsigned char> ReadBytes(std::ifstream& file, std::streamoff from, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    file.seekg(from);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

// The identification packet starts the first page: 0x01 "vorbis", version (4 bytes),
// channels (1), sample rate (4).
std::optional<std::uint32_t> SampleRate(const std::vector<unsigned char>& head) {
    if (!IsPageStart(head, 0)) {
        return std::nullopt;
    }
    const std::size_t packet = kPageHeaderSize + head[kSegmentCountOffset];
    if (packet + 16 > head.size() || head[packet] != 1 || std::memcmp(&head[packet + 1], "vorbis", 6) != 0) {
        return std::nullopt;
    }
    const auto rate = static_cast<std::uint32_t>(LittleEndian(&head[packet + 12], 4));
    if (rate == 0) {
        return std::nullopt;
    }
    return rate;
}

}  // namespace

std::optional<double> OggVorbisLength(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    const std::streamoff size = file.tellg();
    if (size <= 0) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> rate = SampleRate(ReadBytes(file, 0, 512));
    if (!rate) {
        return std::nullopt;
    }
    const std::streamoff tailStart =
        std::max<std::streamoff>(0, size - static_cast<std::streamoff>(kMaxPageSize));
    const std::vector<unsigned char> tail =
        ReadBytes(file, tailStart, static_cast<std::size_t>(size - tailStart));
    // The last page that carries a granule position (-1 marks a page where no packet ends).
    for (std::size_t at = tail.size() >= kPageHeaderSize ? tail.size() - kPageHeaderSize + 1 : 0; at-- > 0;) {
        if (!IsPageStart(tail, at)) {
            continue;
        }
        const std::uint64_t granule = LittleEndian(&tail[at + kGranuleOffset], 8);
        if (granule != ~std::uint64_t{0}) {
            return static_cast<double>(granule) / *rate;
        }
    }
    return std::nullopt;
}

}  // namespace engine
