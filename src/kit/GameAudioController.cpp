/*
 * Sends every sound through Play, which reads the volume afresh, so a changed setting counts from
 * the next sound on. Bounces pass PlayBounce first, which thins them out by the runtime's clock,
 * separately for spawn and hide. Setup must have supplied the clips and Awake the source before
 * anything is heard.
 */
#include "kit/GameAudioController.h"

#include <algorithm>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "kit/PrefsSettings.h"

namespace kit {

GameAudioController* GameAudioController::Find(const engine::Scene& scene) {
    return scene.FindObjectOfType<GameAudioController>();
}

void GameAudioController::Setup(const engine::ClipLibrary* clips, const PrefsSettings* settings) {
    clips_ = clips;
    settings_ = settings;
}

void GameAudioController::PlayBounceSpawn(float pitch) {
    PlayBounce(lastSpawnBounce_, pitch);
}

void GameAudioController::PlayBounceHide(float pitch) {
    PlayBounce(lastHideBounce_, pitch);
}

void GameAudioController::PlayHorn() {
    Play(kHornClip, 1.0f);
}

void GameAudioController::PlayCrash() {
    Play(kCrashClip, 1.0f);
}

void GameAudioController::PlayObstacleHit() {
    Play(kObstacleHitClip, 1.0f);
}

void GameAudioController::PlayDriveAway() {
    Play(kDriveAwayClip, 1.0f);
}

void GameAudioController::PlayButton() {
    Play(kButtonClip, 1.0f);
}

void GameAudioController::PlayCoin() {
    Play(kCoinClip, 1.0f);
}

void GameAudioController::PlayWin() {
    Play(kWinClip, 1.0f);
}

float GameAudioController::Volume() const {
    if (settings_ == nullptr) {
        return 1.0f;
    }
    return std::clamp(settings_->GetFloat(PrefsSettings::Key::Volume), 0.0f, 1.0f);
}

void GameAudioController::Awake() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (source_ == nullptr) {
        source_ = &gameObject().AddComponent<engine::AudioSource>();
    }
}

void GameAudioController::Play(std::string_view clip, float pitch) {
    const float volume = Volume();
    // Silence for a missing clip library or source is deliberate: callers need not check the
    // setup.
    if (volume <= 0.0f || clips_ == nullptr || source_ == nullptr) {
        return;
    }
    // One-shots take the source's pitch when they start, so each sound sets its own.
    source_->SetPitch(pitch);
    source_->PlayOneShot(clips_->Get(clip), volume);
}

// The caller passes the time of its own kind of bounce, and a negative value means none has played
// yet. A dropped bounce leaves that time alone: of bounces at 1.00, 1.05 and 1.08 s the second is
// dropped and the third plays, 0.08 s after the first.
void GameAudioController::PlayBounce(double& lastPlayed, float pitch) {
    const double now = runtime().clock().time();
    // The tolerance lets a bounce through that comes just at the gap but falls short of it by
    // rounding.
    if (lastPlayed >= 0.0 && now - lastPlayed < kBounceRepeatGap - engine::GameClock::kTimeTolerance) {
        return;
    }
    // A muted bounce still counts as the last one: turning the sound up mid-cascade must not
    // let two bounces through at once.
    lastPlayed = now;
    Play(kBounceClip, pitch);
}

}  // namespace kit
