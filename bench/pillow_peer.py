"""The peer of bench_image: Pillow (Debian python3-pil) on the same pixels.

Usage: pillow_peer.py RAW SIDE RUNS. RAW holds SIDE x SIDE straight RGBA
pixels. For each operation that Pillow has, prints one line: the name, the
fastest and median time in ms over RUNS runs, and the SHA-256 of the result's
bytes, so that the bench can check both sides made the same pixels.
"""
import hashlib
import statistics
import sys
import time

from PIL import Image


def table(f):
    """A point() table: f for red, green and blue, alpha kept."""
    colour = [max(0, min(255, f(v))) for v in range(256)]
    return colour * 3 + list(range(256))


def swap(order):
    def run(im):
        bands = im.split()
        return Image.merge("RGBA", [bands[i] for i in order])
    return run


def main():
    raw, side, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(raw, "rb") as f:
        src = Image.frombytes("RGBA", (side, side), f.read())
    invert = table(lambda v: 255 - v)
    minmax = table(lambda v: min(max(v, 30), 200))
    posterize = table(lambda v: int((4 * v - 1) / 3) & 255)
    contrast = table(lambda v: ((v - 128) * 400 >> 8) + 128)
    ops = [
        ("InvertColors", lambda: src.point(invert)),
        ("RotateColor (BGR)", swap((2, 1, 0, 3))),
        ("RotateColor (RED)", swap((0, 0, 0, 3))),
        ("MinMaxRgb", lambda: src.point(minmax)),
        ("Posterize", lambda: src.point(posterize)),
        ("Contrast", lambda: src.point(contrast)),
    ]
    for name, op in ops:
        times = []
        for _ in range(runs):
            t0 = time.thread_time()
            out = op() if op.__code__.co_argcount == 0 else op(src)
            times.append((time.thread_time() - t0) * 1000)
        digest = hashlib.sha256(out.tobytes()).hexdigest()
        print(f"{name}\t{min(times):.3f}\t{statistics.median(times):.3f}\t{digest}", flush=True)


if __name__ == "__main__":
    main()
