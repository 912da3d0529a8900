/*
 * Builds driving settings from a JSON document, or reports the first thing wrong with it. Both
 * load functions parse into a JSON value and hand it to Read together with the same
 * JsonFieldReader. That reader carries a parse error forward, so Read can refuse the document
 * without looking at it. LoadFileOrBuiltIn turns a failed result into a log entry and the built-in
 * values, so its caller gets usable settings either way.
 */
#include "kit/GameConfigurationsLoader.h"

#include "engine/Log.h"
#include "kit/JsonFieldReader.h"
#include "kit/LevelBounds.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace kit {

namespace {

constexpr std::string_view kLogSource = "GameConfigurationsLoader";

// A positive `value` of at most `bound`.
void CheckRange(JsonFieldReader& fields, const char* field, float value, float bound, const char* unit) {
    // Written as a negated range so that a NaN, which fails the comparison with 0, is refused too.
    // Zero is refused and the bound itself is accepted.
    if (!(value > 0.0f && value <= bound)) {
        fields.Fail(field,
                    "must be above 0 and at most " + std::to_string(static_cast<int>(bound)) + " " + unit);
    }
}

// After a failed parse `root` is still a null value. The Ok() guards keep it from being read, and
// the parse error comes back from the end of the function.
GameConfigurationsLoadResult Read(JsonFieldReader& fields, const nlohmann::json& root) {
    GameConfigurations config;
    if (fields.Ok() && fields.Number(root, "", "maxSpeed", Presence::Required, config.maxSpeed)) {
        CheckRange(fields, "maxSpeed", config.maxSpeed, bounds::kMaxSpeed, "cells a second");
    }
    if (fields.Ok() && fields.Number(root, "", "acceleration", Presence::Required, config.acceleration)) {
        CheckRange(fields, "acceleration", config.acceleration, bounds::kMaxAcceleration,
                   "cells a second per second");
    }
    const nlohmann::json* stages =
        fields.Ok() ? fields.Array(root, "", "collisionData", Presence::Required) : nullptr;
    if (stages != nullptr && stages->empty()) {
        fields.Fail("collisionData", "needs at least one stage");
    }
    // Failing here also stops the loop below through its Ok() test, so an oversized array is not
    // copied into the settings.
    if (stages != nullptr && stages->size() > static_cast<std::size_t>(bounds::kMaxCollisionStages)) {
        fields.Fail("collisionData", "holds " + std::to_string(stages->size()) + " stages, at most " +
                                         std::to_string(bounds::kMaxCollisionStages) + " are allowed");
    }
    for (std::size_t i = 0; stages != nullptr && i < stages->size() && fields.Ok(); ++i) {
        const std::string base = JsonFieldReader::Index("collisionData", i);
        CollisionData stage;
        std::string curve;
        if (fields.String((*stages)[i], base, "easeFunction", Presence::Required, curve)) {
            if (const std::optional<engine::Ease> ease = engine::EaseFromName(curve)) {
                stage.easeFunction = *ease;
            } else {
                fields.Fail(JsonFieldReader::Join(base, "easeFunction"), "unknown curve \"" + curve + "\"");
            }
        }
        // The range is tested only when the read succeeded. A duration of 0 is accepted, unlike
        // the speeds above.
        if (fields.Number((*stages)[i], base, "duration", Presence::Required, stage.duration) &&
            (stage.duration < 0.0f || stage.duration > bounds::kMaxStageSeconds)) {
            fields.Fail(JsonFieldReader::Join(base, "duration"),
                        "must be from 0 to " + std::to_string(static_cast<int>(bounds::kMaxStageSeconds)) +
                            " seconds");
        }
        // The sign gives the side of the tilt, so the bound applies to the size: -4 passes and
        // -90.5 does not.
        if (fields.Number((*stages)[i], base, "offset", Presence::Required, stage.offset) &&
            std::fabs(stage.offset) > bounds::kMaxTiltDegrees) {
            fields.Fail(JsonFieldReader::Join(base, "offset"),
                        "must be from -" + std::to_string(static_cast<int>(bounds::kMaxTiltDegrees)) +
                            " to " + std::to_string(static_cast<int>(bounds::kMaxTiltDegrees)) + " degrees");
        }
        // A stage with a bad member is appended as well, but `config` is dropped below once the
        // reader holds an error.
        config.collisionData.push_back(stage);
    }
    if (!fields.Ok()) {
        return {std::nullopt, fields.Error()};
    }
    return {config, ""};
}

}  // namespace

GameConfigurationsLoadResult GameConfigurationsLoader::LoadFile(const std::string& path) {
    JsonFieldReader fields(path);
    nlohmann::json root;
    // The returned bool can be ignored because the failure stays in `fields`, where Read finds it.
    fields.ParseFile(root);
    return Read(fields, root);
}

// `file` only names the text in error messages; nothing is opened.
GameConfigurationsLoadResult GameConfigurationsLoader::LoadText(std::string_view json,
                                                                const std::string& file) {
    JsonFieldReader fields(file);
    nlohmann::json root;
    fields.Parse(json, root);
    return Read(fields, root);
}

GameConfigurations GameConfigurationsLoader::LoadFileOrBuiltIn(const std::string& path) {
    GameConfigurationsLoadResult result = LoadFile(path);
    if (result.configurations) {
        return *result.configurations;
    }
    engine::Log::Error(kLogSource, result.error + "; using the built-in driving settings instead");
    return BuiltIn();
}

GameConfigurations GameConfigurationsLoader::BuiltIn() {
    // Both speeds are set here rather than left to the member defaults, so changing those defaults
    // does not change the fallback.
    GameConfigurations config;
    config.maxSpeed = 18.0f;
    config.acceleration = 60.0f;
    config.collisionData = {
        {engine::Ease::OutQuad, 0.08f, 8.0f},
        {engine::Ease::InOutSine, 0.12f, -4.0f},
        {engine::Ease::OutBack, 0.15f, 0.0f},
    };
    return config;
}

}  // namespace kit
