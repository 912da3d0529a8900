/*
 * Creates the object, adds its RectTransform and returns a reference to that component, not to the
 * object.
 */
#include "engine/ui/CreateUIObject.h"

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& CreateUIObject(Scene& scene, std::string name, GameObject* parent) {
    return scene.CreateGameObject(std::move(name), parent).AddComponent<RectTransform>();
}

}  // namespace engine
