#pragma once
// The skin store's pictures, drawn with the game's own meshes, for the sprites the store's cells
// name:
//
//   "skin:car:<id>"          the skin's first car model from its front corner, on nothing
//                            (transparent), so the card's colour shows around it
//   "skin:environment:<id>"  a small lot of the skin with one of its obstacles and trees, on the
//                            skin's background colour, with rounded corners
//
// Each picture is rendered offscreen when the UI first asks for it (SpriteLibrary keeps it), so
// the store costs nothing until it is opened. The UI pass may ask in the middle of its drawing:
// Paint puts back every piece of GL state it touches.
//
//     sprites.AddPainter(render::SkinPictures::kPrefix,
//                        [&pictures](const std::string& name) { return pictures.Paint(name); });

#include <string>

#include "render/Image.h"

namespace render {

class MeshLibrary;
class Renderer;

class SkinPictures {
public:
    static constexpr const char* kPrefix = "skin:";
    static constexpr int kSize = 256;  // texels a side

    SkinPictures(Renderer& renderer, MeshLibrary& meshes) : renderer_(renderer), meshes_(meshes) {}

    // The picture `sprite` names; empty, with a log line, when it names no skin of the catalogue
    // or the driver cannot render offscreen. Needs a current GL context.
    Image Paint(const std::string& sprite);

private:
    Renderer& renderer_;
    MeshLibrary& meshes_;
};

}  // namespace render
