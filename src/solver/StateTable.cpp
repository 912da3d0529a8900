/*
 * Keeps each distinct state once and numbers them from 0 in insertion order. Lookup and insertion
 * start at the slot the hash picks and step forward, wrapping round, until they meet the state or
 * an empty slot; nothing is removed, so an empty slot proves the state absent. Adding a state may
 * move the word array, which ends the life of pointers from State().
 */
#include "solver/StateTable.h"

#include <algorithm>

namespace solver {

StateTable::StateTable(int words) : stride_(static_cast<size_t>(words)), slots_(1024, kNone) {}

uint64_t StateTable::Hash(const uint64_t* state) const {
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < stride_; ++i) {
        uint64_t value = state[i] + hash;
        value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
        value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
        hash = value ^ (value >> 31);
    }
    return hash;
}

bool StateTable::Equal(uint32_t index, const uint64_t* state) const {
    return std::equal(state, state + stride_, State(index));
}

uint32_t StateTable::Find(const uint64_t* state) const {
    // Masking works as a modulo because the slot count starts at 1024 and only doubles.
    const size_t mask = slots_.size() - 1;
    for (size_t slot = Hash(state) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kNone) {
            return kNone;
        }
        if (Equal(slots_[slot], state)) {
            return slots_[slot];
        }
    }
}

uint32_t StateTable::Insert(const uint64_t* state, bool& added) {
    // Keeping at least half the slots empty lets every probe end: with 1024 slots, the 513th state
    // forces growth (1026 > 1024).
    if ((count_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const size_t mask = slots_.size() - 1;
    for (size_t slot = Hash(state) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kNone) {
            const uint32_t index = static_cast<uint32_t>(count_++);
            words_.insert(words_.end(), state, state + stride_);
            slots_[slot] = index;
            added = true;
            return index;
        }
        if (Equal(slots_[slot], state)) {
            added = false;
            return slots_[slot];
        }
    }
}

void StateTable::Grow() {
    std::vector<uint32_t> old(slots_.size() * 2, kNone);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (uint32_t index : old) {
        if (index == kNone) {
            continue;
        }
        // Stored states are distinct, so only an empty slot is sought, without comparing.
        size_t slot = Hash(State(index)) & mask;
        while (slots_[slot] != kNone) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = index;
    }
}

}  // namespace solver
