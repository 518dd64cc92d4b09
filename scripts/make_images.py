#!/usr/bin/env python3
"""Draws the add-on's images: the 60 x 12 logo bitmaps of the search button
(4 bits per pixel, the standard 16-colour palette, background in entry 15)
and the 32 x 32 16-colour icons. Run once; the results are kept in the tree."""
import struct, sys, os

PALETTE = [  # standard 16-colour Windows palette, as (r, g, b)
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]

FONT = {  # 5 x 7 capitals
    'K': ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
}

def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)

def pack4(rows, width):
    """Bottom-up 4-bit rows, each padded to 4 bytes."""
    out = b""
    for row in reversed(rows):
        px = row + [15] * (width - len(row))
        if len(px) % 2:
            px.append(15)
        line = bytes((px[i] << 4) | px[i + 1] for i in range(0, len(px), 2))
        out += line + b"\0" * ((4 - len(line) % 4) % 4)
    return out

def logo(text_colour, mark_colour):
    w, h = 60, 12
    rows = [[15] * w for _ in range(h)]
    # a small magnifier at the left
    for y in range(1, 7):
        for x in range(1, 7):
            if (x - 3.5) ** 2 + (y - 3.5) ** 2 <= 7 and (x - 3.5) ** 2 + (y - 3.5) ** 2 >= 2.5:
                rows[y][x] = mark_colour
    for i in range(4):
        rows[6 + i][6 + i] = mark_colour
        rows[6 + i][7 + i] = mark_colour
    x0 = 12
    for ch in "KESTRAVA":
        glyph = FONT[ch]
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "1":
                    rows[3 + gy][x0 + gx] = text_colour
        x0 += 6
    bits = pack4(rows, w)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(bits), 2835, 2835, 16, 0)
    body = info + palette_bytes() + bits
    header = struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, 14 + 40 + 64)
    return header + body

def icon(fg, bg):
    w = h = 32
    rows = [[15] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            d = (x - 13) ** 2 + (y - 13) ** 2
            if 64 <= d <= 110:
                rows[y][x] = fg
            elif d < 64:
                rows[y][x] = bg
    for i in range(10):
        for t in range(3):
            rows[20 + i][20 + i + t - 1] = fg
    xor = pack4(rows, w)
    andmask = b"\0" * (4 * h)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, len(xor) + len(andmask), 0, 0, 16, 0)
    image = info + palette_bytes() + xor + andmask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(image), 22) + image

if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    res = os.path.join(root, "hooklib", "resources")
    open(os.path.join(res, "tp_logo.bmp"), "wb").write(logo(4, 12))
    open(os.path.join(res, "tp_logo_green.bmp"), "wb").write(logo(2, 10))
    open(os.path.join(res, "buttonicon.ico"), "wb").write(icon(4, 14))
    open(os.path.join(root, "host", "kestrava.ico"), "wb").write(icon(1, 11))
