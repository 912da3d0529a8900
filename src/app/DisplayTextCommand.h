#pragma once
// `zelbar --display-text TEXT --lang fa|en [--width PIXELS] [--font-size N]`: prints what a
// label of that width and font size would draw for the stored text TEXT, as space-separated
// U+XXXX code points on one line, through the same display-text path as the game's labels
// (regular font, top-left aligned, no height limit; width 0 never wraps). Without --lang it uses
// Persian, the language of a first launch.

#include "app/CommandLine.h"

namespace app {

// 0 when the text was printed; 1 when there is no text or the font cannot be loaded.
int RunDisplayText(const CommandLine& line);

}  // namespace app
