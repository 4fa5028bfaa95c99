#!/usr/bin/env python3
# Where a gradient's steps end and a window's edges begin, measured on screenshots (any file
# ImageMagick's convert reads). Between two neighbouring pixels the difference is the largest
# of one colour channel's.
#  - A side is a straight boundary, at least 24 pixels long, across which the neighbours differ
#    by the same amount (within 1) and more than the pairs just before and after it: a frame,
#    a box's side, a separator, a field's border. Its strength is that difference.
#  - A gradient is a run of at least 24 pixels along a row or a column in which every pixel
#    differs from the one before (by 1 or more), each channel moving one way only, and no step
#    is over three times the run's median: a colour field, a shaded bar. Its step is the
#    largest difference within it.
# A tolerance finds every side stronger than it and stops in no gradient whose step is not
# over it. Prints, per file and over all, the weakest sides, the steepest gradients, and for
# some tolerances how many sides each would miss and how many gradients it would stop in.
import subprocess
import sys

LONG = 24


def read(path):
    data = subprocess.run(['convert', path, '-depth', '8', 'ppm:-'], capture_output=True,
                          check=True).stdout
    _, dims, _, px = data.split(b'\n', 3)
    w, h = map(int, dims.split())
    rows = [[tuple(px[3 * (y * w + x):3 * (y * w + x) + 3]) for x in range(w)] for y in range(h)]
    return w, h, rows


def diff(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))


def sides_and_gradients(lines):
    """lines: the image's rows (or its columns); sides are boundaries between neighbours in a
    line, runs of them across consecutive lines; gradients are runs within one line."""
    n = len(lines)
    m = len(lines[0])
    d = [[diff(l[i], l[i + 1]) for i in range(m - 1)] for l in lines]
    # boundary i of line k is side-like when it beats both neighbouring boundaries
    like = [[(d[k][i] >= 1 and (i == 0 or d[k][i] > d[k][i - 1]) and
              (i == m - 2 or d[k][i] > d[k][i + 1])) for i in range(m - 1)] for k in range(n)]
    sides = []
    for i in range(m - 1):
        run, value = 0, None
        for k in range(n + 1):
            ok = k < n and like[k][i] and (value is None or abs(d[k][i] - value) <= 1)
            if ok:
                run += 1
                value = d[k][i] if value is None else value
            else:
                if run >= LONG:
                    sides.append(value)
                run, value = (1, d[k][i]) if k < n and like[k][i] else (0, None)
    gradients = []
    for k in range(n):
        line = lines[k]
        start = 0
        while start < m - 1:
            end = start
            sign = [0, 0, 0]
            while end < m - 1 and d[k][end] >= 1:
                a, b = line[end], line[end + 1]
                s = [(b[c] > a[c]) - (b[c] < a[c]) for c in range(3)]
                if any(sign[c] and s[c] and s[c] != sign[c] for c in range(3)):
                    break
                sign = [sign[c] or s[c] for c in range(3)]
                end += 1
            steps = d[k][start:end]
            if len(steps) >= LONG:
                median = sorted(steps)[len(steps) // 2]
                if max(steps) <= 3 * median:
                    gradients.append(max(steps))
            start = max(end, start + 1)
    return sides, gradients


def measure(path):
    w, h, rows = read(path)
    columns = [[rows[y][x] for y in range(h)] for x in range(w)]
    s1, g1 = sides_and_gradients(rows)
    s2, g2 = sides_and_gradients(columns)
    return s1 + s2, g1 + g2


def report(name, sides, gradients):
    sides = sorted(sides)
    gradients = sorted(gradients)
    print(f'{name}: {len(sides)} sides, weakest {sides[:10]}; '
          f'{len(gradients)} gradients, steepest {gradients[-10:]}')
    for t in (8, 12, 16, 20, 24, 32, 48):
        missed = sum(1 for s in sides if s <= t)
        stopped = sum(1 for g in gradients if g > t)
        print(f'    tolerance {t:3}: misses {missed} of the sides, stops in {stopped} of the gradients')


everything = ([], [])
for path in sys.argv[1:]:
    s, g = measure(path)
    report(path, s, g)
    everything[0].extend(s)
    everything[1].extend(g)
if len(sys.argv) > 2:
    report('all', *everything)
