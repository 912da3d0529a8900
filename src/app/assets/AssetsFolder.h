#pragma once
// Where the programs find their assets (levels, interface texts, fonts, sounds, skins). The
// folder is never a path compiled in from the source tree, so an installed game runs from any
// prefix and a moved build still finds what lies beside it. In order:
//
//   1. the folder given with --assets-dir, and only that one;
//   2. `assets` beside the program (the development build links its source tree's folder there);
//   3. the program's prefix: `../share/zelbar` from `bin/`, as `cmake --install` lays it out.
//
// A folder counts only when the files the game cannot run without can be read from it: a game
// started on a missing or half-installed folder would open with no text at all.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct AssetsFolder {
    std::string path;   // the folder found; empty when none was
    std::string error;  // why none was: every folder tried and what was wrong with it
};

// The files whose absence makes a game without text, levels or settings, relative to the folder.
// (The interface descriptions are compiled in as well, so they may be missing.)
const std::vector<std::string>& RequiredAssetFiles();

// The folders tried, in order: `assetsDirOption` alone when it is not empty, else the two
// places relative to `programDir` (none when `programDir` is empty, i.e. unknown).
std::vector<std::filesystem::path> AssetsFolderCandidates(const std::string& assetsDirOption,
                                                          const std::filesystem::path& programDir);

// The first candidate from which every required file can be read.
AssetsFolder FindAssetsFolder(const std::string& assetsDirOption, const std::filesystem::path& programDir);

// `assetsDir` when given, else the folder found for the running program. When none is found it
// logs why and answers the first place it tried: the programs check the folder before anything
// starts (and stop on a bad one), so only a caller inside a test reaches that.
std::string AssetsDirOrFound(const std::string& assetsDir);

// The folder of the running program's file (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path RunningProgramDir();

}  // namespace app
