/*
 * Turns the database's car and obstacle models into pools of reusable scene objects for the
 * selected skins. The Init methods settle which skin object each model gets and store that choice
 * in a creation callback, filed under the model's address. No object is built at that point:
 * GetPooledObject calls the callback when it finds no idle copy, and the callback goes through the
 * current factory. Init must therefore run before a pool is looked up, and running it again
 * replaces the earlier pools.
 */
#include "kit/LevelPoolHandler.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "kit/LevelDatabase.h"
#include "kit/MovableController.h"
#include "kit/ObstacleController.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "LevelPoolHandler";

}  // namespace

// [SECTION] Pool

engine::GameObject* LevelPoolHandler::Pool::GetPooledObject(bool activateObject) {
    for (const engine::Ref<engine::GameObject>& copy : objects_) {
        engine::GameObject* object = copy.Get();
        // Being inactive is the only mark of an idle copy, so there is no separate in-use list to
        // update. A copy waiting for destruction can still be reached and inactive, and handing it
        // out would give the caller an object about to vanish. With `activateObject` false the
        // copy stays idle, so a second call returns the same one until somebody activates it.
        if (object != nullptr && !object->activeSelf() && !object->destroyPending()) {
            if (activateObject) {
                object->SetActive(true);
            }
            return object;
        }
    }
    // Entries of destroyed copies stay in the list, so numbers are not reused: after copies 0, 1
    // and 2, the next is 3 even if copy 1 is gone.
    engine::GameObject& made = create_(static_cast<int>(objects_.size()));
    made.SetActive(activateObject);
    objects_.emplace_back(&made);
    return &made;
}

std::vector<engine::GameObject*> LevelPoolHandler::Pool::Objects() const {
    // A fresh list, so callers can deactivate or destroy objects while walking it. Idle copies are
    // included.
    std::vector<engine::GameObject*> alive;
    for (const engine::Ref<engine::GameObject>& copy : objects_) {
        if (engine::GameObject* object = copy.Get(); object != nullptr) {
            alive.push_back(object);
        }
    }
    return alive;
}

int LevelPoolHandler::Pool::ActiveCount() const {
    int active = 0;
    for (const engine::GameObject* object : Objects()) {
        active += object->activeSelf() ? 1 : 0;
    }
    return active;
}

// [SECTION] Handler

LevelPoolHandler::Factory LevelPoolHandler::DefaultFactory() {
    Factory factory;
    factory.createCar = [](engine::GameObject& parent, const MovableObject& model, const CarPrefab& prefab,
                           int copy) -> engine::GameObject& {
        // The copy number takes part in choosing the mesh, so copies of one car model can differ
        // in looks.
        return MovableController::CreateObject(parent.scene(), &parent, model, prefab.MeshIdForCopy(copy));
    };
    factory.createObstacle = [](engine::GameObject& parent, const Obstacle& model,
                                const ObstacleModels& prefab, ObstacleMotion motion) -> engine::GameObject& {
        return ObstacleController::CreateObject(parent.scene(), &parent, model, prefab.ObstaclePrefab(),
                                                motion);
    };
    return factory;
}

void LevelPoolHandler::InitPools(const LevelDatabase& database, const CarSkinProduct& carSkin,
                                 const EnvironmentSkinProduct& environmentSkin) {
    InitMovablePools(database, carSkin);
    InitObstaclePools(database, environmentSkin);
}

void LevelPoolHandler::InitMovablePools(const LevelDatabase& database, const CarSkinProduct& carSkin) {
    // Old copies go first: overwriting a map entry would drop the pool but leave its objects in
    // the scene.
    DeleteMovablesPools();
    for (const MovableObject& model : database.movableObjects()) {
        const CarPrefab* prefab = model.MovablePrefab(carSkin.movableGameObjects);
        if (prefab == nullptr) {
            engine::Log::Error(kLogSource, "car skin " + std::to_string(carSkin.id) +
                                               " has no object for car model " + std::to_string(model.index) +
                                               "; using its first object");
            prefab = carSkin.movableGameObjects.empty() ? nullptr : &carSkin.movableGameObjects.front();
        }
        // Held by value in the callback, so later copies do not read `carSkin` again. A skin with
        // no objects gives a default CarPrefab.
        const CarPrefab chosen = prefab != nullptr ? *prefab : CarPrefab{};
        movablePools_[&model] =
            std::make_unique<Pool>([this, &model, chosen](int copy) -> engine::GameObject& {
                return factory_.createCar(gameObject(), model, chosen, copy);
            });
    }
}

void LevelPoolHandler::InitObstaclePools(const LevelDatabase& database,
                                         const EnvironmentSkinProduct& environmentSkin) {
    DeleteObstaclePools();
    const std::vector<ObstacleModels>& objects = environmentSkin.obstacleModels;
    for (std::size_t i = 0; i < database.obstacles().size(); ++i) {
        const Obstacle& model = database.obstacles()[i];
        ObstacleModels prefab;
        ObstacleMotion motion = ObstacleMotion::None;
        // Prefab and motion are taken from the same index. With 5 obstacle models and 3 skin
        // objects, models 3 and 4 both get object 0 and its motion; with no skin objects the
        // default prefab and no motion remain.
        if (i < objects.size()) {
            prefab = objects[i];
            motion = environmentSkin.MotionOf(static_cast<int>(i));
        } else {
            engine::Log::Error(kLogSource, "environment skin " + std::to_string(environmentSkin.id) +
                                               " has no object for obstacle model " + std::to_string(i) +
                                               "; using its first object");
            if (!objects.empty()) {
                prefab = objects.front();
                motion = environmentSkin.MotionOf(0);
            }
        }
        obstaclePools_[&model] =
            std::make_unique<Pool>([this, &model, prefab, motion](int) -> engine::GameObject& {
                // `model` refers to the database's own element, not to a loop copy, so it stays
                // valid after the loop moves on.
                return factory_.createObstacle(gameObject(), model, prefab, motion);
            });
    }
}

void LevelPoolHandler::DeleteMovablesPools() {
    DestroyCopies(movablePools_);
}

void LevelPoolHandler::DeleteObstaclePools() {
    DestroyCopies(obstaclePools_);
}

LevelPoolHandler::Pool* LevelPoolHandler::GetMovablePool(const MovableObject& model) {
    // The match is by address: a copy of the model with equal contents finds nothing.
    if (auto found = movablePools_.find(&model); found != movablePools_.end()) {
        return found->second.get();
    }
    engine::Log::Error(kLogSource, "no pool for car model " + std::to_string(model.index));
    return nullptr;
}

LevelPoolHandler::Pool* LevelPoolHandler::GetObstaclePool(const Obstacle& model) {
    if (auto found = obstaclePools_.find(&model); found != obstaclePools_.end()) {
        return found->second.get();
    }
    engine::Log::Error(kLogSource, "no pool for that obstacle model");
    return nullptr;
}

void LevelPoolHandler::ReturnObstaclesToPool() {
    for (auto& [model, pool] : obstaclePools_) {
        for (engine::GameObject* object : pool->Objects()) {
            if (auto* obstacle = object->GetComponent<ObstacleController>(); obstacle != nullptr) {
                obstacle->StopAnimations();
            }
            // Runs even for an object without an ObstacleController, which a custom factory may
            // produce.
            object->SetActive(false);
        }
    }
}

void LevelPoolHandler::ReturnEverythingToPool() {
    ReturnObstaclesToPool();
    for (auto& [model, pool] : movablePools_) {
        for (engine::GameObject* object : pool->Objects()) {
            if (auto* car = object->GetComponent<MovableController>(); car != nullptr) {
                car->Disable();
            } else {
                object->SetActive(false);
            }
        }
    }
}

void LevelPoolHandler::OnDestroy() {
    // The scene destroys the copies with their parent; only the pools go here.
    movablePools_.clear();
    obstaclePools_.clear();
}

void LevelPoolHandler::DestroyCopies(std::map<const void*, std::unique_ptr<Pool>>& pools) {
    for (auto& [model, pool] : pools) {
        for (engine::GameObject* object : pool->Objects()) {
            object->scene().Destroy(*object);
        }
    }
    // Frees the Pool objects at once, so pointers from GetMovablePool or GetObstaclePool must not
    // be kept across a rebuild.
    pools.clear();
}

}  // namespace kit
