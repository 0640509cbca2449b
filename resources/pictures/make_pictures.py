#!/usr/bin/env python3
"""Draws the program's pictures: the 32 x 32, 16-colour icon (tamrokl.ico), the 1-bit 92 x 94
ornament (ornament.bmp) and the blank picture over it (blank.bmp). The outputs are checked in;
run this again only to change them."""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The standard 16-colour palette (red, green, blue).
PALETTE16 = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
    (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0),
    (0, 255, 255), (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
BLACK, DARK_RED, GREY, RED, WHITE = 0, 4, 8, 12, 15


def bmp_info_header(width, height, bits, colours):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, 0, 2835, 2835, colours, 0)


def palette_bytes(rgb):
    return b''.join(struct.pack('BBBB', b, g, r, 0) for (r, g, b) in rgb)


def rows_1bit(pixels, width):
    """Bottom-up rows of 1-bit pixels, each padded to 4 bytes."""
    stride = ((width + 31) // 32) * 4
    out = b''
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, v in enumerate(row):
            if v:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def write_1bit_bmp(path, pixels):
    """pixels[y][x]: 1 = white, 0 = black (palette entry 0 black, 1 white)."""
    height, width = len(pixels), len(pixels[0])
    data = rows_1bit(pixels, width)
    palette = palette_bytes([(0, 0, 0), (255, 255, 255)])
    offset = 14 + 40 + len(palette)
    header = b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset)
    path.write_bytes(header + bmp_info_header(width, height, 1, 2) + palette + data)


def ornament():
    """A woven-looking pattern of stepped rhombuses with a cross in the middle, as on
    embroidered towels: black stitches on white."""
    width, height = 92, 94
    cell = 2
    cols, rows = width // cell, height // cell  # 46 x 47 stitches
    cx, cy = (cols - 1) / 2, (rows - 1) / 2
    stitch = [[False] * cols for _ in range(rows)]
    for y in range(rows):
        for x in range(cols):
            dx, dy = abs(x - cx), abs(y - cy)
            d = dx + dy
            on = False
            # outer stepped rhombus, two stitches wide
            if 20 <= d <= 21.5:
                on = True
            # inner rhombus
            if 12 <= d <= 13:
                on = True
            # the cross at the heart, with arms ending in small hooks
            if d <= 9 and (dx <= 0.5 or dy <= 0.5):
                on = True
            if 7 <= d <= 9 and 2.5 <= min(dx, dy) <= 3.5 and max(dx, dy) <= 6.5:
                on = True
            # four small rhombuses between the two outer rings
            for ox, oy in ((0, 16.5), (16.5, 0)):
                if abs(dx - ox) + abs(dy - oy) <= 1.5:
                    on = True
            # corner rhombuses outside the big one
            if abs(dx - 20) + abs(dy - 20.5) <= 3.5 and not abs(dx - 20) + abs(dy - 20.5) <= 1.5:
                on = True
            # teeth along the outer ring
            if 23.5 <= d <= 24.5 and (int(dx + dy) % 4 in (0, 1)) and min(dx, dy) >= 2:
                on = True
            stitch[y][x] = on
    pixels = [[1] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            sx, sy = min(x // cell, cols - 1), min(y // cell, rows - 1)
            if stitch[sy][sx]:
                pixels[y][x] = 0
    return pixels


def icon_pixels():
    """32 x 32 colour indices: a red stepped rhombus with a cross on white, in a dark frame."""
    size = 32
    px = [[WHITE] * size for _ in range(size)]
    c = 15.5
    for y in range(size):
        for x in range(size):
            dx, dy = abs(x - c), abs(y - c)
            d = dx + dy
            if x in (0, size - 1) or y in (0, size - 1):
                px[y][x] = DARK_RED
            elif x in (1, size - 2) or y in (1, size - 2):
                px[y][x] = GREY
            elif 11 <= d <= 13:
                px[y][x] = RED
            elif d <= 8 and (dx <= 1 or dy <= 1):
                px[y][x] = BLACK
            elif 5 <= d <= 7 and min(dx, dy) >= 2:
                px[y][x] = RED
            elif abs(dx - 12) + abs(dy - 12) <= 2:
                px[y][x] = DARK_RED
    return px


def write_icon(path, px):
    size = len(px)
    xor = b''
    for row in reversed(px):
        line = bytearray()
        for x in range(0, size, 2):
            line.append((row[x] << 4) | row[x + 1])
        xor += bytes(line)
    mask = rows_1bit([[0] * size for _ in range(size)], size)  # fully opaque
    image = bmp_info_header(size, size * 2, 4, 16) + palette_bytes(PALETTE16) + xor + mask
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), 6 + 16)
    path.write_bytes(header + entry + image)


if __name__ == '__main__':
    write_icon(HERE / 'tamrokl.ico', icon_pixels())
    write_1bit_bmp(HERE / 'ornament.bmp', ornament())
    write_1bit_bmp(HERE / 'blank.bmp', [[1] * 92 for _ in range(94)])
