#include "render/audio/PitchShift.h"

#include <samplerate.h>

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace render {

std::vector<std::int16_t> PitchShifted(const std::int16_t* samples, std::size_t frames, int channels,
                                       float pitch) {
    if (frames == 0 || channels < 1 || !(pitch > 0.0f)) {
        return {};
    }
    const auto width = static_cast<std::size_t>(channels);
    std::vector<float> in(frames * width);
    src_short_to_float_array(samples, in.data(), static_cast<int>(in.size()));
    // One frame of slack: the converter may round its last frame up.
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / pitch)) + 1;
    std::vector<float> out(outFrames * width);

    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = static_cast<long>(frames);
    data.data_out = out.data();
    data.output_frames = static_cast<long>(outFrames);
    data.src_ratio = 1.0 / static_cast<double>(pitch);
    // The fastest of the sinc converters still keeps an alias some 50 dB down, and converts a
    // second of stereo in a few milliseconds: a pitch is made once per clip and kept.
    if (const int error = src_simple(&data, SRC_SINC_FASTEST, channels); error != 0) {
        engine::Log::Error("PitchShift", std::string("cannot change the pitch: ") + src_strerror(error));
        return {};
    }
    std::vector<std::int16_t> shifted(static_cast<std::size_t>(data.output_frames_gen) * width);
    src_float_to_short_array(out.data(), shifted.data(), static_cast<int>(shifted.size()));
    return shifted;
}

}  // namespace render
