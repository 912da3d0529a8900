#pragma once
// The object pools of a level's pieces: one pool per car model of the level database, holding
// copies of the object the selected car skin gives that model, and one per obstacle model,
// holding copies of the selected environment skin's object for it (paired by index). A placed
// piece is an idle copy made active; a piece taken off the board is only made inactive.
//
// A component: the pooled copies are children of its object. The scene builder creates it and
// may hand it a Factory, the one place where a pooled copy gets its collider, body, controller
// and render component; without one, MovableController::CreateObject and
// ObstacleController::CreateObject build them.
//
//     pools.InitPools(database, carSkin, environmentSkin);
//     GameObject* car = pools.GetMovablePool(record.MovableObject())->GetPooledObject(true);
//
// Pools are keyed by the database's model objects, so the database must outlive the pools.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Tracked.h"
#include "kit/CarSkinProduct.h"
#include "kit/EnvironmentSkinProduct.h"
#include "kit/MovableObject.h"
#include "kit/Obstacle.h"

namespace engine {
class GameObject;
}

namespace kit {

class LevelDatabase;

class LevelPoolHandler : public engine::Component {
public:
    // Copies of one object. Copies are made when every copy is in use.
    class Pool {
    public:
        // Makes copy number `copy` (0, 1, ...); it may come back active, the pool idles it.
        using Create = std::function<engine::GameObject&(int copy)>;

        explicit Pool(Create create) : create_(std::move(create)) {}

        // An idle (inactive) copy, made active when `activateObject`.
        engine::GameObject* GetPooledObject(bool activateObject = true);
        // Every copy still alive, in the order they were made.
        std::vector<engine::GameObject*> Objects() const;
        int ActiveCount() const;

    private:
        Create create_;
        std::vector<engine::Ref<engine::GameObject>> objects_;
    };

    struct Factory {
        std::function<engine::GameObject&(engine::GameObject& parent, const MovableObject& model,
                                          const CarPrefab& prefab, int copy)>
            createCar;
        std::function<engine::GameObject&(engine::GameObject& parent, const Obstacle& model,
                                          const ObstacleModels& prefab, ObstacleMotion motion)>
            createObstacle;
    };

    // The kit's own builders (MovableController::CreateObject, ObstacleController::CreateObject).
    static Factory DefaultFactory();
    // Applies to copies made from now on.
    void SetFactory(Factory factory) { factory_ = std::move(factory); }

    // Both kinds of pools for the selected skins, replacing any that exist.
    void InitPools(const LevelDatabase& database, const CarSkinProduct& carSkin,
                   const EnvironmentSkinProduct& environmentSkin);
    // A model whose index is outside the skin's list is logged and drawn with the skin's first
    // object, so the level stays playable.
    void InitMovablePools(const LevelDatabase& database, const CarSkinProduct& carSkin);
    // An environment skin with too few obstacle objects: the missing ones are logged and drawn
    // with its first object.
    void InitObstaclePools(const LevelDatabase& database, const EnvironmentSkinProduct& environmentSkin);
    // Destroys the pools' copies (at the end of the frame) and forgets the pools.
    void DeleteMovablesPools();
    void DeleteObstaclePools();

    // The pool of one model, or nullptr (logged) for a model the pools were not built for.
    Pool* GetMovablePool(const MovableObject& model);
    Pool* GetObstaclePool(const Obstacle& model);

    // Every obstacle copy back in its pool: animations stopped, inactive.
    void ReturnObstaclesToPool();
    // Every copy of both kinds back in its pool; cars are disabled (MovableController::Disable).
    void ReturnEverythingToPool();

protected:
    void OnDestroy() override;

private:
    static void DestroyCopies(std::map<const void*, std::unique_ptr<Pool>>& pools);

    Factory factory_ = DefaultFactory();
    std::map<const void*, std::unique_ptr<Pool>> movablePools_;
    std::map<const void*, std::unique_ptr<Pool>> obstaclePools_;
};

}  // namespace kit
