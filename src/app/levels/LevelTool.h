#pragma once
// The level tool's commands on the level database (docs/levels.md has the walk-through):
//
//   validate [FILE] [--tutorials FILE]   every check of LevelValidator; exit code 1 on any failure
//   solve FILE LEVEL                     a shortest solution, one move per line
//   stats [FILE] [--summary]             size, pieces, optimum, states and difficulty per level, or
//                                        the measures and targets over the set
//   generate [options] --seed N          new levels as JSON, one per line (see --help)
//   --help, --version                    what they say, on `out`, exit code 0
//
// FILE defaults to the shipped levels.json; the tutorials default to tutorials.json beside it.

#include <iosfwd>
#include <string>
#include <vector>

namespace levels {

// `args` excludes the program name; an option's value may follow it or come after '='. Returns the
// process exit code: 2 (the usage on `err`) for a command line it cannot read.
int RunLevelTool(const std::vector<std::string>& args, const std::string& assetsDir, std::ostream& out,
                 std::ostream& err);

}  // namespace levels
