#pragma once
// What every fuzz program shares: a quiet log, and for the readers that take a path rather than a
// text, a file per input in a folder of the process's own, made once and removed at exit.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Sends the game's log lines nowhere: a reader logs every bad input, and the fuzzer makes
// millions. The lines are still built, so the code that words them runs too. Call first thing.
void SilenceLog();

// The process's folder (made at the first call).
const std::string& ScratchFolder();

// Writes `data` to `name` in the scratch folder, replacing what it held, and returns its path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// The text of a file of the assets (a seed of the readers that need a second file).
std::string ReadAsset(const std::string& relativePath);

}  // namespace fuzz
