#pragma once
// Continuous contact between two boxes over one physics step. A car can cover half a cell in a
// step; testing only where it ends could let it skip a thin piece, and it would not tell where
// the contact began. The sweep answers both.

#include <optional>

#include "engine/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct SweepHit {
    float fraction = 0.0f;  // share of the step at which the boxes first overlap, 0..1
    Vector3 point{0.0f};    // centre of the region the boxes share at that moment
};

// `moving` travels by `displacement` over the step while `target` stands still (pass relative
// displacements for two movers). The boxes count as in contact once they share more than
// `epsilon` on every axis, as Bounds::Overlaps; a contact at the very start has fraction 0.
std::optional<SweepHit> SweepBox(const Bounds& moving, const Vector3& displacement, const Bounds& target,
                                 float epsilon);

}  // namespace engine
