#pragma once
// The animations every Animator knows from the start, by the trigger names the game fires:
//
//   "Show" / "Hide"       a popup pops in (alpha 0 to 1, scale 0.8 to 1 with a slight overshoot,
//                         0.25 s) or fades out (to alpha 0 and scale 0.8, 0.2 s). A hidden popup
//                         keeps its object active; its faded canvas group lets presses through.
//   "MoveIn" / "MoveOut"  a slide in from 1200 units left of its laid-out place, or out to 1200
//                         units right of it (0.5 s).
//   "show"                the limit panel appears: alpha 0 to 1 and scale 1.3 to 1 (0.3 s).
//   "DrawerOpen"          a drawer unfolds from its pivot edge: alpha 0 to 1 and height 0.3 to
//                         full with a slight overshoot (0.25 s).
//   "DrawerClose"         it folds back: from its current alpha and height to 0 and 0.3 (0.15 s).
//   "Star0" ... "Star5"   a star row lights its first N children "Star1".."Star5" (gold) and dims
//                         the rest (grey), each from its current colour over 0.15 s; "Star0"
//                         dims them all.

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

inline constexpr Color kStarLit{1.0f, 0.8f, 0.15f, 1.0f};
inline constexpr Color kStarDim{0.45f, 0.45f, 0.45f, 1.0f};
inline constexpr float kSlideDistance = 1200.0f;
inline constexpr std::string_view kDrawerOpenClip = "DrawerOpen";
inline constexpr std::string_view kDrawerCloseClip = "DrawerClose";

std::vector<AnimationClip> BuiltinAnimationClips();

}  // namespace engine
