#pragma once
// What the game asks of the display's pace, as a phone engine takes it: vertical sync (a frame
// every `vSyncCount` refreshes, 0 for off) and a target frame rate (kPlatformDefault: whatever
// the display or the host holds). One per run, so a setting made in one scene holds in the next.
// The window loop obeys it; headless runs step their frames and never read it.
//
//     engine::FrameRate::Of(runtime).SetTargetFrameRate(45);

namespace engine {

class Runtime;

class FrameRate {
public:
    static constexpr int kPlatformDefault = -1;

    // The run's setting, added (vsync on, the platform's rate) the first time it is asked for.
    static FrameRate& Of(Runtime& runtime);

    int vSyncCount() const { return vSyncCount_; }
    // Counts below 0 are kept at 0 (off).
    void SetVSyncCount(int count) { vSyncCount_ = count > 0 ? count : 0; }

    int targetFrameRate() const { return targetFrameRate_; }
    // Rates of 0 or less mean the platform's own.
    void SetTargetFrameRate(int framesPerSecond) {
        targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : kPlatformDefault;
    }

private:
    int vSyncCount_ = 1;
    int targetFrameRate_ = kPlatformDefault;
};

}  // namespace engine
