// The samples the frames are drawn with, by the renderer string the driver reports.

#include <gtest/gtest.h>

#include "render/MultisampleChoice.h"

namespace render {
namespace {

TEST(MultisampleChoice, NoneOnSoftwareRasterisersFourOnGpusUnlessAsked) {
    const struct {
        const char* renderer;
        int requested;
        int samples;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", kAutomaticSamples, 0},
        {"softpipe", kAutomaticSamples, 0},
        {"Google SwiftShader", kAutomaticSamples, 0},
        {"Software Rasterizer", kAutomaticSamples, 0},
        // A GPU driver built on LLVM is still a GPU.
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", kAutomaticSamples,
         4},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kAutomaticSamples, 4},
        {"", kAutomaticSamples, 4},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0, 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseSamples(c.renderer, c.requested), c.samples)
            << c.renderer << ", asked " << c.requested;
    }
}

}  // namespace
}  // namespace render
