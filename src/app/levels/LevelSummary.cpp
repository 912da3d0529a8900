/*
 * Goes over the level figures twice, then prints. The first pass fills the histograms and finds
 * where the 8x8 stage begins; the second counts what the levels from there on reach. After the
 * histograms and the difficulty curve comes one line per target, and the results are combined into
 * the returned flag. A level's index is its number and its place in the play order, so the caller
 * must pass the levels in that order.
 */
#include "app/levels/LevelSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

namespace levels {

namespace {

constexpr int kMinLevels = 200;
constexpr int kMinGroupSizes = 3;
constexpr int kDeepStops = 3;
constexpr int kDeepWaves = 4;
constexpr int kMinForcedOrder = 3;
constexpr int kTightPercent = 10;
constexpr int kCurveParts = 5;

// Counts per value, "0:145 1:23 2:43".
std::string Histogram(const std::map<int, int>& counts) {
    // The map is sorted by key, so the values come out in ascending order.
    std::string text;
    for (const auto& [value, count] : counts) {
        text += (text.empty() ? "" : " ") + std::to_string(value) + ":" + std::to_string(count);
    }
    return text.empty() ? "none" : text;
}

// Prints one target line and hands `met` back, so the caller can print and combine in a single
// statement.
bool Target(std::ostream& out, const std::string& what, const std::string& figure, bool met) {
    out << "  " << (met ? "[met]    " : "[missed] ") << what << ": " << figure << "\n";
    return met;
}

}  // namespace

bool WriteSummary(const std::vector<LevelFigures>& levels, std::ostream& out) {
    const int count = static_cast<int>(levels.size());
    std::map<int, int> stops, waves, order, groupSizes;
    // Equal to count as long as no level of the stage has been found, which also leaves the stage
    // empty if none ever is.
    int deepFrom = count;
    for (int id = 0; id < count; ++id) {
        const LevelFigures& level = levels[static_cast<size_t>(id)];
        // Both sides must reach 8, so 8x7 does not start the stage. Only the first match sets it;
        // a smaller level later on still belongs to the stage.
        if (deepFrom == count && level.width >= 8 && level.height >= 8) {
            deepFrom = id;
        }
        const solver::Difficulty& d = level.difficulty;
        ++stops[d.stopMoves];
        ++waves[d.exitWaves];
        ++order[d.forcedOrder];
        for (int size : d.stuckGroups) {
            ++groupSizes[size];
        }
    }
    // deepMinOrder starts far above a plausible chain length so that the first level of the stage
    // replaces it.
    int deepLevels = 0, deepStops = 0, deepWaves = 0, deepEarlyWaves = 0, deepMinOrder = 1 << 20, tight = 0,
        unsolved = 0;
    for (int id = 0; id < count; ++id) {
        const LevelFigures& level = levels[static_cast<size_t>(id)];
        // Counted before the skip below, because unsolved levels matter over the whole set.
        unsolved += level.solved ? 0 : 1;
        if (id < deepFrom) {
            continue;
        }
        const solver::Difficulty& d = level.difficulty;
        ++deepLevels;
        deepStops += d.stopMoves >= kDeepStops ? 1 : 0;
        deepWaves += d.exitWaves >= kDeepWaves ? 1 : 0;
        deepEarlyWaves += d.wavesBeforeStop >= kDeepWaves ? 1 : 0;
        deepMinOrder = std::min(deepMinOrder, d.forcedOrder);
        // With an optimum of 12, a limit of 14 leaves 2 spare moves and counts as tight, while 15
        // does not. A moveLimit of 0 means no limit and is left out.
        tight += level.moveLimit > 0 && level.moveLimit - d.optimalMoves <= kTightSlack ? 1 : 0;
    }
    // Without this an empty stage would print the starting value as its figure.
    if (deepLevels == 0) {
        deepMinOrder = 0;
    }

    out << "levels " << count << (unsolved > 0 ? ", " + std::to_string(unsolved) + " unsolved" : "") << "\n";
    out << "stops per level (stops:levels) " << Histogram(stops) << "\n";
    out << "exit waves per level (waves:levels) " << Histogram(waves) << "\n";
    out << "forced order per level (chain:levels) " << Histogram(order) << "\n";
    out << "stuck group sizes (cars:groups) " << Histogram(groupSizes) << "\n";
    out << "mean difficulty by fifth of the play order";
    std::vector<double> parts;
    for (int part = 0; part < kCurveParts; ++part) {
        // Integer bounds that leave no gap or overlap: 7 levels give 0, 1, 2, 4, 5, 7, so the
        // parts hold 1, 1, 2, 1 and 2 levels.
        const int begin = count * part / kCurveParts;
        const int end = count * (part + 1) / kCurveParts;
        double sum = 0.0;
        for (int id = begin; id < end; ++id) {
            sum += levels[static_cast<size_t>(id)].difficulty.score;
        }
        // With fewer than five levels some parts are empty, and the guard avoids dividing by zero.
        parts.push_back(end > begin ? sum / (end - begin) : 0.0);
        char text[32];
        std::snprintf(text, sizeof text, " %.1f", parts.back());
        out << text;
    }
    out << "\n";
    out << "from the 8x8 stage on: levels " << deepFrom << ".." << count - 1 << " (" << deepLevels << ")\n";

    out << "targets\n";
    bool met = true;
    // `&=` evaluates its right side even when met is already false, so every target line is
    // printed. With `&&` the output would stop at the first miss.
    met &= Target(out, "levels (at least " + std::to_string(kMinLevels) + ")", std::to_string(count),
                  count >= kMinLevels && unsolved == 0);
    met &= Target(out, "different stuck group sizes (at least " + std::to_string(kMinGroupSizes) + ")",
                  std::to_string(groupSizes.size()), static_cast<int>(groupSizes.size()) >= kMinGroupSizes);
    met &= Target(out,
                  "levels with " + std::to_string(kDeepStops) + "+ stops from the 8x8 stage on (at least 1)",
                  std::to_string(deepStops), deepStops >= 1);
    met &= Target(
        out,
        "levels with " + std::to_string(kDeepWaves) + "+ exit waves from the 8x8 stage on (at least half)",
        std::to_string(deepWaves) + " of " + std::to_string(deepLevels),
        deepLevels > 0 && 2 * deepWaves >= deepLevels);
    met &= Target(out,
                  "levels with " + std::to_string(kDeepWaves) +
                      "+ exit waves before their first stop from the 8x8 stage on (at least half)",
                  std::to_string(deepEarlyWaves) + " of " + std::to_string(deepLevels),
                  deepLevels > 0 && 2 * deepEarlyWaves >= deepLevels);
    met &= Target(out,
                  "forced order of every level from the 8x8 stage on (at least " +
                      std::to_string(kMinForcedOrder) + ")",
                  std::to_string(deepMinOrder), deepLevels > 0 && deepMinOrder >= kMinForcedOrder);
    // The share is compared in whole numbers: of 45 levels, 5 tight ones give 500 against 450 and
    // pass, 4 give 400 and miss.
    met &= Target(out,
                  "move limits of at most the optimum + " + std::to_string(kTightSlack) +
                      " from the 8x8 stage on (at least " + std::to_string(kTightPercent) + "%)",
                  std::to_string(tight) + " of " + std::to_string(deepLevels),
                  deepLevels > 0 && 100 * tight >= kTightPercent * deepLevels);
    // Compares the unrounded means, so 3.14 followed by 3.12 fails although both print as 3.1.
    // Equal neighbours pass.
    const bool rising = std::is_sorted(parts.begin(), parts.end());
    met &= Target(out, "mean difficulty rises from fifth to fifth", rising ? "yes" : "no", rising);
    return met;
}

}  // namespace levels
