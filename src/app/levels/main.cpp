// zelbar-levels: checks, solves, measures and makes levels of the level database.

#include "app/assets/AssetsFolder.h"
#include "app/levels/LevelTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::AssetsFolder assets = app::FindAssetsFolder({}, app::RunningProgramDir());
    if (assets.path.empty()) {
        std::cerr << "zelbar-levels: " << assets.error << "\n";
        return 1;
    }
    return levels::RunLevelTool(args, assets.path, std::cout, std::cerr);
}
