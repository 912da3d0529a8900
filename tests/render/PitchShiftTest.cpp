// A pitched sine, looked at by frequency: it lands where its pitch puts it, keeps its loudness,
// and a tone pitched past half the sampling rate is dropped rather than folded back into the
// audible band (which a straight-line interpolation does almost whole).

#include "render/audio/PitchShift.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace render {
namespace {

constexpr double kRate = 44100.0;
constexpr int kChannels = 2;

std::vector<std::int16_t> StereoSine(double hertz, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<std::int16_t> samples(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double value =
            16000.0 * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / kRate);
        samples[i * kChannels] = samples[i * kChannels + 1] = static_cast<std::int16_t>(std::lround(value));
    }
    return samples;
}

// The left channel's middle, past the converter's run-in and run-out.
std::vector<double> Middle(const std::vector<std::int16_t>& samples) {
    const std::size_t frames = samples.size() / kChannels;
    std::vector<double> left;
    for (std::size_t i = frames / 10; i < frames - frames / 10; ++i) {
        left.push_back(samples[i * kChannels]);
    }
    return left;
}

double MeanSquare(const std::vector<double>& signal) {
    double sum = 0.0;
    for (double value : signal) {
        sum += value * value;
    }
    return sum / static_cast<double>(signal.size());
}

// The mean square of the signal's part at `hertz`, from its correlation with that tone.
double ToneMeanSquare(const std::vector<double>& signal, double hertz) {
    double c = 0.0;
    double s = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * hertz * static_cast<double>(i) / kRate;
        c += signal[i] * std::cos(phase);
        s += signal[i] * std::sin(phase);
    }
    const auto n = static_cast<double>(signal.size());
    return 2.0 * (c * c + s * s) / (n * n);
}

double Decibels(double ratio) {
    return 10.0 * std::log10(ratio);
}

TEST(PitchShift, AToneMovesByItsPitchAndKeepsItsLoudness) {
    const struct {
        double hertz;
        float pitch;
    } cases[] = {{2000.0, 1.5f}, {5000.0, 0.5f}, {440.0, 1.12f}, {7000.0, 2.0f}, {1000.0, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hertz) + " Hz at pitch " + std::to_string(c.pitch));
        const std::vector<std::int16_t> source = StereoSine(c.hertz, 0.5);
        const std::vector<std::int16_t> shifted =
            PitchShifted(source.data(), source.size() / kChannels, kChannels, c.pitch);
        ASSERT_EQ(shifted.size() % kChannels, 0u);
        EXPECT_NEAR(static_cast<double>(shifted.size()), static_cast<double>(source.size()) / c.pitch,
                    4.0 * kChannels);
        const std::vector<double> out = Middle(shifted);
        EXPECT_NEAR(Decibels(MeanSquare(out) / MeanSquare(Middle(source))), 0.0, 0.5);
        // Nearly all of it at the new frequency: no image, no alias, no other tone. (The converter
        // keeps four fifths of the band: 7 kHz an octave up, 14 kHz, is well inside.)
        EXPECT_GT(ToneMeanSquare(out, c.hertz * c.pitch) / MeanSquare(out), 0.98);
        EXPECT_EQ(shifted[1], shifted[0]);  // the channels stay together
    }
}

TEST(PitchShift, AToneRaisedPastHalfTheRateIsDroppedNotFolded) {
    // 15 kHz an octave up would be 30 kHz; folded back it would sound at 14.1 kHz. 12 kHz goes
    // just past the 22.05 kHz edge and would fold to 20.1 kHz.
    const struct {
        double hertz;
        float pitch;
    } cases[] = {{15000.0, 2.0f}, {12000.0, 2.0f}, {18000.0, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hertz) + " Hz at pitch " + std::to_string(c.pitch));
        const std::vector<std::int16_t> source = StereoSine(c.hertz, 0.5);
        const std::vector<double> out =
            Middle(PitchShifted(source.data(), source.size() / kChannels, kChannels, c.pitch));
        ASSERT_FALSE(out.empty());
        const double alias = kRate - c.hertz * c.pitch;
        EXPECT_LT(Decibels(ToneMeanSquare(out, alias) / MeanSquare(Middle(source))), -40.0);
        EXPECT_LT(Decibels(MeanSquare(out) / MeanSquare(Middle(source))), -40.0);
    }
}

TEST(PitchShift, NothingToShiftGivesNothing) {
    const std::vector<std::int16_t> source = StereoSine(440.0, 0.01);
    EXPECT_TRUE(PitchShifted(source.data(), 0, kChannels, 1.5f).empty());
    EXPECT_TRUE(PitchShifted(source.data(), source.size() / kChannels, kChannels, 0.0f).empty());
}

}  // namespace
}  // namespace render
