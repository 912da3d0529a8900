/*
 * Fills a scene with one camera, the lot and a fixed table of pieces created under the lot.
 * FrameLot's view is copied into an engine Camera and its transform, so the scene needs no camera
 * code of its own. Objects carry only mesh id strings built from the skin numbers; no mesh is
 * loaded or drawn here.
 */
#include "render/SampleLot.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "render/LotCamera.h"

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

}  // namespace

void BuildSampleLotScene(engine::Scene& scene, int carSkinId, int environmentSkinId, float aspect) {
    const RenderCamera view = FrameLot(kSampleLotSize, aspect);
    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = view.fovYDegrees;
    camera.nearClipPlane = view.nearPlane;
    camera.farClipPlane = view.farPlane;
    cameraObject.transform().SetPosition(view.eye);
    // quatLookAtLH needs a unit direction; being left-handed, it turns the camera's +z toward the
    // target.
    cameraObject.transform().SetRotation(glm::quatLookAtLH(glm::normalize(view.target - view.eye), view.up));

    const std::string environment = std::to_string(environmentSkinId);
    engine::GameObject& lot = scene.CreateGameObject("Lot");
    auto& lotRenderer =
        lot.AddComponent<engine::MeshRenderer>("lot:" + environment + ":" + std::to_string(kSampleLotSize.x) +
                                               "x" + std::to_string(kSampleLotSize.y));
    lotRenderer.SetCastShadow(false);

    const std::string car = "car:" + std::to_string(carSkinId) + ":";
    const std::string obstacle = "obstacle:" + environment + ":";
    // Extents are already turned: the three-cell car at 90 degrees is 3 by 1, not 1 by 3. Nothing
    // checks the table, so a new entry must stay within 6 columns and rows, off the other pieces,
    // and be counted in kSampleLotPieces.
    const std::vector<Placement> pieces = {
        {car + "0:0", 0, 0, 1, 2, 0.0f},      {car + "1:1", 1, 2, 3, 1, 90.0f},
        {car + "0:2", 4, 3, 1, 2, 180.0f},    {car + "0:3", 0, 5, 2, 1, -90.0f},
        {car + "1:0", 5, 0, 1, 3, 180.0f},    {obstacle + "0", 2, 0, 1, 1, 0.0f},
        {obstacle + "1", 2, 5, 2, 1, 90.0f},  {obstacle + "2", 3, 4, 1, 1, 0.0f},
        {obstacle + "4", 1, 4, 1, 1, 200.0f},
    };
    for (const Placement& p : pieces) {
        engine::GameObject& piece = scene.CreateGameObject(p.mesh, &lot);
        piece.AddComponent<engine::MeshRenderer>(p.mesh);
        // The position is the centre of the covered cells, with row 0 at the largest z. Column 1,
        // row 2, extent 3 by 1 gives x = 1 + 1.5 = 2.5 and z = 6 - 2 - 0.5 = 3.5.
        piece.transform().SetPosition(
            {static_cast<float>(p.column) + 0.5f * static_cast<float>(p.columns), 0.0f,
             static_cast<float>(kSampleLotSize.y - p.row) - 0.5f * static_cast<float>(p.rows)});
        piece.transform().SetEulerAngles({0.0f, p.angle, 0.0f});
    }
}

}  // namespace render
