/*
 * Holds the part of a board that cannot change (obstacles, each car's line and reach) and answers
 * questions about the part that does. A state is a list of positions, one per car, often paired
 * with a grid showing the same cars; whoever changes one has to keep the other in step through
 * Place and Clear. The constructor works out the bit layout and the reaches that packing, driving
 * out and the group count depend on.
 */
#include "solver/StateSpace.h"

#include <algorithm>

namespace solver {

namespace {

// The fewest bits, at least one, that tell `values` numbers from 0 apart: 6 values need 3 bits,
// since 4 < 6 <= 8.
int BitsFor(int values) {
    int bits = 1;
    while ((1 << bits) < values) {
        ++bits;
    }
    return bits;
}

}  // namespace

StateSpace::StateSpace(const Board& board) : board_(board), width_(board.width), height_(board.height) {
    obstacleGrid_.assign(static_cast<size_t>(width_ * height_), kFree);
    for (const CellRect& obstacle : board.obstacles) {
        // Clipped to the lot, so an obstacle that sticks out cannot write beyond the grid.
        for (int y = std::max(0, obstacle.minY); y <= std::min(height_ - 1, obstacle.maxY); ++y) {
            for (int x = std::max(0, obstacle.minX); x <= std::min(width_ - 1, obstacle.maxX); ++x) {
                obstacleGrid_[static_cast<size_t>(y * width_ + x)] = kObstacle;
            }
        }
    }
    int bitCursor = 0;
    for (const BoardCar& entry : board.cars) {
        const Car& car = entry.car;
        Line line{};
        line.axis = car.axis;
        line.forwardSign = car.forwardSign;
        line.length = car.Length();
        line.crossLow = car.axis == Axis::X ? car.rect.minY : car.rect.minX;
        line.crossHigh = car.axis == Axis::X ? car.rect.maxY : car.rect.maxX;
        line.extent = car.axis == Axis::X ? width_ : height_;
        // Coordinates 0 .. extent − length, plus one value for "gone".
        line.bits = BitsFor(line.extent - line.length + 2);
        // A field must not straddle two words, as Pack and Unpack touch one word per car: at
        // cursor 62 a 3-bit field moves on to 64.
        if (bitCursor % 64 + line.bits > 64) {
            bitCursor += 64 - bitCursor % 64;
        }
        line.word = bitCursor / 64;
        line.shift = bitCursor % 64;
        bitCursor += line.bits;
        lines_.push_back(line);
        initial_.push_back(entry.onLot ? car.Lane() : kGone);
    }
    words_ = std::max(1, (bitCursor + 63) / 64);

    // Each car's reach runs from its start to the nearest obstacle slice on either side: as far as
    // it would slide with no other car on the lot. A car that has left reaches nothing in the way.
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        int low = 0;
        int high = line.extent - 1;
        // Side 0 is toward coordinate 0, side 1 toward the far edge.
        line.obstacleAhead[0] = line.obstacleAhead[1] = false;
        if (initial_[i] != kGone) {
            const auto free = [&](int along) { return SliceFree(obstacleGrid_, line, along); };
            const int back = SlideAlongLine(initial_[i], line.length, line.extent, -1, free);
            const int ahead = SlideAlongLine(initial_[i], line.length, line.extent, 1, free);
            line.obstacleAhead[0] = back != kLeavesLot;
            line.obstacleAhead[1] = ahead != kLeavesLot;
            // Example: a car of length 2 at 2 on a line of 6 with an obstacle at 5 stops at 3, so
            // its reach ends at 3 + 2 - 1 = 4.
            low = line.obstacleAhead[0] ? back : 0;
            high = line.obstacleAhead[1] ? ahead + line.length - 1 : line.extent - 1;
            walledIn_ = walledIn_ || (line.obstacleAhead[0] && line.obstacleAhead[1]);
        }
        line.reach = line.axis == Axis::X ? CellRect{low, line.crossLow, high, line.crossHigh}
                                          : CellRect{line.crossLow, low, line.crossHigh, high};
    }
    // Cars keep to their lines and obstacles stay put, so a car cannot get outside its reach; two
    // cars whose reaches do not overlap can never block each other.
    reachOverlaps_.resize(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        for (size_t j = 0; j < lines_.size(); ++j) {
            if (i != j && lines_[i].reach.Overlaps(lines_[j].reach)) {
                reachOverlaps_[i].push_back(static_cast<int>(j));
            }
        }
    }
}

// The fields are OR-ed in, so old bits must go first; equal states then give equal words. A car
// that left is stored one past its last position: 5 for length 2 on a line of 6, where positions
// run from 0 to 4.
void StateSpace::Pack(const Positions& positions, uint64_t* out) const {
    std::fill(out, out + words_, 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const int value = positions[i] == kGone ? line.extent - line.length + 1 : positions[i];
        out[line.word] |= static_cast<uint64_t>(value) << line.shift;
    }
}

void StateSpace::Unpack(const uint64_t* in, Positions& positions) const {
    positions.resize(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const int value = static_cast<int>((in[line.word] >> line.shift) & ((uint64_t{1} << line.bits) - 1));
        positions[i] = value == line.extent - line.length + 1 ? kGone : value;
    }
}

void StateSpace::Fill(const Positions& positions, Grid& grid) const {
    grid = obstacleGrid_;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Place(grid, static_cast<int>(i), positions[i]);
    }
}

// Cells are stored row by row. On a lot 6 wide, along 3 and cross 2 is cell 15 for a car on the X
// axis and cell 20 for one on the other axis.
int StateSpace::Index(int along, int cross, const Line& line) const {
    return line.axis == Axis::X ? cross * width_ + along : along * width_ + cross;
}

bool StateSpace::SliceFree(const Grid& grid, const Line& line, int along) const {
    for (int cross = line.crossLow; cross <= line.crossHigh; ++cross) {
        if (grid[static_cast<size_t>(Index(along, cross, line))] != kFree) {
            return false;
        }
    }
    return true;
}

int StateSpace::Slide(const Grid& grid, const Positions& positions, int car, int sign) const {
    const Line& line = lines_[static_cast<size_t>(car)];
    return SlideAlongLine(positions[static_cast<size_t>(car)], line.length, line.extent, sign,
                          [&](int along) { return SliceFree(grid, line, along); });
}

// Overwrites without a look at what stands there. To move a car, Clear the old place first: going
// from 1 to 2 with length 2, a later Clear would wipe cell 2 of the new place.
void StateSpace::Place(Grid& grid, int car, int position) const {
    if (position == kGone) {
        return;
    }
    const Line& line = lines_[static_cast<size_t>(car)];
    for (int along = position; along < position + line.length; ++along) {
        for (int cross = line.crossLow; cross <= line.crossHigh; ++cross) {
            grid[static_cast<size_t>(Index(along, cross, line))] = static_cast<int16_t>(car);
        }
    }
}

void StateSpace::Clear(Grid& grid, int car, int position) const {
    if (position == kGone) {
        return;
    }
    const Line& line = lines_[static_cast<size_t>(car)];
    for (int along = position; along < position + line.length; ++along) {
        for (int cross = line.crossLow; cross <= line.crossHigh; ++cross) {
            grid[static_cast<size_t>(Index(along, cross, line))] = kFree;
        }
    }
}

int StateSpace::Sign(int car, Direction direction) const {
    const int forward = lines_[static_cast<size_t>(car)].forwardSign;
    return direction == Direction::Forward ? forward : -forward;
}

bool StateSpace::CanLeave(const Grid& grid, const Positions& positions, int car, Direction& way) const {
    const Line& line = lines_[static_cast<size_t>(car)];
    for (Direction direction : {Direction::Forward, Direction::Backward}) {
        const int sign = Sign(car, direction);
        if (line.obstacleAhead[sign > 0 ? 1 : 0]) {
            continue;
        }
        // Slide answers kLeavesLot, which has to equal kGone for this test and for callers that
        // store the answer as a position.
        if (Slide(grid, positions, car, sign) == kGone) {
            way = direction;
            return true;
        }
    }
    return false;
}

// Passes repeat until one moves nothing, and staying is the count of that last pass. If car 0
// waits for car 1, the first pass drives out 1, the second 0, and the third finds none left. Exits
// only free cells, so the order does not change who remains.
int StateSpace::DriveOutAll(Positions& positions, Grid& grid, std::vector<Move>* moves) const {
    int staying = 0;
    bool changed = true;
    while (changed) {
        changed = false;
        staying = 0;
        for (int car = 0; car < CarCount(); ++car) {
            const size_t index = static_cast<size_t>(car);
            if (positions[index] == kGone) {
                continue;
            }
            Direction way = Direction::Forward;
            if (CanLeave(grid, positions, car, way)) {
                Clear(grid, car, positions[index]);
                positions[index] = kGone;
                if (moves != nullptr) {
                    moves->push_back(Move{car, way});
                }
                changed = true;
            } else {
                ++staying;
            }
        }
    }
    return staying;
}

// Each exit can leave another car alone, hence the repeated passes. No car still on the lot shares
// a loner's reach, so its going neither helps nor hinders the rest. Expand adds the returned count
// to its cost.
int StateSpace::DriveOutLoners(Positions& positions, Grid& grid, std::vector<Move>* moves) const {
    int left = 0;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int car = 0; car < CarCount(); ++car) {
            const size_t index = static_cast<size_t>(car);
            if (positions[index] == kGone) {
                continue;
            }
            const bool alone =
                std::none_of(reachOverlaps_[index].begin(), reachOverlaps_[index].end(),
                             [&](int other) { return positions[static_cast<size_t>(other)] != kGone; });
            Direction way = Direction::Forward;
            if (alone && CanLeave(grid, positions, car, way)) {
                Clear(grid, car, positions[index]);
                positions[index] = kGone;
                if (moves != nullptr) {
                    moves->push_back(Move{car, way});
                }
                ++left;
                changed = true;
            }
        }
    }
    return left;
}

// Halves the path on the way up: if 3 hangs under 2, 2 under 1 and 1 under 0, then 3 is hung under
// 1 and the walk goes on from there, so later lookups are shorter.
int StateSpace::Root(std::vector<int>& parent, int car) {
    while (parent[static_cast<size_t>(car)] != car) {
        car = parent[static_cast<size_t>(car)] =
            parent[static_cast<size_t>(parent[static_cast<size_t>(car)])];
    }
    return car;
}

// Every car on the lot starts as its own group, and each link between two groups lowers the count
// by one: 5 cars with 3 such links make 2 groups.
int StateSpace::JoinStuckGroups(const Grid& grid, const Positions& positions,
                                std::vector<int>& parent) const {
    parent.resize(lines_.size());
    for (size_t i = 0; i < parent.size(); ++i) {
        parent[i] = static_cast<int>(i);
    }
    int groups = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (positions[i] == kGone) {
            continue;
        }
        ++groups;
        const Line& line = lines_[i];
        for (int side = 0; side < 2; ++side) {
            // The car cannot leave past an obstacle, so cars on that side are not what keeps it
            // from its exit.
            if (line.obstacleAhead[side]) {
                continue;
            }
            const int begin = side == 0 ? 0 : positions[i] + line.length;
            const int end = side == 0 ? positions[i] : line.extent;
            // Scans to the edge, not just to the nearest car, since every car on the way has to
            // clear the line before this one can leave.
            for (int along = begin; along < end; ++along) {
                for (int cross = line.crossLow; cross <= line.crossHigh; ++cross) {
                    const int16_t piece = grid[static_cast<size_t>(Index(along, cross, line))];
                    if (piece >= 0) {
                        const int a = Root(parent, static_cast<int>(i));
                        const int b = Root(parent, piece);
                        if (a != b) {
                            parent[static_cast<size_t>(a)] = b;
                            --groups;
                        }
                    }
                }
            }
        }
    }
    return groups;
}

// Meant for a lot where no car can leave: before the first car of a group exits, another of the
// group must slide aside, so each group costs at least one move beyond its exits.
int StateSpace::StuckGroups(const Grid& grid, const Positions& positions) const {
    std::vector<int> parent;
    return JoinStuckGroups(grid, positions, parent);
}

std::vector<int> StateSpace::StuckGroupSizes(const Grid& grid, const Positions& positions) const {
    std::vector<int> parent;
    JoinStuckGroups(grid, positions, parent);
    // Members are counted at the index of their group's root, so the other indices stay 0 and are
    // dropped below.
    std::vector<int> members(lines_.size(), 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (positions[i] != kGone) {
            ++members[static_cast<size_t>(Root(parent, static_cast<int>(i)))];
        }
    }
    std::vector<int> sizes;
    for (int count : members) {
        if (count > 0) {
            sizes.push_back(count);
        }
    }
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// The car must not be in the grid, or its own cells count as taken, and position must lie in 0 ..
// extent - length.
bool StateSpace::Fits(const Grid& grid, int car, int position) const {
    const Line& line = lines_[static_cast<size_t>(car)];
    for (int along = position; along < position + line.length; ++along) {
        if (!SliceFree(grid, line, along)) {
            return false;
        }
    }
    return true;
}

bool StateSpace::HasFrozenCar(const Grid& grid, const Positions& positions) const {
    // Start from the cars that cannot move either way and drop those with a neighbour that can, until
    // what is left holds each other (and the obstacles) in place for good.
    const size_t count = lines_.size();
    std::vector<char> frozen(count, 0);
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        if (positions[i] == kGone) {
            continue;
        }
        const int car = static_cast<int>(i);
        // A car at the edge is not marked, because sliding over the edge answers kLeavesLot rather
        // than its position.
        if (Slide(grid, positions, car, 1) == positions[i] &&
            Slide(grid, positions, car, -1) == positions[i]) {
            frozen[i] = 1;
            any = true;
        }
    }
    bool changed = any;
    while (changed) {
        changed = false;
        any = false;
        for (size_t i = 0; i < count; ++i) {
            if (!frozen[i]) {
                continue;
            }
            const Line& line = lines_[i];
            bool held = true;
            // Both slices lie on the lot: a marked car was stopped by a piece on either side, so
            // it touches no edge.
            for (int along : {positions[i] - 1, positions[i] + line.length}) {
                for (int cross = line.crossLow; cross <= line.crossHigh && held; ++cross) {
                    const int16_t piece = grid[static_cast<size_t>(Index(along, cross, line))];
                    // The markers are tested before piece serves as an index. A free cell is fine
                    // in a wide slice, as another cell of it does the blocking.
                    held = piece == kFree || piece == kObstacle || frozen[static_cast<size_t>(piece)];
                }
            }
            if (!held) {
                frozen[i] = 0;
                changed = true;
            } else {
                any = true;
            }
        }
    }
    return any;
}

// Starts from a copy of the board given to the constructor, so a car that left keeps the lane it
// had there.
Board StateSpace::ToBoard(const Positions& positions) const {
    Board board = board_;
    for (size_t i = 0; i < lines_.size(); ++i) {
        BoardCar& entry = board.cars[i];
        entry.onLot = positions[i] != kGone;
        if (entry.onLot) {
            entry.car.SetLane(positions[i]);
        }
    }
    return board;
}

}  // namespace solver
