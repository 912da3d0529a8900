// What the largest level costs the renderer, counted without GL: the meshes are built on the CPU
// exactly as the window uploads them. A software renderer spends a frame's time on its vertices,
// so this is the figure that keeps the biggest lot smooth on a machine without a GPU.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LargestLevelSession.h"
#include "engine/Runtime.h"
#include "render/MeshLibrary.h"
#include "render/SceneMeshes.h"

namespace {

constexpr long kTriangleBudget = 50'000;

TEST(LargestLevelTriangles, LevelInPlayOnAPhoneStaysWithinTheBudget) {
    e2e::LargestLevelSession game;
    ASSERT_GE(game.level(), 0) << game.error();
    app::GameSession& session = game.session();
    const int level = game.level();

    std::vector<render::SceneMesh> shown;
    ASSERT_NE(render::CollectSceneMeshes(session.runtime().scene(), shown), nullptr);
    const render::MeshLibrary meshes(render::SkinCatalog::LoadFolder(session.assetsDir() + "/skins"));
    struct Kind {
        int triangles = 0;
        int pieces = 0;
    };
    std::map<std::string, Kind> kinds;
    long total = 0;
    for (const render::SceneMesh& piece : shown) {
        auto [at, added] = kinds.try_emplace(*piece.meshId);
        if (added) {
            at->second.triangles = static_cast<int>(meshes.BuildMesh(*piece.meshId).indices.size() / 3);
        }
        ++at->second.pieces;
        total +=
            at->second.triangles + (piece.castShadow && at->second.triangles > 0 ? 2 : 0);  // a blob: a quad
    }
    std::string perKind;
    for (const auto& [id, kind] : kinds) {
        perKind += "\n  " + id + ": " + std::to_string(kind.pieces) + " x " + std::to_string(kind.triangles);
    }
    EXPECT_GT(shown.size(), 100u) << "the largest level should fill the lot";
    EXPECT_LE(total, kTriangleBudget)
        << "level " << level + 1 << ", " << shown.size() << " pieces, " << total << " triangles:" << perKind;
}

}  // namespace
