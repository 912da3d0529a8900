#pragma once
// The game's short sounds: the bounce of pieces popping in and out, the horn, crashes, the
// obstacle hit, a car driving away, buttons, coins and the jingle of a won level. A component of the game
// scene; it plays through an AudioSource on its own object (added when missing). Pieces find it with
// Find(scene); the scene builder hands it the clip library and the settings:
//
//     auto& audio = soundObject.AddComponent<kit::GameAudioController>();
//     audio.Setup(&clips, &settings);
//
// Every sound plays at the persisted `Volume`; at 0 nothing plays at all. A bounce that comes
// less than 0.07 s after the previous bounce of the same kind (spawn or hide) is dropped: a
// crowded lot pops ten pieces in 0.16 s, and stacked copies of one short sound only get
// louder, not livelier.

#include <string_view>

#include "engine/Component.h"

namespace engine {
class AudioSource;
class ClipLibrary;
class Scene;
}  // namespace engine

namespace kit {

class PrefsSettings;

class GameAudioController : public engine::Component {
public:
    static constexpr double kBounceRepeatGap = 0.07;
    static constexpr std::string_view kBounceClip = "effect.bounce";
    static constexpr std::string_view kHornClip = "effect.horn";
    static constexpr std::string_view kCrashClip = "effect.crash";
    static constexpr std::string_view kObstacleHitClip = "effect.obstacle_hit";
    static constexpr std::string_view kDriveAwayClip = "effect.drive_away";
    static constexpr std::string_view kButtonClip = "effect.button";
    static constexpr std::string_view kCoinClip = "effect.coin";
    static constexpr std::string_view kWinClip = "effect.win";

    // The scene's active controller, or nullptr (then the pieces stay silent).
    static GameAudioController* Find(const engine::Scene& scene);

    // Both must outlive the component; `settings` may be null (full volume). Without clips
    // nothing plays.
    void Setup(const engine::ClipLibrary* clips, const PrefsSettings* settings);

    void PlayBounceSpawn(float pitch);
    void PlayBounceHide(float pitch);
    void PlayHorn();
    void PlayCrash();
    void PlayObstacleHit();
    void PlayDriveAway();
    void PlayButton();
    void PlayCoin();
    void PlayWin();

    // The persisted volume, clamped to 0..1.
    float Volume() const;

protected:
    void Awake() override;

private:
    void Play(std::string_view clip, float pitch);
    void PlayBounce(double& lastPlayed, float pitch);

    engine::AudioSource* source_ = nullptr;
    const engine::ClipLibrary* clips_ = nullptr;
    const PrefsSettings* settings_ = nullptr;
    double lastSpawnBounce_ = -1.0;
    double lastHideBounce_ = -1.0;
};

}  // namespace kit
