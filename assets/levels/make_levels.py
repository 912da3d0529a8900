#!/usr/bin/env python3
"""Builds assets/levels/levels.json: the two starter levels and the three hand-made ones that
introduce the limits (all five in hand-made.json, with the models), among levels made by
`zelbar-levels generate` along a growing curve.

Run from the repository with the tool built:
    python3 assets/levels/make_levels.py build/dev/src/app/zelbar-levels
Every stage calls the tool with a fixed seed, so the same tool makes the same file.
"""

import json
import math
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent

# (columns, rows, cars, obstacles, at least the exit waves and forced order of every level,
#  [(levels, stops each needs), ...]). Levels of three stops or more keep to DEEP_STOP_CARS cars:
# with more, their lots get too large for the solver to search quickly.
STAGES = [
    (4, 5, 3, 1, 0, 0, [(4, 0)]),
    (5, 5, 4, 1, 2, 2, [(4, 0)]),
    (5, 6, 5, 2, 3, 2, [(6, 0)]),
    (6, 6, 6, 2, 3, 2, [(6, 0), (2, 1)]),
    (6, 7, 8, 4, 3, 3, [(7, 0), (3, 1)]),
    (7, 7, 10, 4, 4, 3, [(8, 0), (4, 1)]),
    (7, 8, 12, 4, 4, 3, [(8, 0), (2, 1), (2, 2)]),
    (8, 8, 14, 5, 4, 3, [(8, 0), (4, 2), (2, 3)]),
    (8, 9, 16, 5, 4, 3, [(8, 0), (4, 2), (2, 3)]),
    (9, 9, 19, 6, 5, 3, [(8, 0), (4, 2), (2, 3)]),
    (9, 10, 22, 6, 5, 4, [(8, 0), (4, 2), (2, 3)]),
    (10, 10, 25, 7, 5, 4, [(8, 0), (3, 2), (3, 3)]),
    (10, 11, 28, 7, 6, 4, [(6, 0), (3, 2), (3, 3)]),
    (11, 11, 31, 8, 6, 4, [(6, 0), (3, 2), (3, 3)]),
    (11, 12, 34, 8, 6, 5, [(6, 0), (3, 2), (3, 3)]),
    (12, 12, 38, 9, 6, 5, [(6, 0), (2, 2), (4, 3)]),
    (13, 13, 44, 9, 7, 5, [(6, 0), (2, 2), (4, 3)]),
    (14, 14, 50, 10, 7, 5, [(4, 0), (2, 2), (4, 4)]),
    (15, 15, 56, 10, 7, 5, [(4, 0), (2, 2), (4, 4)]),
]
DEEP_STOP_CARS = 20

# Where the hand-made levels go, by their index in hand-made.json: the move tutorial after the first
# few boards, the time tutorial once the 6 x 6 lots are known, then the nine-car board after it.
HAND_MADE = {7: 2, 24: 3, 25: 4}
FIRST_MOVE_LIMIT = 14  # move limits on a share of the levels from here on, after the move tutorial
FIRST_TIME_LIMIT = 26  # time limits likewise, after the time tutorial
TIGHT_FROM = (8, 8)  # from the first lot this large on, move limits leave one or two moves to spare


def fair_seconds(optimal):
    # The validator's floor (4 s a move and 6 s to drive off), with half again as much to spare.
    return int(math.ceil((4 * optimal + 6) * 1.5 / 5.0) * 5)


def generate(tool, stage, index, group, count, stops):
    columns, rows, cars, obstacles, waves, order, _ = stage
    if stops >= 3:
        cars = min(cars, DEEP_STOP_CARS)
    seed = 1000 + 10 * index + group
    args = [tool, "generate", "--seed", str(seed), "--count", str(count), "--width", str(columns),
            "--height", str(rows), "--cars", str(cars), "--obstacles", str(obstacles),
            "--min-waves", str(waves), "--min-order", str(order)]
    if stops:
        args += ["--stop", "--rings", str(stops)]
    print(" ".join(args[1:]), flush=True)
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def move_limit(level, tight):
    optimal = level["optimalMoves"]
    if tight:
        # A wasted swipe or two is all there is room for.
        return optimal + (1 if level["measures"]["stops"] >= 2 else 2)
    return optimal + max(2, optimal // 4)


def main():
    tool = sys.argv[1]
    old = json.loads((HERE / "hand-made.json").read_text())
    starters = old["levels"]
    generated = []
    for index, stage in enumerate(STAGES):
        levels = []
        for group, (count, stops) in enumerate(stage[6]):
            levels += generate(tool, stage, index, group, count, stops)
        # Easier first inside a stage; the next stage's larger lot starts a little lower again.
        generated += sorted(levels, key=lambda level: level["difficulty"])

    levels = starters[:2]
    hand_made = {at: starters[old_index] for at, old_index in HAND_MADE.items()}
    for level in generated:
        while len(levels) in hand_made:
            levels.append(hand_made.pop(len(levels)))
        levels.append(level)

    for index, level in enumerate(levels):
        if "difficulty" not in level:
            continue
        tight = level["size"][0] >= TIGHT_FROM[0] and level["size"][1] >= TIGHT_FROM[1]
        if index >= FIRST_MOVE_LIMIT and index % 4 == 1:
            level["MoveLimit"] = True
            level["CountMoveLimit"] = move_limit(level, tight)
        elif index >= FIRST_TIME_LIMIT and index % 7 == 3:
            level["TimerLimit"] = True
            level["LimitTimeSecound"] = fair_seconds(level["optimalMoves"])

    lines = ["{",
             '  "obstacles": ' + json.dumps(old["obstacles"]) + ",",
             '  "movableObjects": ' + json.dumps(old["movableObjects"]) + ",",
             '  "levels": [']
    lines += ["    " + json.dumps(level) + ("," if i + 1 < len(levels) else "") for i, level in enumerate(levels)]
    lines += ["  ]", "}"]
    (HERE / "levels.json").write_text("\n".join(lines) + "\n")
    print(f"{len(levels)} levels written")


if __name__ == "__main__":
    main()
