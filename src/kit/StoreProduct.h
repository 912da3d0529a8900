#pragma once
// One product of the skin store as the store and its listeners see it: which kind it is, and the
// skin record behind it. A product is a view; the records belong to the StoreController that
// handed it out and live as long as that component.
//
//     if (const kit::CarSkinProduct* car = product.AsCarSkinProduct()) { ... }

#include <string>

#include "kit/CarSkinProduct.h"
#include "kit/EnvironmentSkinProduct.h"

namespace kit {

// The numbers are part of the kit: never renumber.
enum class ProductType {
    CharacterSkin = 0,
    EnvironmentSkin = 1,
};

class StoreProduct {
public:
    explicit StoreProduct(const CarSkinProduct& carSkin)
        : type_(ProductType::CharacterSkin), carSkin_(&carSkin) {}
    explicit StoreProduct(const EnvironmentSkinProduct& environmentSkin)
        : type_(ProductType::EnvironmentSkin), environmentSkin_(&environmentSkin) {}

    ProductType type() const { return type_; }
    int id() const { return carSkin_ != nullptr ? carSkin_->id : environmentSkin_->id; }
    const std::string& name() const { return carSkin_ != nullptr ? carSkin_->name : environmentSkin_->name; }
    // Coins; 0 is free and always owned.
    int price() const { return carSkin_ != nullptr ? carSkin_->price : environmentSkin_->price; }

    // The skin record when the product is of that kind, else nullptr.
    const CarSkinProduct* AsCarSkinProduct() const { return carSkin_; }
    const EnvironmentSkinProduct* AsEnvironmentSkinProduct() const { return environmentSkin_; }

private:
    ProductType type_;
    const CarSkinProduct* carSkin_ = nullptr;
    const EnvironmentSkinProduct* environmentSkin_ = nullptr;
};

}  // namespace kit
