/*
 * Settles the sample count in steps: ChooseSamplesForCurrentContext reads the renderer's name and
 * the sample limit from GL, ChooseSamples turns the name and the request into a count, and the
 * limit then caps it. IsSoftwareRasteriser knows the CPU drivers by parts of their names.
 */
#include "render/MultisampleChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Log.h"
#include "render/Gl.h"

namespace render {
namespace {

constexpr int kGpuSamples = 4;

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // tolower accepts only EOF and values an unsigned char can hold, hence the lambda's parameter
    // type.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string renderer = Lowercase(glRenderer);
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "microsoft basic render"}) {
        if (renderer.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int ChooseSamples(std::string_view glRenderer, int requested) {
    if (requested != kAutomaticSamples) {
        // A negative count other than kAutomaticSamples is taken as none.
        return std::max(requested, 0);
    }
    return IsSoftwareRasteriser(glRenderer) ? 0 : kGpuSamples;
}

int ChooseSamplesForCurrentContext(int requested) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, and a std::string must not be built from a null
    // pointer.
    const std::string renderer = name != nullptr ? name : "";
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With a driver limit of 8, a request for 16 becomes 8 and the automatic 4 stays.
    const int samples = std::min(ChooseSamples(renderer, requested), static_cast<int>(most));
    std::string why;
    if (requested != kAutomaticSamples) {
        why = "as asked";
    } else if (IsSoftwareRasteriser(renderer)) {
        why = "a software rasteriser pays for every sample";
    } else {
        why = "a GPU resolves them cheaply";
    }
    engine::Log::Info("MultisampleChoice",
                      "frames are drawn with " + std::to_string(samples) + " samples (" + why + ")");
    return samples;
}

}  // namespace render
