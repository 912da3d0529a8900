#pragma once
// Puts the simulated phone and its two ad networks into a runtime: the engine::AdOverlay the
// window draws, the SimulatedAdDevice (settings, records), the platform::AdMediationSdk and the
// platform::AdPlacementSdk services, the Device frame system that runs them, and the input
// system's filter that gives presses on the overlay to them. A second call returns the device
// already installed and changes nothing.

#include "services/AdSimulationSettings.h"

namespace engine {
class Runtime;
}

namespace services {

class SimulatedAdDevice;

SimulatedAdDevice& InstallSimulatedAds(engine::Runtime& runtime, const AdSimulationSettings& settings = {});

}  // namespace services
