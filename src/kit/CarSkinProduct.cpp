/*
 * Picks a pooled copy's colour by remainder: with 3 variants, copy 4 gets ":1", while a negative
 * copy gets the plain id.
 */
#include "kit/CarSkinProduct.h"

namespace kit {

std::string CarPrefab::MeshIdForCopy(int copy) const {
    if (colorVariants <= 1 || copy < 0) {
        return meshId;
    }
    return meshId + ":" + std::to_string(copy % colorVariants);
}

}  // namespace kit
