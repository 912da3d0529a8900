/*
 * Plays clips through SDL_mixer and ties each voice id to the mixer channel it plays on. Play
 * takes a decoded chunk from the cache, finds or allocates a channel and records the voice there;
 * the other calls look the voice up by scanning the channels. Chunks stay cached until the
 * destructor, because channels play straight from their memory. If opening fails, open_ stays
 * false and channels_ stays empty, so later calls find nothing to act on.
 */
#include "render/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "render/audio/PitchShift.h"

namespace render {
namespace {

constexpr const char* kSource = "MixerAudioBackend";
constexpr float kPitchStep = 0.02f;  // pitches closer than this share one resampled copy

int PitchSteps(float pitch) {
    return static_cast<int>(std::lround(pitch / kPitchStep));
}

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(kSource, std::string("no audio: ") + SDL_GetError() + "; the game plays silent");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // Buffers of 1024 frames add about 23 ms of delay at 44100 Hz.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::Warning(kSource,
                             std::string("no audio device: ") + Mix_GetError() + "; the game plays silent");
        // Undoes the two steps that did succeed, since the destructor skips its cleanup when open_
        // is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // The device may not run with the values asked for, so the ones in use are read back; Resample
    // depends on the channel count.
    Mix_QuerySpec(&frequency_, &format, &channelsPerFrame_);
    sixteenBit_ = format == AUDIO_S16SYS;
    if (!sixteenBit_) {
        // Resampling reads 16-bit frames; other formats play at their own pitch.
        engine::Log::Warning(kSource, "the device mixes in a format other than 16-bit: pitch is not applied");
    }
    // An index in channels_ is the mixer's channel number, so the vector is resized together with
    // each allocation.
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
    open_ = true;
    engine::Log::Info(kSource, std::string("audio on ") + SDL_GetCurrentAudioDriver() + " at " +
                                   std::to_string(frequency_) + " Hz");
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) {
        return;
    }
    // The order matters: playback stops before the chunks it reads are freed, and the chunks are
    // freed while the mixer is still open.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::VoiceId MixerAudioBackend::Play(const engine::AudioClip& clip, const engine::PlaySettings& settings) {
    if (!open_) {
        return 0;
    }
    // A pitch of zero or less plays as 1.
    Mix_Chunk* chunk = Chunk(clip.path(), settings.pitch > 0.0f ? settings.pitch : 1.0f);
    if (chunk == nullptr) {
        return 0;
    }
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    // With every channel busy the count doubles (16, 32, 64) and the play is tried once more.
    if (channel < 0 && static_cast<int>(channels_.size()) < kMaxChannels) {
        const int more = std::min(static_cast<int>(channels_.size()) * 2, kMaxChannels);
        channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)));
        channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
        engine::Log::Warning(kSource, "every channel is busy: \"" + clip.name() + "\" is not played");
        return 0;
    }
    const engine::VoiceId voice = nextVoice_++;
    // Overwrites the voice that used this channel before, so its id is no longer found.
    channels_[static_cast<std::size_t>(channel)] = Channel{voice, settings.volume};
    // The channel is known only once the play has started, and it still has the volume of its last
    // voice, so the new one is set straight away.
    ApplyVolume(channel);
    return voice;
}

void MixerAudioBackend::Stop(engine::VoiceId voice) {
    if (const int channel = FindChannel(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[static_cast<std::size_t>(channel)].voice = 0;
    }
}

bool MixerAudioBackend::IsPlaying(engine::VoiceId voice) const {
    return FindChannel(voice) >= 0;
}

void MixerAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    if (const int channel = FindChannel(voice); channel >= 0) {
        // Stored as given; ApplyVolume clamps it. Keeping it per channel lets a master volume
        // change recompute the product.
        channels_[static_cast<std::size_t>(channel)].volume = volume;
        ApplyVolume(channel);
    }
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        ApplyVolume(channel);
    }
}

Mix_Chunk* MixerAudioBackend::Chunk(const std::string& path, float pitch) {
    // When the device is not 16-bit, each pitch maps to the unpitched step, so Resample is not
    // reached.
    const int steps = sixteenBit_ ? PitchSteps(pitch) : PitchSteps(1.0f);
    const std::string key = path + "@" + std::to_string(steps);
    // A stored nullptr counts as found, so a file that failed is neither read nor logged again.
    if (auto found = chunks_.find(key); found != chunks_.end()) {
        return found->second.get();
    }
    ChunkPtr chunk;
    if (steps == PitchSteps(1.0f)) {
        chunk.reset(Mix_LoadWAV(path.c_str()));
        if (!chunk) {
            engine::Log::Error(kSource, "cannot decode " + path + ": " + Mix_GetError());
        }
    } else if (Mix_Chunk* original = Chunk(path, 1.0f); original != nullptr) {
        // Made on the frame that first asks for the pitch; the time it took is there for a report
        // of a stutter.
        const auto started = std::chrono::steady_clock::now();
        // The pitch is rebuilt from the step, so the copy does not depend on which request came
        // first. The original came from a nested call at pitch 1, which takes the loading branch
        // and goes no deeper.
        chunk = Resample(*original, static_cast<float>(steps) * kPitchStep);
        char took[64];
        std::snprintf(
            took, sizeof took, " at pitch %.2f in %.1f ms", static_cast<double>(steps) * kPitchStep,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        engine::Log::Debug(kSource, path + took);
    }
    // Taken before the move below empties `chunk`; the cache owns it and callers only borrow the
    // pointer.
    Mix_Chunk* made = chunk.get();
    chunks_.emplace(key, std::move(chunk));
    return made;
}

MixerAudioBackend::ChunkPtr MixerAudioBackend::Resample(const Mix_Chunk& source, float pitch) const {
    // The copy is owned by the mixer's allocator, so Mix_FreeChunk releases it like any loaded chunk.
    const int width = std::max(channelsPerFrame_, 1);
    const auto* in = reinterpret_cast<const std::int16_t*>(source.abuf);
    // alen counts bytes and a stereo frame takes four, so 176400 bytes are 44100 frames.
    const std::size_t inFrames = source.alen / (sizeof(std::int16_t) * static_cast<std::size_t>(width));
    const std::vector<std::int16_t> shifted = PitchShifted(in, inFrames, width, pitch);
    if (shifted.empty()) {
        return nullptr;
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    const std::size_t bytes = shifted.size() * sizeof(std::int16_t);
    auto* out = static_cast<Uint8*>(SDL_malloc(bytes));
    // Either allocation may have failed alone; SDL_free accepts null, so both are released here.
    if (chunk == nullptr || out == nullptr) {
        SDL_free(chunk);
        SDL_free(out);
        return nullptr;
    }
    std::memcpy(out, shifted.data(), bytes);
    // Tells Mix_FreeChunk to free the sample memory along with the chunk.
    chunk->allocated = 1;
    chunk->abuf = out;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = source.volume;
    return ChunkPtr(chunk);
}

int MixerAudioBackend::FindChannel(engine::VoiceId voice) const {
    // 0 marks a channel without a voice, so looking it up would match an idle one.
    if (voice == 0) {
        return -1;
    }
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        if (channels_[channel].voice == voice) {
            // A channel that finished keeps the voice's name until it is reused.
            return Mix_Playing(static_cast<int>(channel)) != 0 ? static_cast<int>(channel) : -1;
        }
    }
    return -1;
}

// Mixes the voice's own volume with the master and scales to the mixer's 0 to 128: 0.5 with a
// master of 0.5 gives 32.
void MixerAudioBackend::ApplyVolume(int channel) const {
    const float volume =
        std::clamp(channels_[static_cast<std::size_t>(channel)].volume, 0.0f, 1.0f) * masterVolume_;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace render
