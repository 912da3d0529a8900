#pragma once
// The game's voices and music: a voice greets a first launch, thanks a coin purchase and
// consoles a lost level; for Persian players short lines react to crashes and to the last car
// leaving the lot, taken in turn from two lists whose positions are saved ("onCrash", "onExt"),
// so a player hears every line of a list before one repeats. It also loops the background music
// and holds the prize wheel's two clips, which the wheel plays on `source` itself.
//
// One component in the "Game" scene, reached through `instance` (set when it is created, so a
// voice asked for in another component's first frame is not lost). The
// scene builder fills the clips (LoadClips does it from the clip library) and hands over the
// save-data store:
//
//     auto& sound = soundObject.AddComponent<game::Sound>();
//     sound.saveData = &services.saveData;
//     sound.LoadClips(clips, language);
//
// Every clip plays once on `source` as a one-shot, so voices mix over the music and over each
// other and nothing is cut off. Delayed voices are routines of this component: a scene reload
// drops the ones still waiting.
//
// Each clip plays at the volume of its kind (`soundSettings`, the player's switches): the music
// at the music's, the wheel's two clips at the effects', every other clip at the voices'. A clip
// whose volume is 0 when it would start does not start at all; a line in turn still moves its
// saved position on, so the lines come in the same order whether the voices are heard or not.
// The music turned off while it loops is turned down to 0 and comes back where the loop has
// got to (ApplyMusicVolume).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/SingleInstance.h"
#include "engine/audio/AudioClip.h"
#include "game/core/SaveKeys.h"
#include "game/ui/SoundSettings.h"
#include "platform/LanguageType.h"

namespace engine {
class AudioSource;
class ClipLibrary;
}  // namespace engine
namespace platform {
class SaveDataStore;
}

namespace game {

class Sound : public engine::SingleInstance<Sound> {
public:
    static constexpr double kWelcomeDelay = 0.8;

    static inline Sound*& instance = singleInstance_;

    // Scene settings.
    engine::AudioClipPtr WelcomVoice;
    engine::AudioClipPtr LoseVoice;
    engine::AudioClipPtr PayVoice;
    std::vector<engine::AudioClipPtr> CrashList;
    std::vector<engine::AudioClipPtr> ExitList;
    engine::AudioClipPtr Music;
    engine::AudioClipPtr SpinStart;
    engine::AudioClipPtr SpinReward;
    // Where the two list positions are kept; without it they start at 0 every time (logged).
    platform::SaveDataStore* saveData = nullptr;
    // The player's volumes; without them every clip plays at full volume.
    std::optional<SoundSettings> soundSettings;

    // The audio source on the component's own object (added when missing), taken at creation.
    engine::AudioSource* source = nullptr;

    // Fills every clip from the library: the welcome, lose and pay voices in `language`
    // (Persian for any value but English), the crash and exit lines in Persian (only Persian
    // players hear them), the music and the wheel's clips.
    void LoadClips(const engine::ClipLibrary& clips, platform::LanguageType language);

    // The saved position of the next exit / crash line, read from the store at every use.
    int onExt() const;
    void SetOnExt(int value);
    int onCrash() const;
    void SetOnCrash(int value);

    void PlayWelcomVoice();
    void PlayPayVoice();
    void PlayLoseVoice();
    // The next line of each list, in Persian (and any language but English); silent in English.
    void playRandomCrashVoice();
    void playRandomExitVoice();
    // Plays `clip` once, at once, at the volume of its kind.
    void Play(const engine::AudioClipPtr& clip);
    // The music follows its volume now: turned down, up, or started when it was off at the start.
    void ApplyMusicVolume();
    // Waits `Secound` seconds of game time (at least to the next frame), then plays `clip` once.
    void playAudioWithDelay(engine::AudioClipPtr clip, double Secound);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine DelayedPlay(engine::AudioClipPtr clip, double seconds);
    // Plays the saved entry of `list` and moves the saved position on, wrapping to 0.
    void PlayNextLine(const std::vector<engine::AudioClipPtr>& list, const SaveKey<std::int32_t>& key);
    bool IsEnglish() const;
    float VolumeOf(const engine::AudioClipPtr& clip) const;
    int LoadIndex(const SaveKey<std::int32_t>& key) const;
    void SaveIndex(const SaveKey<std::int32_t>& key, int value);

    mutable bool reportedMissingStore_ = false;
};

}  // namespace game
