/*
 * Turns the skin records read from files into the products the store sells. The two ProductOf
 * overloads each copy one skin's id, name and price and derive one entry per model; From runs them
 * over both lists, and LoadFolder feeds it from a folder. From keeps the order it is given and
 * adds nothing, so lists made by hand need Finish before use.
 */
#include "kit/SkinProducts.h"

namespace kit {

namespace {

CarSkinProduct ProductOf(const CarSkinFile& skin) {
    CarSkinProduct car{skin.id, skin.name, skin.price, {}};
    // The mesh id is built from skin id and model index: skin 3 with two models gives "car:3:0"
    // and "car:3:1". Reordering a skin's models therefore changes which mesh each id names.
    for (std::size_t model = 0; model < skin.models.size(); ++model) {
        car.movableGameObjects.push_back({"car:" + std::to_string(skin.id) + ":" + std::to_string(model),
                                          static_cast<int>(skin.models[model].body.size())});
    }
    return car;
}

// Kinds not listed here get None, so a new obstacle kind that moves by itself needs its own case.
ObstacleMotion MotionOf(ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::RotatingBarrier:
            return ObstacleMotion::Spin;
        case ObstacleKind::Walker:
            return ObstacleMotion::Pace;
        default:
            return ObstacleMotion::None;
    }
}

EnvironmentSkinProduct ProductOf(const EnvironmentSkinFile& skin) {
    EnvironmentSkinProduct environment{skin.id, skin.name, skin.price, {}, {}};
    // Both lists grow together, so obstacleMotions[i] belongs to obstacleModels[i].
    for (std::size_t model = 0; model < skin.obstacles.size(); ++model) {
        environment.obstacleModels.push_back(
            {"obstacle:" + std::to_string(skin.id) + ":" + std::to_string(model)});
        environment.obstacleMotions.push_back(MotionOf(skin.obstacles[model].kind));
    }
    return environment;
}

}  // namespace

SkinProducts SkinProducts::From(const SkinFiles& files) {
    SkinProducts products;
    for (const CarSkinFile& skin : files.carSkins) {
        products.carSkins.push_back(ProductOf(skin));
    }
    for (const EnvironmentSkinFile& skin : files.environmentSkins) {
        products.environmentSkins.push_back(ProductOf(skin));
    }
    return products;
}

SkinProducts SkinProducts::LoadFolder(const std::string& folder) {
    return From(SkinFiles::LoadFolder(folder));
}

// Running this on lists that are already finished adds nothing, because the built-in skin goes
// only into an empty kind.
void SkinProducts::Finish() {
    StandInAndSortById(carSkins, &BuiltInCarSkin, "car");
    StandInAndSortById(environmentSkins, &BuiltInEnvironmentSkin, "environment");
}

// Made from the renderer's built-in skins, so the meshes they name exist.
CarSkinProduct SkinProducts::BuiltInCarSkin() {
    return ProductOf(SkinFiles::BuiltInCarSkin());
}

EnvironmentSkinProduct SkinProducts::BuiltInEnvironmentSkin() {
    return ProductOf(SkinFiles::BuiltInEnvironmentSkin());
}

}  // namespace kit
