/*
 * Gives each solve status a fixed text; a value outside the enum matches no case and comes out as
 * "unknown".
 */
#include "solver/SolveResult.h"

namespace solver {

const char* ToString(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved:
            return "solved";
        case SolveStatus::Unsolvable:
            return "unsolvable";
        case SolveStatus::GaveUp:
            return "gave up";
        case SolveStatus::InvalidBoard:
            return "invalid board";
    }
    return "unknown";
}

}  // namespace solver
