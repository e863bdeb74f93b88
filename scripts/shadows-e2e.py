#!/usr/bin/env python3
"""End-to-end run of the results screen's decoration in the real quorvane binary, headless.

    shadows-e2e.py headless APP

Once the first run has its six rows, the screenshot shows the navigation bar and the toolbar grey
from top to bottom (220 at the top row, 100 at the bottom row) although the start-up tints both
black, and the bottom shadow under the last row, fading into the table's background. Pulled down
by a drag, the table shows the origin shadow along the top of its visible area and the top shadow
just above the first row. Every place comes from the binary's own view dumps.
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from e2e import check, drive, find, read_png, views  # noqa: E402

# The results screen's own driver: its settled runs and its reading of the table's rows.
_found = importlib.util.spec_from_file_location("quorvane_e2e", os.path.join(HERE, "quorvane-e2e.py"))
quorvane = importlib.util.module_from_spec(_found)
_found.loader.exec_module(quorvane)

SCALE = 2


def free_column(bar):
    """A point x inside the bar that none of its subviews covers: the middle of the widest gap."""
    x, _, width, _ = bar["windowFrame"]
    covered = sorted((v["windowFrame"][0], v["windowFrame"][0] + v["windowFrame"][2]) for v in bar["subviews"])
    gaps, left = [], x
    for start, end in covered:
        gaps.append((start - left, left, start))
        left = max(left, end)
    gaps.append((x + width - left, left, x + width))
    size, start, end = max(gaps)
    check(size >= 4, "no free column in the %s" % bar["class"])
    return (start + end) / 2


def column(pixel, x, top, height):
    """The screenshot's pixels (red, green, blue) down the column at x points, from top for height points."""
    return [pixel(int(x * SCALE), y)[:3] for y in range(int(top * SCALE), int((top + height) * SCALE))]


def near(colour, expected, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def check_grey_bar(pixel, bar):
    x = free_column(bar)
    _, top, _, height = bar["windowFrame"]
    shades = column(pixel, x, top, height)
    what = "the %s at x %g" % (bar["class"], x)
    check(near(shades[0], (220, 220, 220), 3), "%s: its top row is %r, not the light grey" % (what, shades[0]))
    check(near(shades[-1], (100, 100, 100), 4), "%s: its bottom row is %r, not the dark grey" % (what, shades[-1]))
    check(all(r == g == b for r, g, b in shades), "%s: not grey all the way down (its black tint shows?)" % what)
    check(all(a[0] >= b[0] for a, b in zip(shades, shades[1:])), "%s: the gradient does not only darken downward" % what)


def check_band(shades, background, darkest_at, what):
    """A shadow band over the background: darkest at one end (first or last row), gone at the other,
    and only lighter on the way from the dark end."""
    dark, clear = (shades[0], shades[-1]) if darkest_at == "top" else (shades[-1], shades[0])
    check(all(b - d >= 40 for d, b in zip(dark, background)), "%s: %r is not shaded on %r" % (what, dark, background))
    check(near(clear, background, 10), "%s: its clear end %r is not the table's %r" % (what, clear, background))
    # Rendering may round a step of the fade one unit back.
    ordered = shades if darkest_at == "top" else shades[::-1]
    check(all(a[0] <= b[0] + 1 for a, b in zip(ordered, ordered[1:])), "%s: it does not fade evenly" % what)


def first_and_last_cell(dump):
    cells = [cell for _, _, cell in quorvane.rows(dump)]
    check(len(cells) == 6, "%d rows, not 6" % len(cells))
    return cells[0]["windowFrame"], cells[-1]["windowFrame"]


def headless(app):
    import tempfile
    with tempfile.TemporaryDirectory(prefix="quorvane-shadows-") as directory:
        last = quorvane.SETTLED[-1]
        run, _, at = quorvane.settled_run(app, directory, "settled", ["%g screenshot DIR/settled.png" % last])
        dump = run.dump("settled-%g.json" % last)
        _, _, pixel = read_png(os.path.join(directory, "settled.png"))

        # Both bars grey, their black tint ignored.
        for kind in ("UINavigationBar", "UIToolbar"):
            check_grey_bar(pixel, find(dump, kind))

        # The bottom shadow: the 20 points under the last row, fading into the table's background.
        table = find(dump, "ShadowedTableView")
        tx, ty, tw, th = table["windowFrame"]
        x = tx + tw / 2
        _, last_row = first_and_last_cell(dump)
        below = last_row[1] + last_row[3]
        strip = next(v for v in views(dump) if v["class"] == "AdViewController")
        check(below + 25 < strip["windowFrame"][1], "the strip covers the table below the last row")
        background = pixel(int(x * SCALE), int((below + 25) * SCALE))[:3]
        check(near(background, (237, 240, 245), 2), "the table's background below the rows is %r" % (background,))
        check_band(column(pixel, x, below, 20), background, "top", "the bottom shadow")

        # Pulled down by a drag from the middle of the table, the origin and top shadows show above the rows.
        act = 2 * at + 1
        start = ty + th / 2
        drag = ["%g press %g %g" % (act, x, start)]
        drag += ["%g move %g %g" % (act + 0.1 * step, x, start + 20 * step) for step in range(1, 5)]
        drag += ["%g dump DIR/pulled.json" % (act + 0.5), "%g screenshot DIR/pulled.png" % (act + 0.5),
                 "%g release %g %g" % (act + 0.6, x, start + 80)]
        pulled, _, _ = quorvane.settled_run(app, directory, "pulled", drag, [act - 0.2])
        first_row, _ = first_and_last_cell(pulled.dump("pulled.json"))
        pull = first_row[1] - ty
        check(pull >= 30, "the drag pulled the rows down by %g points only" % pull)
        _, _, pixel = read_png(os.path.join(directory, "pulled.png"))
        check_band(column(pixel, x, ty, 20), background, "top", "the origin shadow")
        check(all(near(shade, background, 2) for shade in column(pixel, x, ty + 20, pull - 30)),
              "the table's background between the origin and top shadows")
        check_band(column(pixel, x, first_row[1] - 10, 10), background, "bottom", "the top shadow")


if __name__ == "__main__":
    sys.exit(drive("shadows e2e", __doc__, {"headless": headless}))
