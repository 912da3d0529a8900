/*
 * Plays the voices through one path: the public methods end in Play, which asks VolumeOf for the
 * clip's volume and drops a silent clip. The music goes through ApplyMusicVolume instead, because
 * it loops as the source's own clip. Awake secures the source that Start uses, and Start hands
 * Music over once, so LoadClips has to run before Start. The positions in the crash and exit lists
 * pass through LoadIndex and SaveIndex, which carry on without a store.
 */
#include "game/ui/Sound.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "game/core/GameController.h"
#include "platform/SaveDataStore.h"

namespace game {

namespace {

constexpr std::string_view kLogSource = "Sound";

}  // namespace

void Sound::LoadClips(const engine::ClipLibrary& clips, platform::LanguageType language) {
    const std::string voice = language == platform::LanguageType::English ? "voice.en." : "voice.fa.";
    WelcomVoice = clips.Get(voice + "welcome");
    LoseVoice = clips.Get(voice + "lose");
    PayVoice = clips.Get(voice + "pay");
    CrashList = clips.GetNumbered("voice.fa.crash.");
    ExitList = clips.GetNumbered("voice.fa.exit.");
    Music = clips.Get("music.main");
    SpinStart = clips.Get("effect.spin");
    SpinReward = clips.Get("effect.spin_reward");
}

int Sound::onExt() const {
    return LoadIndex(SaveKeys::kOnExt);
}

void Sound::SetOnExt(int value) {
    SaveIndex(SaveKeys::kOnExt, value);
}

int Sound::onCrash() const {
    return LoadIndex(SaveKeys::kOnCrash);
}

void Sound::SetOnCrash(int value) {
    SaveIndex(SaveKeys::kOnCrash, value);
}

void Sound::PlayWelcomVoice() {
    playAudioWithDelay(WelcomVoice, kWelcomeDelay);
}

void Sound::PlayPayVoice() {
    playAudioWithDelay(PayVoice, 0.0);
}

void Sound::PlayLoseVoice() {
    playAudioWithDelay(LoseVoice, 0.0);
}

void Sound::playRandomCrashVoice() {
    if (!IsEnglish()) {
        PlayNextLine(CrashList, SaveKeys::kOnCrash);
    }
}

void Sound::playRandomExitVoice() {
    if (!IsEnglish()) {
        PlayNextLine(ExitList, SaveKeys::kOnExt);
    }
}

void Sound::Play(const engine::AudioClipPtr& clip) {
    const float volume = VolumeOf(clip);
    if (source != nullptr && volume > 0.0f) {
        source->PlayOneShot(clip, volume);
    }
}

void Sound::ApplyMusicVolume() {
    if (source == nullptr) {
        return;
    }
    const float volume = VolumeOf(Music);
    source->SetClipVolume(volume);
    // The isPlaying test keeps a running loop from being started again. Music that was off at
    // Start has never been played, so its first volume above 0 starts it here.
    if (volume > 0.0f && !source->isPlaying()) {
        source->Play();
    }
}

void Sound::playAudioWithDelay(engine::AudioClipPtr clip, double Secound) {
    StartRoutine(DelayedPlay(std::move(clip), Secound));
}

void Sound::Awake() {
    source = gameObject().GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = &gameObject().AddComponent<engine::AudioSource>();
    }
}

void Sound::Start() {
    source->SetClip(Music);
    source->SetLoop(true);
    ApplyMusicVolume();
}

// The clip is a by-value parameter because the routine outlives the call that started it; a
// reference could dangle during the wait. The volume is looked up after the wait, so a switch
// turned off meanwhile silences the voice.
engine::Routine Sound::DelayedPlay(engine::AudioClipPtr clip, double seconds) {
    co_await engine::WaitSeconds(seconds);
    Play(clip);
}

void Sound::PlayNextLine(const std::vector<engine::AudioClipPtr>& list, const SaveKey<std::int32_t>& key) {
    if (list.empty()) {
        engine::Log::Warning(kLogSource, "no lines for '" + std::string(key.name) + "': nothing plays");
        return;
    }
    const int count = static_cast<int>(list.size());
    int index = LoadIndex(key);
    // A list shortened by an update can leave a saved position past its end: start it over.
    if (index < 0 || index >= count) {
        index = 0;
    }
    Play(list[static_cast<std::size_t>(index)]);
    // With three lines and 2 saved, the third line plays, 3 is written and read back as equal to
    // the count, and 0 replaces it. Without a store the write is dropped and the next call starts
    // from the key's default again.
    SaveIndex(key, index + 1);
    if (LoadIndex(key) == count) {
        SaveIndex(key, 0);
    }
}

bool Sound::IsEnglish() const {
    // With no controller the answer is false, so the crash and exit lines play.
    return GameController::instance != nullptr &&
           GameController::instance->Language() == platform::LanguageType::English;
}

float Sound::VolumeOf(const engine::AudioClipPtr& clip) const {
    if (!soundSettings) {
        return 1.0f;
    }
    // The kind is told by comparing with the clips held in this component, so a clip must be one
    // of these members to count as music or effect.
    if (clip == Music) {
        return soundSettings->Volume(SoundSwitch::Music);
    }
    if (clip == SpinStart || clip == SpinReward) {
        return soundSettings->Volume(SoundSwitch::Effects);
    }
    return soundSettings->Volume(SoundSwitch::Voices);
}

int Sound::LoadIndex(const SaveKey<std::int32_t>& key) const {
    if (saveData == nullptr) {
        // The flag is mutable so that this const read can log the missing store once instead of at
        // every line.
        if (!reportedMissingStore_) {
            engine::Log::Error(kLogSource, "no save-data store: the voice lines start from the first");
            reportedMissingStore_ = true;
        }
        return key.defaultValue;
    }
    return saveData->Load(key);
}

void Sound::SaveIndex(const SaveKey<std::int32_t>& key, int value) {
    if (saveData != nullptr) {
        saveData->Save(key, value);
    }
}

}  // namespace game
