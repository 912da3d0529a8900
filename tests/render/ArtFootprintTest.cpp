// The art of every car and obstacle must cover exactly the cells the grid rule gives its level
// model: a piece drawn turned or too long pokes out over its neighbours or the road while the
// solver and the physics see it where it is not. Each mesh is placed the way the kit places the
// model (its world position and heading for a reference cell and angle) and the cells its extent
// reaches are compared with solver::Footprint, for every model of every skin file in the folder
// and of the built-in skins that stand in when the folder has none.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Math.h"
#include "kit/LevelDatabaseLoader.h"
#include "kit/MovableController.h"
#include "render/MeshLibrary.h"
#include "render/skins/SkinCatalog.h"
#include "solver/Footprint.h"

namespace render {
namespace {

const std::string kSkinFolder = std::string(ZELBAR_ASSETS_DIR) + "/skins";
// Big enough for any model of the database at any angle around the reference cell.
constexpr kit::Vector2Int kLot{12, 12};
constexpr kit::Vector2Int kReference{5, 5};

// The cells the mesh reaches when the kit places it at `kReference` turned by `angle`. A mesh that
// only touches a cell's edge (within a millimetre) does not reach into it.
solver::CellRect CellsReached(const MeshData& mesh, kit::Vector2Int size, int angle) {
    const engine::Vector3 position = kit::MovableController::GridToWorld(size, kReference, angle, kLot);
    const engine::Quaternion heading = engine::EulerToQuaternion({0.0f, static_cast<float>(angle), 0.0f});
    Bounds world{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const Vertex& vertex : mesh.vertices) {
        const glm::vec3 at = position + heading * vertex.position;
        world.min = glm::min(world.min, at);
        world.max = glm::max(world.max, at);
    }
    constexpr float kTouch = 1e-3f;
    // Grid x is world x; grid row y spans world z from rows - y - 1 to rows - y.
    return {static_cast<int>(std::floor(world.min.x + kTouch)),
            kLot.y - 1 - static_cast<int>(std::floor(world.max.z - kTouch)),
            static_cast<int>(std::floor(world.max.x - kTouch)),
            kLot.y - 1 - static_cast<int>(std::floor(world.min.z + kTouch))};
}

std::string Describe(const solver::CellRect& cells) {
    return "columns " + std::to_string(cells.minX) + ".." + std::to_string(cells.maxX) + ", rows " +
           std::to_string(cells.minY) + ".." + std::to_string(cells.maxY);
}

// Along a side of several cells the piece must also read as that long: reach well into both end
// cells, not sit on the line between two of them.
void ExpectCoversItsCells(const MeshData& mesh, kit::Vector2Int size) {
    const glm::vec3 extent = ComputeBounds(mesh).Size();
    if (size.x > 1) {
        EXPECT_GE(extent.x, static_cast<float>(size.x) - 0.5f) << "too narrow for its cells";
    }
    if (size.y > 1) {
        EXPECT_GE(extent.z, static_cast<float>(size.y) - 0.5f) << "too short for its cells";
    }
}

void ExpectDrawnOnItsCells(const MeshData& mesh, kit::Vector2Int size) {
    ASSERT_FALSE(mesh.Empty());
    for (const int angle : {0, 90, 180, 270}) {
        SCOPED_TRACE("turned " + std::to_string(angle));
        const solver::CellRect expected =
            *solver::Footprint(size.x, size.y, solver::Cell{kReference.x, kReference.y}, angle);
        const solver::CellRect reached = CellsReached(mesh, size, angle);
        EXPECT_EQ(Describe(reached), Describe(expected)) << "drawn over the first, the grid gives the second";
    }
    ExpectCoversItsCells(mesh, size);
}

void ExpectEveryModelDrawnOnItsCells(const SkinCatalog& skins, const kit::LevelDatabase& levels) {
    const MeshLibrary library(skins);
    for (const CarSkin& skin : skins.CarSkins()) {
        SCOPED_TRACE("car skin " + skin.name);
        ASSERT_GE(skin.models.size(), levels.movableObjects().size())
            << "a car model of the levels has no art";
        for (std::size_t model = 0; model < levels.movableObjects().size(); ++model) {
            SCOPED_TRACE("car model " + std::to_string(model));
            ExpectDrawnOnItsCells(
                library.BuildMesh("car:" + std::to_string(skin.id) + ":" + std::to_string(model)),
                levels.movableObjects()[model].Size());
        }
    }
    for (const EnvironmentSkin& skin : skins.EnvironmentSkins()) {
        SCOPED_TRACE("environment skin " + skin.name);
        ASSERT_GE(skin.obstacles.size(), levels.obstacles().size())
            << "an obstacle model of the levels has no art";
        for (std::size_t model = 0; model < skin.obstacles.size(); ++model) {
            SCOPED_TRACE("obstacle model " + std::to_string(model));
            // Looks past the database's models wait for a model of their own: they keep to the
            // footprint their skin gives them.
            const glm::ivec2 declared = skin.obstacles[model].footprint;
            const kit::Vector2Int size = model < levels.obstacles().size()
                                             ? levels.obstacles()[model].Size()
                                             : kit::Vector2Int{declared.x, declared.y};
            ExpectDrawnOnItsCells(
                library.BuildMesh("obstacle:" + std::to_string(skin.id) + ":" + std::to_string(model)), size);
        }
    }
}

TEST(ArtFootprintTest, EveryShippedSkinDrawsEachModelOnTheCellsTheGridGivesIt) {
    const kit::LevelDatabaseLoadResult levels =
        kit::LevelDatabaseLoader::LoadFile(std::string(ZELBAR_ASSETS_DIR) + "/levels/levels.json");
    ASSERT_TRUE(levels.database) << levels.error;
    const SkinCatalog skins = SkinCatalog::LoadFolder(kSkinFolder);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSkinFolder)) {
        files += entry.path().extension() == ".json" ? 1 : 0;
    }
    ASSERT_EQ(skins.CarSkins().size() + skins.EnvironmentSkins().size(), files)
        << "a skin file was left out, so its art would go unchecked";
    ExpectEveryModelDrawnOnItsCells(skins, *levels.database);
}

TEST(ArtFootprintTest, TheBuiltInSkinsDrawTheBuiltInLevelsModelsOnTheirCells) {
    const SkinCatalog skins{kit::SkinFiles{}};
    ExpectEveryModelDrawnOnItsCells(skins, kit::LevelDatabaseLoader::BuiltIn());
}

}  // namespace
}  // namespace render
