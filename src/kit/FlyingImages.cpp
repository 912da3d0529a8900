/*
 * Keeps a growing pool of pictures under one owner object and converts screen positions into the
 * pictures' frame. Take hands out a picture that the caller places and moves; making it inactive
 * is what returns it to the pool.
 */
#include "kit/FlyingImages.h"

#include "engine/GameObject.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kit {

engine::GameObject& FlyingImages::Take(const std::string& sprite, const engine::Vector2& size) {
    engine::GameObject* taken = nullptr;
    for (const engine::Ref<engine::GameObject>& image : images_) {
        // The reference yields null once its object is destroyed, so such entries are passed over.
        if (engine::GameObject* object = image.Get(); object != nullptr && !object->activeSelf()) {
            taken = object;
            taken->SetActive(true);
            break;
        }
    }
    if (taken == nullptr) {
        Area();  // the pictures are laid out in the owner's rectangle
        engine::RectTransform& rect = engine::CreateUIObject(owner_.scene(), name_, &owner_);
        rect.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
        engine::Image& picture = rect.gameObject().AddComponent<engine::Image>();
        picture.SetRaycastTarget(false);
        taken = &rect.gameObject();
        images_.emplace_back(taken);
    }
    // Size, sprite and scale are set on reused pictures too, since the last flight may have
    // changed them. Position is left to the caller.
    taken->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    taken->GetComponent<engine::Image>()->SetSprite(sprite);
    taken->transform().SetLocalScale(engine::Vector3(1.0f));
    return *taken;
}

std::vector<engine::GameObject*> FlyingImages::Objects() const {
    std::vector<engine::GameObject*> alive;
    for (const engine::Ref<engine::GameObject>& image : images_) {
        if (engine::GameObject* object = image.Get()) {
            alive.push_back(object);
        }
    }
    return alive;
}

engine::RectTransform& FlyingImages::Area() const {
    engine::RectTransform* rect = owner_.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = &owner_.AddComponent<engine::RectTransform>();
        rect->Stretch();
    }
    return *rect;
}

// Takes the target's offset from the owner's lower-left corner in pixels and divides it by the
// owner's pixels per unit. An owner 1000 units wide drawn over 500 pixels has 0.5, so 250 pixels
// become 500 units.
engine::Vector2 FlyingImages::CentreOf(const engine::RectTransform& target) const {
    const engine::RectTransform& rect = Area();
    const engine::Rect onScreen = rect.ScreenRect();
    const engine::Vector2 size = rect.size();
    // An axis without extent falls back to 1, which avoids a division by zero.
    const engine::Vector2 pixelsPerUnit{
        size.x > 0.0f && onScreen.size.x > 0.0f ? onScreen.size.x / size.x : 1.0f,
        size.y > 0.0f && onScreen.size.y > 0.0f ? onScreen.size.y / size.y : 1.0f};
    return (target.ScreenRect().center() - onScreen.min) / pixelsPerUnit;
}

}  // namespace kit
