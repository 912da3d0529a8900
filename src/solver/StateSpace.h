#pragma once
// The board reduced to what a search needs: one small number per car (its coordinate along its own
// line, or "gone"), packed into a few 64-bit words, and an occupancy grid to slide cars on.
//
// Everything that never changes during a search — lines, lengths, obstacle cells, the stretch of
// line each car can ever reach between obstacles — is worked out once here, so that expanding a
// state costs a grid fill and a few short scans.

#include "solver/Board.h"
#include "solver/Move.h"
#include "solver/Slide.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

class StateSpace {
public:
    static constexpr int kGone = kLeavesLot;  // a car off the lot is where a slide that leaves puts it
    static constexpr int16_t kFree = -1;
    static constexpr int16_t kObstacle = -2;

    using Positions = std::vector<int>;  // per car: low coordinate along its axis, or kGone
    using Grid = std::vector<int16_t>;   // per cell: car index, kFree or kObstacle

    explicit StateSpace(const Board& board);

    int CarCount() const { return static_cast<int>(lines_.size()); }
    int Words() const { return words_; }
    const Positions& Initial() const { return initial_; }

    void Pack(const Positions& positions, uint64_t* out) const;
    void Unpack(const uint64_t* in, Positions& positions) const;

    // The obstacles plus every car still on the lot.
    void Fill(const Positions& positions, Grid& grid) const;
    // Where car `car` ends after sliding by `sign`: a new coordinate, its old one (blocked) or kGone.
    int Slide(const Grid& grid, const Positions& positions, int car, int sign) const;
    void Place(Grid& grid, int car, int position) const;  // position kGone clears the car
    void Clear(Grid& grid, int car, int position) const;

    int Sign(int car, Direction direction) const;
    bool CanLeave(const Grid& grid, const Positions& positions, int car, Direction& way) const;

    // Drives out, in a fixed order, every car that can leave, again and again until none can; the
    // moves made are appended to `moves` when given. Returns how many cars stay.
    int DriveOutAll(Positions& positions, Grid& grid, std::vector<Move>* moves) const;

    // Drives out the cars that can leave and can never matter to any other car: no other car still on
    // the lot can ever reach a cell of their stretch of line. Leaving at once is then part of some
    // best solution. Returns how many left.
    int DriveOutLoners(Positions& positions, Grid& grid, std::vector<Move>* moves) const;

    // For a board where no car can leave (after DriveOutAll): how many groups of cars hold each
    // other in place, each car joined with every car on its line toward a side it could leave by.
    // Each group needs at least one move that stops a car of its own part-way, since the first of
    // its cars to leave needs another of them gone first.
    int StuckGroups(const Grid& grid, const Positions& positions) const;
    // The same groups, as the number of cars in each (largest first).
    std::vector<int> StuckGroupSizes(const Grid& grid, const Positions& positions) const;

    // True when car `car` at `position` would cover only free cells of `grid`.
    bool Fits(const Grid& grid, int car, int position) const;

    // True when some car can provably never move again: it is boxed in at both ends by obstacles or
    // by other such cars, so the board can no longer be cleared.
    bool HasFrozenCar(const Grid& grid, const Positions& positions) const;

    // True when some car has an obstacle on its line on both sides: it can never leave.
    bool HasCarWalledIn() const { return walledIn_; }

    Board ToBoard(const Positions& positions) const;

private:
    struct Line {
        Axis axis;
        int forwardSign;
        int length;     // cells along the axis
        int crossLow;   // first row (axis X) or column (axis Y) covered
        int crossHigh;  // last one
        int extent;     // grid cells along the axis
        int bits;
        int word;
        int shift;
        CellRect reach;         // every cell the car can ever cover, between the obstacles around it
        bool obstacleAhead[2];  // an obstacle on the line toward −1 ([0]) and +1 ([1])
    };

    int Index(int along, int cross, const Line& line) const;
    // Joins the cars of StuckGroups in `parent` (a union-find forest); returns the group count.
    int JoinStuckGroups(const Grid& grid, const Positions& positions, std::vector<int>& parent) const;
    static int Root(std::vector<int>& parent, int car);
    bool SliceFree(const Grid& grid, const Line& line, int along) const;

    Board board_;
    int width_;
    int height_;
    int words_ = 1;
    bool walledIn_ = false;
    std::vector<Line> lines_;
    Positions initial_;
    Grid obstacleGrid_;
    std::vector<std::vector<int>> reachOverlaps_;  // per car: the other cars whose reach meets its reach
};

}  // namespace solver
