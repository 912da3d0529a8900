#pragma once
// A set of packed states with an index per state: the states live back to back in one array of
// words and an open-addressing table of indices finds them, so a state costs its few words plus
// one slot, with no allocation per state.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

class StateTable {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    explicit StateTable(int words);

    // The index of the state, and whether it was added just now.
    uint32_t Insert(const uint64_t* state, bool& added);
    uint32_t Find(const uint64_t* state) const;
    const uint64_t* State(uint32_t index) const { return &words_[static_cast<size_t>(index) * stride_]; }
    size_t Size() const { return count_; }

private:
    uint64_t Hash(const uint64_t* state) const;
    bool Equal(uint32_t index, const uint64_t* state) const;
    void Grow();

    size_t stride_;
    size_t count_ = 0;
    std::vector<uint64_t> words_;
    std::vector<uint32_t> slots_;
};

}  // namespace solver
