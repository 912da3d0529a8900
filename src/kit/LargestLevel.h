#pragma once
// The level that puts the most on the screen: the most cells, and among equals the most pieces.
// What the drawing budget and the frame benchmark measure against.

namespace kit {

class LevelDatabase;

// Its index; 0 for an empty database.
int LargestLevelIndex(const LevelDatabase& levels);

}  // namespace kit
