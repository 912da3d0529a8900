// What one physics step of a busy lot costs: 60 standing boxes (obstacles and parked cars) and
// 10 cars driving back and forth across them, meeting and leaving boxes as they go; and one
// press ray from the camera into that lot.

#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 6;
constexpr int kMovers = 10;
constexpr float kStep = 0.02f;

struct Lot {
    Lot() : physics(engine::PhysicsWorld::Install(runtime)) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                engine::GameObject& piece = runtime.scene().CreateGameObject("piece");
                piece.SetLayer(row % 2 == 0 ? 8 : 9);
                piece.transform().SetPosition({static_cast<float>(column), 0.5f, static_cast<float>(row)});
                piece.AddComponent<engine::BoxCollider>();
            }
        }
        for (int i = 0; i < kMovers; ++i) {
            engine::GameObject& car = runtime.scene().CreateGameObject("car");
            car.SetLayer(8);
            car.transform().SetPosition({-2.0f, 0.5f, static_cast<float>(i % kRows) + 0.5f});
            car.AddComponent<engine::BoxCollider>(engine::Vector3(0.0f), engine::Vector3(0.9f, 1.0f, 1.9f));
            movers.push_back(&car.AddComponent<engine::Rigidbody>());
        }
        engine::GameObject& eye = runtime.scene().CreateGameObject("Main Camera");
        eye.transform().SetPosition({4.5f, 14.0f, -6.0f});
        eye.transform().SetEulerAngles({58.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<engine::Camera>();
    }

    // Half a cell a step (a car at full speed), turning at either end of the lot.
    void Drive() {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const engine::Vector3 at = movers[i]->position();
            if (at.x > kColumns + 1.0f || at.x < -2.0f) {
                speeds[i] = -speeds[i];
            }
            movers[i]->MovePosition(at + engine::Vector3(speeds[i] * kStep, 0.0f, 0.0f));
        }
    }

    engine::Runtime runtime;
    engine::PhysicsWorld& physics;
    std::vector<engine::Rigidbody*> movers;
    std::vector<float> speeds = std::vector<float>(kMovers, 25.0f);
    engine::Camera* camera = nullptr;
};

void BM_PhysicsStep60Boxes10Movers(benchmark::State& state) {
    Lot lot;
    for (auto _ : state) {
        lot.Drive();
        lot.physics.Step(kStep);
    }
}
BENCHMARK(BM_PhysicsStep60Boxes10Movers);

void BM_PressRayIntoTheLot(benchmark::State& state) {
    Lot lot;
    const engine::Vector3 cell = lot.camera->WorldToScreenPoint({6.0f, 1.0f, 3.0f});
    for (auto _ : state) {
        benchmark::DoNotOptimize(lot.physics.Raycast(lot.camera->ScreenPointToRay({cell.x, cell.y}), 200.0f,
                                                     engine::Layers::Mask(8)));
    }
}
BENCHMARK(BM_PressRayIntoTheLot);

}  // namespace
BENCHMARK_MAIN();
