#include "render/SampleLot.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "render/MeshLibrary.h"

namespace render {
namespace {

// A piece by the cells it covers once turned: lower-left cell (column, row counted from the far
// edge), its extent in columns and rows, and its heading in degrees (0: front toward +z).
struct Placement {
    std::string mesh;
    int column;
    int row;
    int columns;
    int rows;
    float angle;
};

glm::mat4 ModelOf(const Placement& p) {
    const glm::vec3 center(static_cast<float>(p.column) + 0.5f * static_cast<float>(p.columns), 0.0f,
                           static_cast<float>(kSampleLotSize.y - p.row) - 0.5f * static_cast<float>(p.rows));
    return glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(p.angle),
                       glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

std::vector<DrawItem> BuildSampleLot(MeshLibrary& meshes, int carSkinId, int environmentSkinId) {
    const std::string car = "car:" + std::to_string(carSkinId) + ":";
    const std::string obstacle = "obstacle:" + std::to_string(environmentSkinId) + ":";
    const std::vector<Placement> pieces = {
        {car + "0:0", 0, 0, 1, 2, 0.0f},      {car + "1:1", 1, 2, 3, 1, 90.0f},
        {car + "0:2", 4, 3, 1, 2, 180.0f},    {car + "0:3", 0, 5, 2, 1, -90.0f},
        {car + "1:0", 5, 0, 1, 3, 180.0f},    {obstacle + "0", 2, 0, 1, 1, 0.0f},
        {obstacle + "1", 2, 5, 2, 1, 0.0f},   {obstacle + "2", 3, 4, 1, 1, 0.0f},
        {obstacle + "4", 1, 4, 1, 1, 200.0f},
    };
    std::vector<DrawItem> items;
    DrawItem lot;
    lot.mesh = meshes.Find("lot:" + std::to_string(environmentSkinId) + ":" +
                           std::to_string(kSampleLotSize.x) + "x" + std::to_string(kSampleLotSize.y));
    lot.castShadow = false;
    items.push_back(lot);
    for (const Placement& piece : pieces) {
        DrawItem item;
        item.mesh = meshes.Find(piece.mesh);
        item.model = ModelOf(piece);
        if (item.mesh != nullptr) {
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace render
