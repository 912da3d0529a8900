// The procedural art: every mesh we ship must be closed-side-out (the renderer culls back
// faces, so a wrongly wound part simply vanishes), sit on the ground, and keep inside its
// footprint with a gap to the cell edges.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/Log.h"
#include "render/MeshLibrary.h"
#include "render/art/CarArt.h"
#include "render/art/LotArt.h"
#include "render/art/MeshBuilder.h"
#include "render/skins/SkinCatalog.h"

namespace render {
namespace {

// Number of triangles whose winding disagrees with the normals of their own vertices.
int WronglyWound(const MeshData& mesh) {
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Points to the side from which a, b, c run counter-clockwise: (0,0,0), (0,0,1), (1,0,0)
        // gives (0,1,0), up. Its length is twice the triangle's area, which is what the sliver
        // test below measures.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) {
            continue;  // degenerate slivers at poles and bevel seams cover no pixels
        }
        // Smooth shading lets the three normals lean apart, so their sum stands for the side they
        // face and only the sign matters. A right angle counts as wrong too.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) {
            ++wrong;
        }
    }
    return wrong;
}

// Read from the assets folder when a test runs, so the tests that loop over the catalog cover
// whatever skins it loads, with no list to keep here.
SkinCatalog ShippedSkins() {
    return SkinCatalog::LoadFolder(std::string(ZELBAR_ASSETS_DIR) + "/skins");
}

TEST(MeshBuilderTest, EveryPrimitiveFacesOutward) {
    MeshBuilder builder;
    builder.AddRoundedBox({0.0f, 0.5f, 0.0f}, {0.4f, 0.3f, 0.9f}, 0.1f, Surface{}, 0.8f);
    builder.AddBox({2.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, Surface{});
    // The three cylinders take one axis each: swapping two axes to lay a shape along another
    // mirrors it, which would turn its winding inside out.
    builder.AddCylinder({0.0f, 0.0f, 3.0f}, Axis::X, 0.2f, 0.2f, 0.1f, 12, Surface{}, Surface{});
    builder.AddCylinder({0.0f, 0.0f, 4.0f}, Axis::Y, 0.3f, 0.0f, 0.4f, 12, Surface{}, Surface{});
    builder.AddCylinder({0.0f, 0.0f, 5.0f}, Axis::Z, 0.1f, 0.3f, 0.4f, 12, Surface{}, Surface{});
    builder.AddEllipsoid({0.0f, 1.0f, 6.0f}, {0.3f, 0.2f, 0.5f}, 12, Surface{});
    builder.AddGroundQuad({0.0f, 0.0f}, {1.0f, 2.0f}, 0.0f, Surface{});
    const MeshData mesh = builder.Take();
    ASSERT_FALSE(mesh.Empty());
    EXPECT_EQ(WronglyWound(mesh), 0);
}

TEST(MeshBuilderTest, TransformTurnsNormalsWithPositions) {
    MeshBuilder builder;
    // A quarter turn about y takes +z to +x: a ground quad's normal must stay up, and a box's
    // faces must still face out.
    builder.SetTransform(glm::mat4(glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0),
                                   glm::vec4(3, 0, 0, 1)));
    builder.AddBox({0.0f, 0.0f, 1.0f}, {0.1f, 0.2f, 0.3f}, Surface{});
    const MeshData mesh = builder.Take();
    // Catches normals left unturned: the face that looked along +z now looks along +x, at a right
    // angle to its old normal, and WronglyWound counts a dot product of zero.
    EXPECT_EQ(WronglyWound(mesh), 0);
    const Bounds bounds = ComputeBounds(mesh);
    // The centre (0, 0, 1) turns to (1, 0, 0) and the shift of 3 takes it to x = 4. The box is
    // given by half sizes, so its z half of 0.3 becomes a width of 0.6 along x, and its x half of
    // 0.1 a depth of 0.2 along z.
    EXPECT_NEAR(bounds.Center().x, 4.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, 0.6f, 1e-5f);
    EXPECT_NEAR(bounds.Size().z, 0.2f, 1e-5f);
}

// Every id the shipped skins can name: all car models in several colour variants, all
// obstacles, a lot, the coin.
std::vector<std::string> ShippedMeshIds(const SkinCatalog& skins) {
    std::vector<std::string> ids = {"coin"};
    for (const CarSkin& skin : skins.CarSkins()) {
        for (std::size_t model = 0; model < skin.models.size(); ++model) {
            for (int variant = 0; variant < 3; ++variant) {
                // Skin id, model index, colour variant. The model is its place in the skin's list,
                // not an id of its own.
                ids.push_back("car:" + std::to_string(skin.id) + ":" + std::to_string(model) + ":" +
                              std::to_string(variant));
            }
        }
    }
    for (const EnvironmentSkin& skin : skins.EnvironmentSkins()) {
        for (std::size_t model = 0; model < skin.obstacles.size(); ++model) {
            ids.push_back("obstacle:" + std::to_string(skin.id) + ":" + std::to_string(model));
        }
        ids.push_back("lot:" + std::to_string(skin.id) + ":6x8");
        ids.push_back("lot:" + std::to_string(skin.id) + ":6x8:bare");
        for (int variant = 0; variant < kit::LotGeometry::kTreeVariants; ++variant) {
            ids.push_back("prop:" + std::to_string(skin.id) + ":" + std::to_string(variant));
        }
    }
    return ids;
}

TEST(ShippedArtTest, EveryMeshIsWoundOutwardAndStandsOnTheGround) {
    const SkinCatalog skins = ShippedSkins();
    // An empty or half-loaded catalog would leave the loop below little to check and let it pass,
    // so the least number of skins is asserted first.
    ASSERT_GE(skins.CarSkins().size(), 4u);
    ASSERT_GE(skins.EnvironmentSkins().size(), 3u);
    const MeshLibrary library(skins);
    for (const std::string& id : ShippedMeshIds(skins)) {
        SCOPED_TRACE(id);
        const MeshData mesh = library.BuildMesh(id);
        // A mesh with no triangles has none wound wrongly, so emptiness must be ruled out before
        // the winding count means anything.
        ASSERT_FALSE(mesh.Empty());
        EXPECT_EQ(WronglyWound(mesh), 0);
        // rfind from position 0 can match only at the start, so this is a prefix test. The coin
        // and the lots are left out of the ground check; cars, obstacles and props must have their
        // lowest point within 3 cm of y = 0.
        if (id != "coin" && id.rfind("lot:", 0) != 0) {
            EXPECT_NEAR(ComputeBounds(mesh).min.y, 0.0f, 0.03f);
        }
    }
}

TEST(ShippedArtTest, PiecesKeepInsideTheirFootprintWithAGap) {
    const SkinCatalog skins = ShippedSkins();
    for (const CarSkin& skin : skins.CarSkins()) {
        for (const CarModelLook& look : skin.models) {
            SCOPED_TRACE(skin.name);
            const Bounds bounds = ComputeBounds(BuildCar(look, 0));
            // Centred on the footprint, length along z, a gap of at least 5 cm to every edge.
            EXPECT_NEAR(bounds.Center().x, 0.0f, 0.02f);
            EXPECT_LE(bounds.max.x, 0.5f * look.footprint.x - 0.05f);
            // The footprint is flat, so its y is the length along z. For a footprint 3 long the
            // ends must stay within 1.45 either way, and the size check below wants more than 2.4,
            // so a car can't win its gap by being too short.
            EXPECT_LE(bounds.max.z, 0.5f * look.footprint.y - 0.05f);
            EXPECT_GE(bounds.min.z, -0.5f * look.footprint.y + 0.05f);
            EXPECT_GT(bounds.Size().z, 0.8f * look.footprint.y);  // still reads as that long
        }
    }
    const MeshLibrary library(skins);
    for (const EnvironmentSkin& skin : skins.EnvironmentSkins()) {
        for (std::size_t model = 0; model < skin.obstacles.size(); ++model) {
            const glm::ivec2 footprint = skin.obstacles[model].footprint;
            const Bounds bounds = ComputeBounds(
                library.BuildMesh("obstacle:" + std::to_string(skin.id) + ":" + std::to_string(model)));
            SCOPED_TRACE(skin.name + " obstacle " + std::to_string(model));
            // Obstacles are held to the footprint's edge itself. No centring is asked of them, so
            // each of the four sides has its own check.
            EXPECT_LE(bounds.max.x, 0.5f * footprint.x);
            EXPECT_GE(bounds.min.x, -0.5f * footprint.x);
            EXPECT_LE(bounds.max.z, 0.5f * footprint.y);
            EXPECT_GE(bounds.min.z, -0.5f * footprint.y);
        }
    }
}

TEST(ShippedArtTest, ColourVariantsPaintTheBodyDifferently) {
    CarModelLook look;
    // Two colours make variants 0 and 1 the whole choice: 2 must wrap to the first and -1 to the
    // second. A plain -1 % 2 is -1 in C++, so the wrap has to handle negatives.
    look.body = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    const MeshData first = BuildCar(look, 0);
    const MeshData second = BuildCar(look, 1);
    const MeshData wrapped = BuildCar(look, 2);
    const MeshData negative = BuildCar(look, -1);
    // The loop walks the second mesh by the first one's indices, so unequal sizes must end the
    // test here.
    ASSERT_EQ(first.vertices.size(), second.vertices.size());
    int differing = 0;
    for (std::size_t i = 0; i < first.vertices.size(); ++i) {
        differing += first.vertices[i].color != second.vertices[i].color ? 1 : 0;
        EXPECT_EQ(first.vertices[i].color, wrapped.vertices[i].color);
        EXPECT_EQ(second.vertices[i].color, negative.vertices[i].color);
    }
    // One differing vertex is enough, since parts other than the body may keep their colour in
    // both variants.
    EXPECT_GT(differing, 0);
}

TEST(MeshLibraryTest, BareLotWithItsTreesPlacedIsTheWholeLot) {
    // A scene that plants the trees as objects of their own shows the same picture.
    const SkinCatalog skins = ShippedSkins();
    const MeshLibrary library(skins);
    for (const EnvironmentSkin& skin : skins.EnvironmentSkins()) {
        const std::string prefix = std::to_string(skin.id);
        // Starts from the lot without trees and adds one prop for each spot. Only vertex counts
        // are compared, not positions. The size is written three times, here, in TreeSpots and in
        // the whole lot's id, and all three must agree.
        std::size_t planted = library.BuildMesh("lot:" + prefix + ":5x7:bare").vertices.size();
        const std::vector<kit::TreeSpot> trees = kit::LotGeometry::TreeSpots({5, 7});
        // With few or no trees the two lots would be nearly the same mesh and the sum would prove
        // little.
        ASSERT_GT(trees.size(), 10u);
        for (const kit::TreeSpot& tree : trees) {
            const MeshData prop = library.BuildMesh("prop:" + prefix + ":" + std::to_string(tree.variant));
            planted += prop.vertices.size();
        }
        EXPECT_EQ(planted, library.BuildMesh("lot:" + prefix + ":5x7").vertices.size()) << skin.name;
    }
}

TEST(MeshLibraryTest, IdsThatNameNothingBuildNothing) {
    const MeshLibrary library(ShippedSkins());
    const char* const unknown[] = {
        "",
        "car",
        "car:0",
        "car:0:9",
        "car:99:0",
        "car:0:0:x",
        "car:0:-1",
        "car:0:0:1:2",
        "obstacle:0:99",
        "obstacle:9:0",
        "lot:0:6",
        "lot:0:0x6",
        "lot:0:6x999",
        "lot:0:6x6x6",
        "coin:1",
        "tree:0:0",
        "car: 0:0",
        "prop:0:3",
        "prop:0",
        "prop:0:0:bare",
        "lot:0:6x6:trees",
    };
    // The ids fail in different ways: missing or extra parts, text or a space where a number goes,
    // a negative or zero, and numbers out of range. The last kind leans on the shipped skins, so a
    // tenth model in car skin 0 would make car:0:9 a real id.
    for (const char* id : unknown) {
        EXPECT_TRUE(library.BuildMesh(id).Empty()) << id;
    }
    // Shows that the library does build from this catalog, so the loop can't pass merely because
    // nothing builds. It also pins that a car id may leave out its variant.
    EXPECT_FALSE(library.BuildMesh("car:0:1").Empty());
}

}  // namespace
}  // namespace render
