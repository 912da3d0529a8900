#pragma once
// A clip played at another pitch, the way a tape runs faster: `pitch` 2 gives half as many frames,
// an octave up. The frames are converted by libsamplerate's band-limited sinc converter, so a pitch
// above 1 drops what would lie above half the device's rate instead of folding it back as an
// audible alias (a straight-line interpolation between frames keeps that alias almost whole, and
// so does SDL 2's own audio stream when it lowers a rate), and a pitch below 1 adds no images of the
// clip above its band.
//
// Interleaved 16-bit frames of `channels` samples in and out; empty, with a log line, when the
// converter refuses.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

std::vector<std::int16_t> PitchShifted(const std::int16_t* samples, std::size_t frames, int channels,
                                       float pitch);

}  // namespace render
