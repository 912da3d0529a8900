/*
 * Plays clips through emscripten's OpenAL in the browser. Play decodes a file into a buffer once
 * per path, takes an idle source from a growing pool, sets it up and gives it a new voice id; the
 * other calls find the source by that id. A voice's volume is its source's gain and the master
 * volume is the listener's, so OpenAL multiplies them itself. Without a context the pool stays
 * empty and calls do nothing audible.
 */
#include "render/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace render {
namespace {

constexpr const char* kSource = "OpenAlAudioBackend";

// Resumes every AudioContext emscripten's OpenAL made inside a gesture the browser counts as one
// (a touch ends with touchend, a mouse press starts with mousedown). It keeps listening: a phone
// may suspend the sound again (a call, another tab's audio), and the next touch brings it back.
EM_JS(void, zelbar_audio_resume_on_gesture, (), {
    function resume() {
        // Does nothing when the page has no OpenAL runtime object to look through.
        if (typeof AL == 'undefined')
            return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            // A context that already runs is left alone, so the handler costs little on the many
            // gestures that need nothing.
            if (context && context.audioCtx && context.audioCtx.state != 'running')
                context.audioCtx.resume();
        }
    }
    [ 'pointerup', 'touchend', 'mousedown', 'keydown', 'click' ].forEach(
        function(name) { window.addEventListener(name, resume, true); });
});

// 1 while the current context's sound reaches the speakers.
EM_JS(int, zelbar_audio_running, (), {
    return typeof AL != 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx &&
                   AL.currentCtx.audioCtx.state == 'running'
               ? 1
               : 0;
});

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    // A null context covers a missing device too. The cleanup below goes in reverse order, since a
    // device can be closed only after its contexts are gone.
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        engine::Log::Warning(kSource, "no audio device: the game plays silent");
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
        return;
    }
    // Stored only once everything has succeeded, so a non-null context_ means the sound is usable,
    // and the other methods test just that.
    device_ = device;
    context_ = context;
    // The listeners stay on the window for the life of the page and run in the capture phase, so
    // they see a gesture before the element under it handles it.
    zelbar_audio_resume_on_gesture();
    engine::Log::Info(kSource, "audio on the browser's OpenAL; it starts at the first touch, click or key");
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (context_ == nullptr) {
        return;
    }
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (const Source& source : sources_) {
        alSourceStop(source.id);
        alDeleteSources(1, &source.id);
    }
    for (const auto& [path, buffer] : buffers_) {
        // 0 stands for a file that could not be decoded and has nothing to delete.
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
        }
    }
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

engine::VoiceId OpenAlAudioBackend::Play(const engine::AudioClip& clip,
                                         const engine::PlaySettings& settings) {
    // While the browser holds the sound back, a short effect is dropped, as it would otherwise be
    // heard late, when the sound resumes. A loop is started anyway, so music is there from the
    // first gesture on.
    if (context_ == nullptr || (!settings.loop && zelbar_audio_running() == 0)) {
        return 0;
    }
    const unsigned buffer = Buffer(clip.path());
    if (buffer == 0) {
        return 0;
    }
    // The pointer is into sources_ and holds only until the pool grows, so it is used up within
    // this call.
    Source* source = FreeSource();
    if (source == nullptr) {
        engine::Log::Warning(kSource, "every source is busy: \"" + clip.name() + "\" is not played");
        return 0;
    }
    // A source accepts a new buffer only when it is not playing, which FreeSource has checked.
    // Buffer, looping, pitch and gain are all set again because a reused source keeps the values
    // of its last voice.
    alSourcei(source->id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source->id, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source->id, AL_PITCH, settings.pitch > 0.0f ? settings.pitch : 1.0f);
    alSourcef(source->id, AL_GAIN, std::clamp(settings.volume, 0.0f, 1.0f));
    alSourcePlay(source->id);
    // Replaces the finished voice's id, which from now on is not found.
    source->voice = nextVoice_++;
    return source->voice;
}

void OpenAlAudioBackend::Stop(engine::VoiceId voice) {
    // The id stays on the source, but a stopped source fails the Playing test, so the voice counts
    // as ended at once.
    if (const Source* source = Find(voice)) {
        alSourceStop(source->id);
    }
}

bool OpenAlAudioBackend::IsPlaying(engine::VoiceId voice) const {
    return Find(voice) != nullptr;
}

void OpenAlAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    if (const Source* source = Find(voice)) {
        alSourcef(source->id, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    }
}

void OpenAlAudioBackend::SetMasterVolume(float volume) {
    // Kept even without a context, so masterVolume() still reports what was set.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (context_ != nullptr) {
        alListenerf(AL_GAIN, masterVolume_);
    }
}

unsigned OpenAlAudioBackend::Buffer(const std::string& path) {
    // A stored 0 is returned as well, so a broken file is tried and logged once.
    if (auto found = buffers_.find(path); found != buffers_.end()) {
        return found->second;
    }
    int channels = 0;
    int rate = 0;
    short* samples = nullptr;
    // Decodes the whole file into 16-bit samples allocated with malloc; the result is the frames
    // per channel, or negative on failure.
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
    ALuint buffer = 0;
    if (frames <= 0 || samples == nullptr || (channels != 1 && channels != 2)) {
        engine::Log::Error(kSource, "cannot decode " + path + " (not a mono or stereo Ogg Vorbis file)");
    } else {
        // Clears an error left by an earlier call, so the check below reports only on this buffer.
        alGetError();
        alGenBuffers(1, &buffer);
        // The size is in bytes: one second of stereo at 44100 Hz is 44100 * 2 * 2 = 176400.
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                     static_cast<ALsizei>(static_cast<std::size_t>(frames) *
                                          static_cast<std::size_t>(channels) * sizeof(short)),
                     rate);
        if (alGetError() != AL_NO_ERROR) {
            engine::Log::Error(kSource, "OpenAL refused the sound of " + path);
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    // OpenAL has its own copy by now, and free accepts the null left by a failed decode.
    std::free(samples);
    buffers_.emplace(path, buffer);
    return buffer;
}

OpenAlAudioBackend::Source* OpenAlAudioBackend::FreeSource() {
    for (Source& source : sources_) {
        // Idle means not playing at this moment; the first such source is reused before new ones
        // are made.
        if (!Playing(source.id)) {
            return &source;
        }
    }
    if (static_cast<int>(sources_.size()) >= kMaxSources) {
        return nullptr;
    }
    // Made in batches, as the mixer allocates channels: most frames need none.
    const int more = sources_.empty() ? kFirstSources : static_cast<int>(sources_.size());
    const std::size_t first = sources_.size();
    for (int i = 0; i < more && static_cast<int>(sources_.size()) < kMaxSources; ++i) {
        ALuint id = 0;
        alGenSources(1, &id);
        // The browser may grant fewer sources than asked for; those made before the error are
        // kept.
        if (alGetError() != AL_NO_ERROR) {
            break;
        }
        sources_.push_back(Source{id, 0});
    }
    // The first of the new sources, or nullptr when none could be made. An index is used because
    // push_back may move the vector's storage.
    return first < sources_.size() ? &sources_[first] : nullptr;
}

const OpenAlAudioBackend::Source* OpenAlAudioBackend::Find(engine::VoiceId voice) const {
    // 0 is what Play returns for a sound that did not start, so it names no voice.
    if (voice == 0) {
        return nullptr;
    }
    for (const Source& source : sources_) {
        if (source.voice == voice) {
            // A source that finished keeps the voice's name until it is reused.
            return Playing(source.id) ? &source : nullptr;
        }
    }
    return nullptr;
}

bool OpenAlAudioBackend::Playing(unsigned source) const {
    // Starts as stopped, so a query that fails reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace render
