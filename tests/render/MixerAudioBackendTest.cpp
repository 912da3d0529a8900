// The mixer backend through SDL's "disk" audio driver, which writes what was mixed to a file:
// a played clip leaves sound in it, a pitched one leaves it for a shorter span. Without a
// device the backend is silent and says so.

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "render/audio/MixerAudioBackend.h"
#include "support/RequiredInCi.h"

namespace render {
namespace {

const engine::AudioClip kBounce("effect.bounce",
                                std::string(ZELBAR_ASSETS_DIR) + "/audio/effects/bounce.ogg");

// The 16-bit frames of the file above a small threshold: how much sound the mix held.
// Per process, so parallel test runs never share a file.
std::string TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path().string() + "/zelbar-" + std::to_string(getpid()) + "-" +
           name;
}

int LoudFrames(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int loud = 0;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {  // stereo: one frame is two samples
        std::int16_t left = 0;
        std::int16_t right = 0;
        std::memcpy(&left, &bytes[i], 2);
        std::memcpy(&right, &bytes[i + 2], 2);
        loud += (std::abs(left) > 200 || std::abs(right) > 200) ? 1 : 0;
    }
    return loud;
}

// Plays the bounce to a file through the disk driver and gives the file's loud frames.
int PlayToDisk(float pitch, const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    int loud = -1;
    {
        MixerAudioBackend backend;
        if (!backend.HasDevice()) {
            return -1;
        }
        engine::PlaySettings settings;
        settings.pitch = pitch;
        const engine::VoiceId voice = backend.Play(kBounce, settings);
        EXPECT_NE(voice, 0u);
        EXPECT_TRUE(backend.IsPlaying(voice));
        // The driver mixes in real time on its own thread: wait for the clip to end, then a
        // moment more for the last buffer to reach the file.
        for (int i = 0; i < 500 && backend.IsPlaying(voice); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(backend.IsPlaying(voice));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    loud = LoudFrames(path);
    std::remove(path.c_str());
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    return loud;
}

TEST(MixerAudioBackendTest, PlayedClipIsMixedAndPitchPlaysItFaster) {
    const int normal = PlayToDisk(1.0f, TempFile("mix-normal.raw"));
    if (normal < 0) {
        SKIP_OR_FAIL_IN_CI("SDL has no disk audio driver here");
    }
    const int fast = PlayToDisk(2.0f, TempFile("mix-fast.raw"));
    EXPECT_GT(normal, 1000);  // a bounce is a good part of a second at 44.1 kHz
    EXPECT_NEAR(static_cast<double>(fast) / normal, 0.5, 0.1);
}

TEST(MixerAudioBackendTest, WithoutADeviceTheGamePlaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::CaptureLog log;
    {
        MixerAudioBackend backend;
        EXPECT_FALSE(backend.HasDevice());
        EXPECT_EQ(backend.Play(kBounce, {}), 0u);
        EXPECT_FALSE(backend.IsPlaying(1));
        backend.Stop(1);
        backend.SetMasterVolume(0.5f);
        EXPECT_FLOAT_EQ(backend.masterVolume(), 0.5f);
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "plays silent"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(MixerAudioBackendTest, UndecodableClipIsLoggedAndNotPlayed) {
    const std::string output = TempFile("mix-bad.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    engine::CaptureLog log;
    {
        MixerAudioBackend backend;
        if (!backend.HasDevice()) {
            SKIP_OR_FAIL_IN_CI("SDL has no disk audio driver here");
        }
        const engine::AudioClip missing("effect.missing", TempFile("no-such-clip.ogg"));
        EXPECT_EQ(backend.Play(missing, {}), 0u);
        EXPECT_EQ(backend.Play(missing, {}), 0u);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::remove(output.c_str());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // once, not at every play
}

}  // namespace
}  // namespace render
