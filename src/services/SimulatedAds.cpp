/*
 * Wires one simulated ad device into the runtime's services and hands it to both networks, so they
 * share its settings, its screen and its records. The overlay comes first because the device is
 * built on it; the device comes before the networks, the frame system and the input filters, which
 * all refer to it.
 */
#include "services/SimulatedAds.h"

#include <memory>

#include "engine/AdOverlay.h"
#include "engine/Runtime.h"
#include "engine/input/InputSystem.h"
#include "services/SimulatedAdDevice.h"
#include "services/SimulatedMediationSdk.h"
#include "services/SimulatedPlacementSdk.h"

namespace services {

SimulatedAdDevice& InstallSimulatedAds(engine::Runtime& runtime, const AdSimulationSettings& settings) {
    if (SimulatedAdDevice* existing = runtime.services().Get<SimulatedAdDevice>()) {
        return *existing;
    }
    engine::AdOverlay& overlay = runtime.services().Emplace<engine::AdOverlay>();
    SimulatedAdDevice& device = runtime.services().Emplace<SimulatedAdDevice>(runtime, overlay, settings);
    runtime.services().Add<platform::AdMediationSdk>(std::make_unique<SimulatedMediationSdk>(device));
    runtime.services().Add<platform::AdPlacementSdk>(std::make_unique<SimulatedPlacementSdk>(device));
    runtime.AddSystem(engine::FramePhase::Device, 0, "ad networks", [&device] { device.Frame(); });
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    // Both filters hold the device by reference, as the frame system does, so it must exist for as
    // long as they can be called.
    input.SetPointerFilter(
        [&device](const engine::RawPointerEvent& event) { return device.TakePointer(event); });
    input.SetKeyFilter([&device](engine::Key key) { return device.TakeKey(key); });
    return device;
}

}  // namespace services
