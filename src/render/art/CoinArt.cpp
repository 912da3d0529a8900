/*
 * Builds the coin from thin cylinders that share one centre and five turned boxes, so that
 * wherever two pieces overlap the thicker one shows.
 */
#include "render/art/CoinArt.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/art/MeshBuilder.h"

namespace render {

MeshData BuildCoin() {
    const Surface gold = Surface::Glossy({0.98f, 0.76f, 0.16f}, 0.8f);
    const Surface darkGold = Surface::Glossy({0.85f, 0.58f, 0.08f}, 0.7f);
    const Surface bright = Surface::Glossy({1.0f, 0.88f, 0.35f}, 0.9f);
    MeshBuilder b;
    b.AddCylinder({0.0f, 0.0f, 0.0f}, Axis::Y, 0.25f, 0.25f, 0.03f, 32, darkGold, gold);
    b.AddCylinder({0.0f, 0.0f, 0.0f}, Axis::Y, 0.25f, 0.25f, 0.036f, 32, darkGold, darkGold);
    // At 0.037 against the dark disc's 0.036, gold wins inside radius 0.2 and leaves a dark ring
    // 0.05 wide.
    b.AddCylinder({0.0f, 0.0f, 0.0f}, Axis::Y, 0.2f, 0.2f, 0.037f, 32, gold, gold);
    // Five bars from the centre make a star on both faces.
    for (int i = 0; i < 5; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / 5.0f;
        b.SetTransform(glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0.0f, 1.0f, 0.0f)));
        // Reaches 0.13 from the centre, well inside the gold, and sticks out of both faces.
        b.AddBox({0.0f, 0.0f, 0.065f}, {0.03f, 0.042f, 0.065f}, bright);
    }
    return b.Take();
}

}  // namespace render
