#pragma once
// One car skin of the store: its name and price, and for every car model of the level
// database (by the model's `index`) the object the pools copy for it.
//
// Cars are drawn by code, so a skin's "object" is what the renderer needs to draw the car:
// the mesh id "car:<skin id>:<model index>" and how many body colours the model comes in
// (each pooled copy takes the next colour, ":<variant>" on the id).

#include <string>
#include <vector>

namespace kit {

struct CarPrefab {
    std::string meshId;  // without the colour variant
    int colorVariants = 1;

    // The mesh id of the `copy`-th pooled copy: colours cycle through the variants.
    std::string MeshIdForCopy(int copy) const;
};

struct CarSkinProduct {
    int id = 0;
    std::string name;
    int price = 0;
    std::vector<CarPrefab> movableGameObjects;
};

}  // namespace kit
