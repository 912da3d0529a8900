#pragma once
// Scene builders and tests make UI elements in one line: a new object under `parent` (nullptr:
// at the root) with a RectTransform already on it.

#include <string>

namespace engine {

class GameObject;
class RectTransform;
class Scene;

RectTransform& CreateUIObject(Scene& scene, std::string name, GameObject* parent = nullptr);

}  // namespace engine
