#pragma once
// Assets are read only from inside their folder. A name in an asset list is checked for ".." and
// absolute paths where it is read; this also follows symbolic links, so a link placed in the
// assets (by a mod, an archive, a careless copy) cannot make the game read a file elsewhere on
// the machine.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whether `file`, with every symbolic link followed, lies inside `folder` (likewise followed). A
// file that does not exist yet is judged by the links of the part of its path that does.
bool StaysInside(const std::filesystem::path& file, const std::filesystem::path& folder);

// StaysInside, with an error line from `logSource` naming the file when it does not.
bool StaysInsideOrLog(const std::filesystem::path& file, const std::filesystem::path& folder,
                      std::string_view logSource);

// `assetsDir`/`relative`, or "" (which every reader answers with its built-in data, and in which
// no file stays) with the error line when a link takes it outside the assets folder.
std::string AssetPathInside(const std::string& assetsDir, std::string_view relative,
                            std::string_view logSource);

}  // namespace engine
