// Paints the game's desktop icon, the studio's mark of the start-up logo, at every size of the
// freedesktop icon theme, so the menu and the window list never scale a picture of another size.
//
//   zelbar-icons FOLDER NAME   writes FOLDER/hicolor/<n>x<n>/apps/NAME.png for each size

#include <cstdio>
#include <filesystem>
#include <string>

#include "render/PngFile.h"
#include "render/art/LogoArt.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelbar-icons FOLDER NAME\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path apps = folder / "hicolor" / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(apps, error);
        // Painted at each size rather than scaled down, so the small ones stay sharp.
        if (error || !render::SavePng((apps / (name + ".png")).string(), render::PaintLogoMark(size))) {
            std::fprintf(stderr, "zelbar-icons: cannot write the %s icon under %s\n", side.c_str(),
                         folder.string().c_str());
            return 1;
        }
    }
    return 0;
}
