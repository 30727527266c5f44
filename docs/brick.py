#!/usr/bin/env python3
"""Draws docs/brick.bmp, the brick face of the README's pictures: 176 x 176 pixels, 24 bits a
pixel, white with dark mortar lines, so that every mortar pixel is a point of the face at the
import's default thresholds. Run it from anywhere: python3 docs/brick.py"""

import pathlib
import struct

SIZE = 176
COURSE = 22  # height of a course of bricks, mortar included
BRICK = 44   # length of a brick, mortar included
MORTAR = 2
WHITE = (255, 255, 255)
MORTAR_COLOUR = (70, 35, 30)  # red, green, blue


def is_mortar(x, y):
    if x >= SIZE - MORTAR or y >= SIZE - MORTAR:  # the face's right and bottom edges
        return True
    course = y // COURSE
    if y % COURSE < MORTAR:  # bed joint above each course
        return True
    shift = BRICK // 2 if course % 2 else 0  # every other course is laid half a brick on
    return (x + shift) % BRICK < MORTAR  # head joints between the bricks


def bmp(width, height, pixel):
    row_size = (3 * width + 3) // 4 * 4
    rows = []
    for y in reversed(range(height)):  # a BMP keeps the bottom row first
        row = bytearray()
        for x in range(width):
            red, green, blue = pixel(x, y)
            row += bytes((blue, green, red))
        rows.append(bytes(row) + bytes(row_size - len(row)))
    image = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    return header + info + image


if __name__ == "__main__":
    picture = bmp(SIZE, SIZE, lambda x, y: MORTAR_COLOUR if is_mortar(x, y) else WHITE)
    (pathlib.Path(__file__).resolve().parent / "brick.bmp").write_bytes(picture)
