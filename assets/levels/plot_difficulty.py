#!/usr/bin/env python3
"""Draws docs/levels-difficulty.png: the difficulty score of every level in play order, for the
shipped levels.json (red) and, when given, an older level file beside it (blue). Levels that need a
stop are marked with a dot. Standard library only: the PNG is written by hand.

    python3 assets/levels/plot_difficulty.py build/dev/src/app/zelbar-levels [OLD_LEVELS.json]
"""

import struct
import subprocess
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
WIDTH, HEIGHT = 1000, 460
LEFT, RIGHT, TOP, BOTTOM = 60, 20, 40, 40
WHITE, GREY, BLACK = (255, 255, 255), (215, 215, 215), (40, 40, 40)
NEW, OLD = (200, 40, 40), (60, 100, 200)

# 3 x 5 glyphs, one string of rows per character.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", " ": "000000000000000", "-": "000000111000000",
    "C": "111100100100111", "D": "110101101101110", "E": "111100111100111", "L": "100100100100111",
    "N": "101111111101101", "O": "111101101101111", "R": "110101110101101", "S": "111100111001111",
    "T": "111010010010010", "V": "101101101101010", "W": "101101111111101", "P": "111101111100100",
    "U": "101101101101111", "A": "010101111101101", "F": "111100110100100", "I": "111010010010111", "Y": "101101010010010",
}


def scores(tool, levels):
    out = subprocess.run([tool, "stats", str(levels)], check=True, capture_output=True, text=True).stdout
    lines = out.splitlines()
    header = lines[0].split()
    score, stops = header.index("difficulty"), header.index("stops")
    rows = [line.split() for line in lines[1:] if line.strip()]
    return [(float(row[score]), int(row[stops]) > 0) for row in rows]


class Canvas:
    def __init__(self):
        self.pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def dot(self, x, y, colour, radius=0):
        for dy in range(-radius, radius + 1):
            for dx in range(-radius, radius + 1):
                px, py = int(round(x)) + dx, int(round(y)) + dy
                if 0 <= px < WIDTH and 0 <= py < HEIGHT:
                    self.pixels[py][px] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, colour)

    def text(self, x, y, words, colour, scale=2):
        for char in words.upper():
            glyph = FONT.get(char, FONT[" "])
            for row in range(5):
                for col in range(3):
                    if glyph[row * 3 + col] == "1":
                        for sy in range(scale):
                            for sx in range(scale):
                                self.dot(x + col * scale + sx, y + row * scale + sy, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main():
    tool = sys.argv[1]
    curves = [(scores(tool, ROOT / "assets/levels/levels.json"), NEW, "NEW SET")]
    if len(sys.argv) > 2:
        curves.append((scores(tool, sys.argv[2]), OLD, "OLD SET"))
    top = max(score for curve, _, _ in curves for score, _ in curve)
    top = (int(top) // 20 + 1) * 20
    count = max(len(curve) for curve, _, _ in curves)
    canvas = Canvas()

    def at(index, score):
        x = LEFT + (WIDTH - LEFT - RIGHT) * index / max(1, count - 1)
        y = HEIGHT - BOTTOM - (HEIGHT - TOP - BOTTOM) * score / top
        return x, y

    for value in range(0, top + 1, 20):
        _, y = at(0, value)
        canvas.line(LEFT, y, WIDTH - RIGHT, y, GREY)
        canvas.text(LEFT - 10 - 8 * len(str(value)), y - 5, str(value), BLACK)
    for index in range(0, count, 50):
        x, _ = at(index, 0)
        canvas.line(x, TOP, x, HEIGHT - BOTTOM, GREY)
        canvas.text(x - 4 * len(str(index)), HEIGHT - BOTTOM + 8, str(index), BLACK)
    canvas.line(LEFT, TOP, LEFT, HEIGHT - BOTTOM, BLACK)
    canvas.line(LEFT, HEIGHT - BOTTOM, WIDTH - RIGHT, HEIGHT - BOTTOM, BLACK)
    canvas.text(WIDTH // 2 - 40, HEIGHT - 16, "LEVEL", BLACK)
    canvas.text(8, 12, "DIFFICULTY SCORE", BLACK)
    for curve, colour, name in reversed(curves):
        for index in range(1, len(curve)):
            canvas.line(*at(index - 1, curve[index - 1][0]), *at(index, curve[index][0]), colour)
        for index, (score, stop) in enumerate(curve):
            if stop:
                canvas.dot(*at(index, score), colour, 2)
    for slot, (_, colour, name) in enumerate(curves):
        x = WIDTH - RIGHT - 330 + slot * 160
        canvas.line(x, 22, x + 30, 22, colour)
        canvas.dot(x + 15, 22, colour, 2)
        canvas.text(x + 40, 17, name, colour)
    (ROOT / "docs/levels-difficulty.png").write_bytes(canvas.png())


if __name__ == "__main__":
    main()
