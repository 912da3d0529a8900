/*
 * Solves each level of the database and collects what is wrong with it as text, one LevelCheck per
 * level in id order. CheckLevel has to run first for a level: it fills check.solved, and
 * CheckTutorial counts down from the optimum found there. A map of canonical boards, shared by the
 * whole run, finds duplicates.
 */
#include "app/levels/LevelValidator.h"

#include "kit/LevelBoard.h"
#include "solver/Canonical.h"
#include "solver/Solver.h"

#include <map>

namespace levels {

namespace {

constexpr int kSecondsPerMove = 4;
constexpr int kSecondsToDriveOff = 6;

// Replays the moves on its own copy of the board, so the caller's board stays as it was for later
// checks. Any outcome other than Slid or Left ends the replay as a failure.
bool StoredSolutionClears(solver::Board board, const kit::Level& level) {
    for (const kit::SolutionMove& move : level.solution) {
        const solver::MoveOutcome outcome = solver::ApplyMove(board, kit::MoveOf(move));
        if (outcome != solver::MoveOutcome::Slid && outcome != solver::MoveOutcome::Left) {
            return false;
        }
    }
    return board.IsWon();
}

void CheckLevel(const kit::Level& level, LevelCheck& check) {
    const solver::Board board = kit::BoardOf(level);
    check.solved = solver::Solve(board);
    // Without a solution there is no optimum to compare with, so the checks below are skipped and
    // the solver's status is the one problem reported here.
    if (!check.solved.Solved()) {
        std::string problem = solver::ToString(check.solved.status);
        if (check.solved.status == solver::SolveStatus::GaveUp) {
            problem += " after " + std::to_string(check.solved.statesExplored) + " states";
        }
        if (!check.solved.error.empty()) {
            problem += ": " + check.solved.error;
        }
        check.problems.push_back(problem);
        return;
    }
    const int optimum = check.solved.OptimalMoves();
    if (level.optimalMoves != optimum) {
        check.problems.push_back("stores optimalMoves " + std::to_string(level.optimalMoves) +
                                 ", the optimum is " + std::to_string(optimum));
    }
    // Both halves are needed: a replay can clear the lot in too many moves, and a list of the
    // right length can fail to clear it.
    if (static_cast<int>(level.solution.size()) != optimum || !StoredSolutionClears(board, level)) {
        check.problems.push_back("the stored solution is not a shortest one that clears the lot");
    }
    // A limit equal to the optimum passes.
    if (level.MoveLimit && level.CountMoveLimit < optimum) {
        check.problems.push_back("allows " + std::to_string(level.CountMoveLimit) +
                                 " moves, the optimum is " + std::to_string(optimum));
    }
    if (level.TimerLimit && level.LimitTimeSecound < FairSeconds(optimum)) {
        check.problems.push_back("allows " + std::to_string(level.LimitTimeSecound) +
                                 " seconds, fewer than the " + std::to_string(FairSeconds(optimum)) +
                                 " that " + std::to_string(optimum) + " moves need");
    }
}

// Plays the steps on a board that starts as the level's own. Before each step, remaining is the
// fewest moves that still clear that board. The first bad step ends the check, because later steps
// build on the position it would leave.
void CheckTutorial(const kit::TutorialInfo& tutorial, LevelCheck& check) {
    solver::Board board = kit::BoardOf(tutorial.level());
    int remaining = check.solved.OptimalMoves();
    for (int i = 0; i < tutorial.StepsCount(); ++i) {
        const kit::TutorialInfo::TutorialStep step = tutorial.GetStep(i);
        const std::string name = "tutorial step " + std::to_string(i) + " (car " +
                                 std::to_string(step.carId) + " " + kit::ToString(step.direction) + ")";
        const std::optional<solver::Move> move = kit::MoveOfSwipe(board, step);
        if (!move) {
            check.problems.push_back(name + " names no car on the lot that drives that way");
            return;
        }
        solver::Board next = board;
        const solver::MoveOutcome outcome = solver::ApplyMove(next, *move);
        const solver::SolveResult after = solver::Solve(next);
        // Solving again after the step shows whether it was optimal: with 5 moves remaining, the
        // new board must need exactly 4. A detour leaves 5 or more, and -1 marks a board the
        // solver did not solve.
        const int left = next.IsWon() ? 0 : (after.Solved() ? after.OptimalMoves() : -1);
        if (outcome == solver::MoveOutcome::Blocked || left != remaining - 1) {
            check.problems.push_back(name + " is not a move of a shortest solution");
            return;
        }
        board = next;
        remaining = left;
    }
}

}  // namespace

int FairSeconds(int optimalMoves) {
    // For 10 moves this gives 4 * 10 + 6 = 46, so a limit of 45 seconds is reported and 46 passes.
    return kSecondsPerMove * optimalMoves + kSecondsToDriveOff;
}

int ValidationReport::Solvable() const {
    int count = 0;
    for (const LevelCheck& check : levels) {
        count += check.solved.Solved() ? 1 : 0;
    }
    return count;
}

// Counts levels, not problems. A solvable level can fail too, so this and Solvable() may add up to
// more than the number of levels.
int ValidationReport::Failing() const {
    int count = 0;
    for (const LevelCheck& check : levels) {
        count += check.problems.empty() ? 0 : 1;
    }
    return count;
}

ValidationReport Validate(const kit::LevelDatabase& database, const kit::TutorialDatabase* tutorials) {
    ValidationReport report;
    std::map<std::string, int> boards;
    for (int id = 0; id < database.LevelsCount(); ++id) {
        const kit::Level& level = *database.GetLevel(id);
        LevelCheck check;
        check.level = id;
        CheckLevel(level, check);
        // emplace keeps the first id stored for a board, so if levels 3, 7 and 9 match, both 7 and
        // 9 are reported against 3. Unsolved levels take part as well.
        const auto [seen, added] = boards.emplace(solver::CanonicalForm(kit::BoardOf(level)), id);
        if (!added) {
            check.problems.push_back("the same board as level " + std::to_string(seen->second));
        }
        if (tutorials != nullptr && check.solved.Solved()) {
            if (const kit::TutorialInfo* tutorial = tutorials->GetTutorial(level)) {
                CheckTutorial(*tutorial, check);
            }
        }
        report.levels.push_back(std::move(check));
    }
    return report;
}

}  // namespace levels
