/*
 * Searches packed states for the fewest moves, lowest bound first. Solve checks the board, builds
 * a StateSpace and hands it to Search; Run takes states from the queue and either ends the branch
 * or lets Expand offer the slides that follow. Offer gives each distinct state one index, shared
 * by table_ and nodes_, and records the cheapest way to it. Exits of cars that no other can reach
 * happen within a step, so Replay plays the chain again from the start to list them.
 */
#include "solver/Solver.h"

#include "solver/StateSpace.h"
#include "solver/StateTable.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace solver {

namespace {

// nodes_[i] describes state i of table_, so both have to grow together, as they do in Offer.
struct Node {
    static constexpr int kUnknown = -1;
    static constexpr int kDead = -2;

    uint32_t parent = StateTable::kNone;
    int cost = 0;  // moves from the start
    Move move;     // the move from `parent`, before its lone cars drove out
    // Moves beyond one per car that the state needs at least: 0 when driving out clears it, the
    // number of stuck groups otherwise; kDead when a car is boxed in for good.
    int extra = kUnknown;
    bool closed = false;
};

// Entries are not changed once queued: a cheaper way to a state queues another entry, and Run
// drops the old one because its cost no longer matches.
struct OpenEntry {
    int bound;  // cost + lower bound of the moves still needed
    int cost;
    uint32_t index;
};

// Lowest bound first; among equals the deeper state, which reaches a finished board soonest.
struct LaterFirst {
    // std::priority_queue hands out the greatest entry, so true means that a waits for b: bound 9
    // with cost 5 goes before bound 9 with cost 3.
    bool operator()(const OpenEntry& a, const OpenEntry& b) const {
        return a.bound != b.bound ? a.bound > b.bound : a.cost < b.cost;
    }
};

int CarsOnLot(const StateSpace::Positions& positions) {
    int count = 0;
    for (int position : positions) {
        count += position != StateSpace::kGone ? 1 : 0;
    }
    return count;
}

class Search {
public:
    Search(const StateSpace& space, const SolveLimits& limits)
        : space_(space),
          limits_(limits),
          table_(space.Words()),
          packed_(static_cast<size_t>(space.Words())) {}

    SolveResult Run();

private:
    int Evaluate(const StateSpace::Positions& positions, const StateSpace::Grid& grid) const;
    void Expand(uint32_t index, const StateSpace::Positions& positions, const StateSpace::Grid& grid);
    void Offer(const StateSpace::Positions& positions, uint32_t parent, int cost, Move move, int extra);
    std::vector<Move> Replay(uint32_t goal) const;

    const StateSpace& space_;
    SolveLimits limits_;
    StateTable table_;
    std::vector<Node> nodes_;
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, LaterFirst> open_;
    std::vector<uint64_t> packed_;
    int bestCost_ = std::numeric_limits<int>::max();
    uint32_t bestGoal_ = StateTable::kNone;
};

SolveResult Search::Run() {
    SolveResult result;
    StateSpace::Positions start = space_.Initial();
    StateSpace::Grid grid;
    space_.Fill(start, grid);
    // These first exits are left out of cost: every path shares them, so comparisons hold, and
    // Replay puts them back into the moves.
    space_.DriveOutLoners(start, grid, nullptr);
    Offer(start, StateTable::kNone, 0, Move{}, Node::kUnknown);

    StateSpace::Positions positions;
    while (!open_.empty()) {
        const OpenEntry entry = open_.top();
        open_.pop();
        // The top has the lowest bound, so once it cannot beat the best goal, no other entry can.
        if (entry.bound >= bestCost_) {
            break;
        }
        if (nodes_[entry.index].closed || entry.cost != nodes_[entry.index].cost) {
            continue;
        }
        space_.Unpack(table_.State(entry.index), positions);
        space_.Fill(positions, grid);
        const int onLot = CarsOnLot(positions);
        // Evaluated when first popped rather than in Offer, so a state that is never popped costs
        // no drive-out.
        if (nodes_[entry.index].extra == Node::kUnknown) {
            nodes_[entry.index].extra = Evaluate(positions, grid);
        }
        Node& node = nodes_[entry.index];
        if (node.extra == Node::kDead) {
            node.closed = true;
            continue;
        }
        if (node.extra == 0) {
            // Driving out clears the lot: the cost is known and nothing below can beat it.
            node.closed = true;
            if (node.cost + onLot < bestCost_) {
                bestCost_ = node.cost + onLot;
                bestGoal_ = entry.index;
            }
            continue;
        }
        // A state queued with extra unknown can have too low a bound. With cost 2, 5 cars and 2
        // stuck groups it comes in at 7 and goes back at 9, behind states that may be better.
        if (node.cost + onLot + node.extra > entry.bound) {
            open_.push(OpenEntry{node.cost + onLot + node.extra, node.cost, entry.index});
            continue;
        }
        node.closed = true;
        Expand(entry.index, positions, grid);
        if (static_cast<int64_t>(table_.Size()) > limits_.maxStates) {
            result.status = SolveStatus::GaveUp;
            result.statesExplored = static_cast<int64_t>(table_.Size());
            return result;
        }
    }
    result.statesExplored = static_cast<int64_t>(table_.Size());
    if (bestGoal_ == StateTable::kNone) {
        result.status = SolveStatus::Unsolvable;
        return result;
    }
    result.status = SolveStatus::Solved;
    result.moves = Replay(bestGoal_);
    return result;
}

// Works on copies, because the drive-out is only a test and Expand still needs the state as it
// stands. The group count is a bound only once no car can leave, hence the drive-out first.
int Search::Evaluate(const StateSpace::Positions& positions, const StateSpace::Grid& grid) const {
    StateSpace::Positions rest = positions;
    StateSpace::Grid restGrid = grid;
    if (space_.DriveOutAll(rest, restGrid, nullptr) == 0) {
        return 0;
    }
    if (space_.HasFrozenCar(restGrid, rest)) {
        return Node::kDead;
    }
    return space_.StuckGroups(restGrid, rest);
}

void Search::Expand(uint32_t index, const StateSpace::Positions& positions, const StateSpace::Grid& grid) {
    // Copied out before the loop: Offer can grow nodes_, which would leave a reference dangling.
    const int cost = nodes_[index].cost + 1;
    const int extra = nodes_[index].extra;
    StateSpace::Positions child;
    StateSpace::Grid childGrid;
    for (int car = 0; car < space_.CarCount(); ++car) {
        const int from = positions[static_cast<size_t>(car)];
        if (from == StateSpace::kGone) {
            continue;
        }
        for (Direction direction : {Direction::Forward, Direction::Backward}) {
            const int to = space_.Slide(grid, positions, car, space_.Sign(car, direction));
            if (to == from) {
                continue;
            }
            child = positions;
            childGrid = grid;
            child[static_cast<size_t>(car)] = to;
            space_.Clear(childGrid, car, from);
            space_.Place(childGrid, car, to);
            // Each lone exit is a move of its own, so one slide that sets two cars loose costs
            // three.
            const int lone = space_.DriveOutLoners(child, childGrid, nullptr);
            // A car leaving changes nothing for the cars that stay stuck: exits only ever free lines,
            // so what the child drives out this state drove out too, and the same groups remain.
            Offer(child, index, cost + lone, Move{car, direction},
                  to == StateSpace::kGone ? extra : Node::kUnknown);
        }
    }
}

void Search::Offer(const StateSpace::Positions& positions, uint32_t parent, int cost, Move move, int extra) {
    space_.Pack(positions, packed_.data());
    bool added = false;
    const uint32_t index = table_.Insert(packed_.data(), added);
    if (added) {
        nodes_.push_back(Node{});
    }
    Node& node = nodes_[index];
    if (!added && node.cost <= cost) {
        return;
    }
    // The bound is not always consistent (a move can merge stuck groups), so a state found again
    // by a shorter way is opened again.
    node.parent = parent;
    node.cost = cost;
    node.move = move;
    node.closed = false;
    // What a state still needs does not depend on the way to it, so a known value survives
    // reopening.
    if (node.extra == Node::kUnknown) {
        node.extra = extra;
    }
    open_.push(OpenEntry{cost + CarsOnLot(positions) + std::max(0, node.extra), cost, index});
}

// Follows parents from the goal, so the chain is backward and read in reverse. Loner exits are not
// in the nodes; they are found again by repeating the drive-out after each step, which must match
// what Run and Expand did.
std::vector<Move> Search::Replay(uint32_t goal) const {
    std::vector<Move> chain;
    for (uint32_t index = goal; nodes_[index].parent != StateTable::kNone; index = nodes_[index].parent) {
        chain.push_back(nodes_[index].move);
    }
    std::vector<Move> moves;
    StateSpace::Positions positions = space_.Initial();
    StateSpace::Grid grid;
    space_.Fill(positions, grid);
    space_.DriveOutLoners(positions, grid, &moves);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const int car = it->carIndex;
        const int from = positions[static_cast<size_t>(car)];
        const int to = space_.Slide(grid, positions, car, space_.Sign(car, it->direction));
        positions[static_cast<size_t>(car)] = to;
        space_.Clear(grid, car, from);
        space_.Place(grid, car, to);
        moves.push_back(*it);
        space_.DriveOutLoners(positions, grid, &moves);
    }
    // The goal has extra 0, so this empties the lot with one move per car.
    space_.DriveOutAll(positions, grid, &moves);
    return moves;
}

}  // namespace

SolveResult Solve(const Board& board, const SolveLimits& limits) {
    SolveResult result;
    result.error = BoardError(board);
    if (!result.error.empty()) {
        result.status = SolveStatus::InvalidBoard;
        return result;
    }
    const StateSpace space(board);
    // A car with obstacles on both sides of its line can never leave, so no search is needed.
    if (space.HasCarWalledIn()) {
        result.status = SolveStatus::Unsolvable;
        result.statesExplored = 1;
        return result;
    }
    Search search(space, limits);
    return search.Run();
}

// Unlike Solve, this makes no BoardError check, so the board has to be valid already.
bool ClearsByDrivingOut(const Board& board) {
    const StateSpace space(board);
    StateSpace::Positions positions = space.Initial();
    StateSpace::Grid grid;
    space.Fill(positions, grid);
    return space.DriveOutAll(positions, grid, nullptr) == 0;
}

}  // namespace solver
