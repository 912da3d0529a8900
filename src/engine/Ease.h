#pragma once
// The easing curves of the tween driver. Every curve maps 0 to 0 and 1 to 1; the back curves
// overshoot (back-out passes 1 before settling, back-in dips below 0 first).

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InQuart,
    OutQuart,
    InOutQuart,
};

// The eased progress for linear progress `t` in [0, 1] (clamped).
float Evaluate(Ease ease, float t);

// Curve names as assets write them: "Linear", "InQuad", "OutBack", ... (case-sensitive).
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
