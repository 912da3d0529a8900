#pragma once
// The game's short sounds: the bounce of pieces popping in and out, the horn, crashes, the
// obstacle hit, a car driving away, buttons and coins. A runtime service:
//
//     runtime.services().Emplace<kit::GameAudioController>(runtime.clock(), &settings, play);
//
// `play` hands a clip name of assets/audio/clips.json to whatever plays sounds (the audio
// engine's source in the game, a recorder in tests). Every sound plays at the persisted
// `Volume`; at 0 nothing plays at all. A bounce that comes less than 0.07 s after the previous
// bounce of the same kind (spawn or hide) is dropped: a crowded lot pops ten pieces in 0.16 s,
// and stacked copies of one short sound only get louder, not livelier.

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameClock;
}

namespace kit {

class PrefsSettings;

class GameAudioController {
public:
    static constexpr double kBounceRepeatGap = 0.07;
    static constexpr std::string_view kBounceClip = "effect.bounce";
    static constexpr std::string_view kHornClip = "effect.horn";
    static constexpr std::string_view kCrashClip = "effect.crash";
    static constexpr std::string_view kObstacleHitClip = "effect.obstacle_hit";
    static constexpr std::string_view kDriveAwayClip = "effect.drive_away";
    static constexpr std::string_view kButtonClip = "effect.button";
    static constexpr std::string_view kCoinClip = "effect.coin";

    using PlayClip = std::function<void(std::string_view clip, float pitch, float volume)>;

    // `settings` may be null (full volume); both it and `clock` must outlive the controller.
    GameAudioController(const engine::GameClock& clock, const PrefsSettings* settings, PlayClip play);

    void PlayBounceSpawn(float pitch);
    void PlayBounceHide(float pitch);
    void PlayHorn();
    void PlayCrash();
    void PlayObstacleHit();
    void PlayDriveAway();
    void PlayButton();
    void PlayCoin();

    // The persisted volume, clamped to 0..1.
    float Volume() const;

private:
    void Play(std::string_view clip, float pitch);
    void PlayBounce(double& lastPlayed, float pitch);

    const engine::GameClock& clock_;
    const PrefsSettings* settings_;
    PlayClip play_;
    double lastSpawnBounce_ = -1.0;
    double lastHideBounce_ = -1.0;
};

}  // namespace kit
