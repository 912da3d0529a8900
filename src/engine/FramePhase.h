#pragma once
// Where a frame system (physics, input, rendering, ...) runs inside Runtime::Frame:
//
//   0. Device systems: what the device does outside the game (a full-screen ad and its
//      callbacks). They run first, before the clock starts the frame, and also while the
//      application is paused; Runtime::frameSeconds() is the frame's real time
//   1. Start of components enabled since the last frame
//   2. every fixed step due (50 Hz): FixedUpdate of the components, then FixedStep systems
//   3. BeforeUpdate systems (pointer input dispatch, network polling)
//   4. Update of the components
//   5. routines, then tweens
//   6. AfterUpdate systems (camera follow, UI layout)
//   7. Destroy calls of the frame carried out, then a pending scene load
//   8. Render systems (drawing); these alone also run while the application is paused
//
// Within a phase, systems run by ascending order value, then in the order they were added.

namespace engine {

enum class FramePhase { Device, FixedStep, BeforeUpdate, AfterUpdate, Render };

}  // namespace engine
