/*
 * Writes volumes straight into the two stores behind the sound settings and checks what is read
 * back: a number outside 0 to 1 becomes the nearer end, and NaN becomes full volume.
 */
#include "game/ui/SoundSettings.h"

#include <gtest/gtest.h>

#include <limits>

#include "doubles/InMemoryPreferencesStore.h"
#include "engine/Log.h"
#include "kit/PrefsSettings.h"

namespace game {
namespace {

// A damaged store never makes a sound louder than full or quieter than off, and says so once.
TEST(SoundSettings, AStoredVolumeOutsideItsRangeReadsAsTheNearestEndOrFull) {
    struct Case {
        float stored;
        float read;
    };
    for (const Case& c : {Case{-2.0f, 0.0f}, Case{7.0f, 1.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1.0f}, Case{0.25f, 0.25f}}) {
        SCOPED_TRACE(c.stored);
        // Fresh stores and settings for each row, so the warning count starts from nothing.
        doubles::InMemoryPreferencesStore preferences;
        kit::PrefsSettings settings(preferences, kit::PrefsSettings::BuiltInInitialValues());
        // The music volume lives in the preferences and the effects volume in the kit's settings,
        // so both get the damaged value.
        preferences.SetFloat("music_volume", c.stored);
        settings.SetFloat(kit::PrefsSettings::Key::Volume, c.stored);
        const SoundSettings sound(preferences, settings);
        engine::CaptureLog log;
        EXPECT_EQ(sound.Volume(SoundSwitch::Music), c.read);
        EXPECT_EQ(sound.Volume(SoundSwitch::Effects), c.read);
        // Two damaged volumes are read but one warning is expected. The NaN row expects it as
        // well, since NaN equals nothing.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.read == c.stored ? 0 : 1);
    }
}

}  // namespace
}  // namespace game
