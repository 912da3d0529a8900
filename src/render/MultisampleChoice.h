#pragma once
// How many samples the game's frames are drawn with, chosen by what the driver does cheaply.
//
// A software rasteriser (Mesa's llvmpipe and softpipe, SwiftShader, Windows' basic renderer)
// draws every sample on the CPU: on llvmpipe 4x took about 60 MB more memory and 70 % more CPU
// per frame for the largest level at 1080 x 1920 (about 25 MB and 90 % at 1366 x 768), and 2x
// cost as much as 4x. It draws without. A GPU resolves 4x nearly for free, and the lot's
// straight edges and the cars' outlines want it: 4x there. A player or a test can ask for a
// count of their own (--msaa); the driver's limit still caps it.

#include <string_view>

namespace render {

// The choice is left to ChooseSamples.
inline constexpr int kAutomaticSamples = -1;

bool IsSoftwareRasteriser(std::string_view glRenderer);

// `requested`: kAutomaticSamples, or a count asked for (0 for none).
int ChooseSamples(std::string_view glRenderer, int requested);

// The same for the current GL context, with a log line of what was chosen and why.
int ChooseSamplesForCurrentContext(int requested);

}  // namespace render
