# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a GIF with Pillow, a decoder independent of the one that wrote it.

Usage: read_gif.py GIF RAW
Prints "size W H", "frames N", "loop L" (or "loop none") and "durations D..."
on standard output, and writes every frame as the viewer shows it (8-bit RGB,
rows from the top) one after the other to RAW.
"""
import sys

from PIL import Image, ImageSequence


def main():
    gif, raw = sys.argv[1], sys.argv[2]
    image = Image.open(gif)
    durations = []
    with open(raw, "wb") as out:
        for frame in ImageSequence.Iterator(image):
            durations.append(frame.info.get("duration", 0))
            out.write(frame.convert("RGB").tobytes())
    print("size", image.size[0], image.size[1])
    print("frames", len(durations))
    print("loop", image.info.get("loop", "none"))
    print("durations", *durations)


main()
