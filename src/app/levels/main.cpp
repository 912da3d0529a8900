// zelbar-levels: checks, solves, measures and makes levels of the level database.

#include "app/levels/LevelTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return levels::RunLevelTool(args, ZELBAR_DEFAULT_ASSETS_DIR, std::cout, std::cerr);
}
