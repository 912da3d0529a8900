#include "render/art/CarArt.h"

#include <algorithm>

#include "render/art/MeshBuilder.h"

namespace render {
namespace {

constexpr float kEdgeGap = 0.1f;   // to the cell edge at each end
constexpr float kSideGap = 0.12f;  // to the cell edge at each side
constexpr float kWheelRadius = 0.14f;
constexpr glm::vec3 kTyre{0.09f, 0.09f, 0.1f};
constexpr glm::vec3 kHub{0.72f, 0.74f, 0.78f};
constexpr glm::vec3 kHeadlight{1.0f, 0.96f, 0.78f};
constexpr glm::vec3 kTaillight{0.9f, 0.1f, 0.08f};
constexpr glm::vec3 kBedFloor{0.2f, 0.18f, 0.17f};

struct Proportions {
    float bodyTop = 0.4f;      // top of the lower body
    float cabinTop = 0.66f;    // roof height
    float cabinFront = 0.25f;  // cabin front, as a share of the length from the centre (+z)
    float cabinBack = -0.25f;  // cabin back, same measure (negative: behind the centre)
    float roofInset = 0.05f;   // how far the roof sits inside the glass
    float taper = 0.82f;       // cabin top width over its bottom width
};

Proportions ProportionsOf(CarStyle style, int cells) {
    Proportions p;
    switch (style) {
        case CarStyle::Sedan:
        case CarStyle::Taxi:
        case CarStyle::Police:
            p.cabinFront = 0.16f;
            p.cabinBack = -0.26f;
            break;
        case CarStyle::Hatchback:
            p.cabinFront = 0.14f;
            p.cabinBack = -0.42f;
            break;
        case CarStyle::Pickup:
            p.cabinFront = 0.2f;
            p.cabinBack = -0.08f;
            break;
        case CarStyle::Van:
            p.cabinTop = 0.86f;
            p.cabinFront = 0.34f;
            p.cabinBack = -0.47f;
            p.taper = 0.94f;
            p.roofInset = 0.03f;
            break;
        case CarStyle::Sport:
            p.bodyTop = 0.33f;
            p.cabinTop = 0.54f;
            p.cabinFront = 0.1f;
            p.cabinBack = -0.24f;
            p.taper = 0.72f;
            break;
    }
    if (cells >= 3 && style != CarStyle::Van && style != CarStyle::Pickup) {
        // A long car of a short style is a stretched one: more cabin, same nose.
        p.cabinBack -= 0.08f;
        p.cabinFront += 0.04f;
    }
    return p;
}

}  // namespace

MeshData BuildCar(const CarModelLook& look, int variant) {
    const int count = static_cast<int>(look.body.size());
    const glm::vec3 bodyColor = count > 0
                                    ? look.body[static_cast<std::size_t>(((variant % count) + count) % count)]
                                    : glm::vec3(0.8f, 0.2f, 0.2f);
    const float width = static_cast<float>(look.footprint.x) - 2.0f * kSideGap;
    const float length = static_cast<float>(look.footprint.y) - 2.0f * kEdgeGap;
    const float halfW = width * 0.5f;
    const float halfL = length * 0.5f;
    const Proportions p = ProportionsOf(look.style, look.footprint.y);

    const Surface paint = Surface::Glossy(bodyColor, 0.55f);
    const Surface trim = Surface::Matte(look.trim);
    const Surface glass = Surface::Glossy(look.glass, 0.9f);
    const Surface accent = Surface::Glossy(look.accent, 0.4f);

    MeshBuilder b;

    // Wheels first, so the body's sills cover their inner halves.
    const float wheelZ = halfL - std::min(0.32f, halfL * 0.34f);
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f}) {
            b.AddCylinder({side * (halfW - 0.05f), kWheelRadius, end * wheelZ}, Axis::X, kWheelRadius,
                          kWheelRadius, 0.065f, 10, Surface::Matte(kTyre), Surface::Glossy(kHub, 0.5f));
        }
    }

    // Lower body, with a dark sill band under it and bumpers at both ends.
    const float bodyBottom = 0.12f;
    const float bodyHalfH = (p.bodyTop - bodyBottom) * 0.5f;
    b.AddRoundedBox({0.0f, bodyBottom + bodyHalfH, 0.0f}, {halfW, bodyHalfH, halfL}, 0.08f, paint);
    b.AddRoundedBox({0.0f, 0.14f, 0.0f}, {halfW + 0.01f, 0.05f, halfL - 0.1f}, 0.03f, trim);
    for (float end : {-1.0f, 1.0f}) {
        b.AddRoundedBox({0.0f, 0.17f, end * (halfL - 0.02f)}, {halfW - 0.02f, 0.05f, 0.04f}, 0.03f, trim);
    }

    // Lamps: headlights at the front (+z), tail lights at the back.
    for (float side : {-1.0f, 1.0f}) {
        b.AddRoundedBox({side * (halfW - 0.12f), p.bodyTop - 0.08f, halfL - 0.005f}, {0.08f, 0.035f, 0.02f},
                        0.015f, Surface::Glowing(kHeadlight, 0.7f));
        b.AddRoundedBox({side * (halfW - 0.1f), p.bodyTop - 0.08f, -halfL + 0.005f}, {0.07f, 0.03f, 0.02f},
                        0.012f, Surface::Glowing(kTaillight, 0.5f));
    }

    // Cabin: a glass block, narrowing upward, under a roof in the body colour.
    const float cabinFront = p.cabinFront * length;
    const float cabinBack = p.cabinBack * length;
    const float cabinHalfL = (cabinFront - cabinBack) * 0.5f;
    const float cabinMid = (cabinFront + cabinBack) * 0.5f;
    const float cabinHalfH = (p.cabinTop - p.bodyTop) * 0.5f;
    const float cabinHalfW = halfW - 0.04f;
    b.AddRoundedBox({0.0f, p.bodyTop + cabinHalfH - 0.01f, cabinMid}, {cabinHalfW, cabinHalfH, cabinHalfL},
                    0.06f, glass, p.taper);
    const float roofHalfW = cabinHalfW * p.taper - p.roofInset;
    const float roofHalfL = cabinHalfL * p.taper - p.roofInset * 1.5f;
    b.AddRoundedBox({0.0f, p.cabinTop - 0.01f, cabinMid - 0.01f}, {roofHalfW, 0.035f, roofHalfL}, 0.03f,
                    paint);

    switch (look.style) {
        case CarStyle::Taxi:
            // Roof sign and a chequer band along each side.
            b.AddRoundedBox({0.0f, p.cabinTop + 0.07f, cabinMid}, {0.14f, 0.045f, 0.06f}, 0.02f,
                            Surface::Glowing(look.accent, 0.35f));
            for (float side : {-1.0f, 1.0f}) {
                for (int i = 0; i < 6; ++i) {
                    const float z = -halfL * 0.6f + static_cast<float>(i) * halfL * 0.24f;
                    const Surface square =
                        i % 2 == 0 ? Surface::Matte(look.trim) : Surface::Matte(look.accent);
                    b.AddBox({side * (halfW + 0.004f), p.bodyTop - 0.06f, z}, {0.006f, 0.025f, halfL * 0.12f},
                             square);
                }
            }
            break;
        case CarStyle::Police:
            // White doors, a light bar of red and blue.
            for (float side : {-1.0f, 1.0f}) {
                b.AddBox({side * (halfW + 0.004f), (bodyBottom + p.bodyTop) * 0.5f + 0.02f, cabinMid},
                         {0.008f, bodyHalfH * 0.7f, cabinHalfL * 1.05f}, accent);
            }
            b.AddRoundedBox({-0.1f, p.cabinTop + 0.05f, cabinMid}, {0.1f, 0.035f, 0.05f}, 0.02f,
                            Surface::Glowing({0.95f, 0.12f, 0.12f}, 0.8f));
            b.AddRoundedBox({0.1f, p.cabinTop + 0.05f, cabinMid}, {0.1f, 0.035f, 0.05f}, 0.02f,
                            Surface::Glowing({0.15f, 0.35f, 1.0f}, 0.8f));
            break;
        case CarStyle::Pickup: {
            // An open bed behind the cabin: a dark floor inside four low walls.
            const float bedFront = cabinBack - 0.04f;
            const float bedBack = -halfL + 0.06f;
            const float bedHalfL = (bedFront - bedBack) * 0.5f;
            const float bedMid = (bedFront + bedBack) * 0.5f;
            b.AddBox({0.0f, p.bodyTop + 0.005f, bedMid}, {halfW - 0.06f, 0.01f, bedHalfL - 0.02f},
                     Surface::Matte(kBedFloor));
            for (float side : {-1.0f, 1.0f}) {
                b.AddRoundedBox({side * (halfW - 0.03f), p.bodyTop + 0.07f, bedMid}, {0.03f, 0.07f, bedHalfL},
                                0.015f, paint);
            }
            b.AddRoundedBox({0.0f, p.bodyTop + 0.07f, bedBack}, {halfW - 0.03f, 0.07f, 0.03f}, 0.015f, paint);
            b.AddRoundedBox({0.0f, p.bodyTop + 0.07f, bedFront}, {halfW - 0.03f, 0.07f, 0.025f}, 0.015f,
                            trim);
            break;
        }
        case CarStyle::Van:
            // A stripe along the box in the accent colour.
            for (float side : {-1.0f, 1.0f}) {
                b.AddBox({side * (cabinHalfW * 0.97f + 0.01f), p.bodyTop + 0.03f, cabinMid - 0.1f},
                         {0.008f, 0.03f, cabinHalfL * 0.75f}, accent);
            }
            break;
        case CarStyle::Sport:
            // A racing stripe over hood and roof, and a spoiler at the back.
            b.AddBox({0.0f, p.bodyTop + 0.002f, (cabinFront + halfL) * 0.5f},
                     {0.07f, 0.004f, (halfL - cabinFront) * 0.5f}, accent);
            b.AddBox({0.0f, p.cabinTop + 0.026f, cabinMid}, {0.07f, 0.004f, roofHalfL * 0.9f}, accent);
            for (float side : {-1.0f, 1.0f}) {
                b.AddBox({side * (halfW - 0.12f), p.bodyTop + 0.05f, -halfL + 0.1f}, {0.02f, 0.05f, 0.03f},
                         trim);
            }
            b.AddRoundedBox({0.0f, p.bodyTop + 0.11f, -halfL + 0.1f}, {halfW - 0.02f, 0.02f, 0.07f}, 0.015f,
                            paint);
            break;
        case CarStyle::Sedan:
        case CarStyle::Hatchback:
            break;
    }
    return b.Take();
}

}  // namespace render
