#pragma once
// Reads the build's settings (platform/BuildSettings.h) in layers: the built-in values, the
// shipped file over them, then a file of the player's or a test's own (`zelbar --settings FILE`)
// over that, so a test's file names only what it changes.
//
// A file that is missing or not a JSON object is logged and leaves the layers below it; a member of
// the wrong type is logged and left empty (JsonRecord.h). The result is then checked: a server or
// address that is not http(s) is logged and left unset, and a time-out, body cap, cache size or
// market that cannot be used is logged and takes its built-in value. The game always gets settings
// it can run on.

#include <filesystem>

#include "platform/BuildSettings.h"

namespace services {

// `overrideFile` empty: the shipped file alone.
platform::BuildSettings LoadBuildSettings(const std::filesystem::path& shippedFile,
                                          const std::filesystem::path& overrideFile = {});

}  // namespace services
