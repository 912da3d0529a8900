#pragma once
// The slide rule of the grid, once for every board the solver keeps: a car driven along its line
// moves slice by slice (the cells across the line at one coordinate) until the next slice holds a
// piece, and leaves the lot when it reaches the edge with nothing in its way.
//
// Each caller keeps its board its own way (cell rectangles for a move, an occupancy grid for the
// search) and only says whether the slice at a coordinate is free. It is a template, and answers
// with a plain number, so that the search's inner loop stays as tight as a hand-written one.

namespace solver {

// What a slide answers for a car that nothing stops: it drives off the lot.
inline constexpr int kLeavesLot = -1;

// Where a car covering `length` cells from `low` on a line of `extent` cells comes to rest when
// driven toward `sign` (+1 or −1): its new lowest coordinate, or kLeavesLot. `sliceFree(along)` says
// whether the slice at `along` (0 .. extent − 1) is free.
template <typename SliceFree>
int SlideAlongLine(int low, int length, int extent, int sign, SliceFree&& sliceFree) {
    if (sign > 0) {
        for (int along = low + length; along < extent; ++along) {
            if (!sliceFree(along)) {
                return along - length;
            }
        }
    } else {
        for (int along = low - 1; along >= 0; --along) {
            if (!sliceFree(along)) {
                return along + 1;
            }
        }
    }
    return kLeavesLot;
}

}  // namespace solver
