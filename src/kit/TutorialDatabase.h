#pragma once
// The levels that have a swipe tutorial, with their steps.
//
// Entries point at levels of one LevelDatabase and live no longer than it. A level is found by
// identity, not by content: pass the very level the level database handed out. Build one with
// TutorialDatabaseLoader; a default-constructed database has no tutorials.

#include <utility>
#include <vector>

#include "kit/TutorialInfo.h"

namespace kit {

class TutorialDatabase {
public:
    TutorialDatabase() = default;
    explicit TutorialDatabase(std::vector<TutorialInfo> tutorials) : tutorials_(std::move(tutorials)) {}

    const std::vector<TutorialInfo>& tutorials() const { return tutorials_; }

    // The first tutorial of `level`, or nullptr when it has none.
    const TutorialInfo* GetTutorial(const Level& level) const;

private:
    std::vector<TutorialInfo> tutorials_;
};

}  // namespace kit
