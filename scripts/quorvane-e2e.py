#!/usr/bin/env python3
"""End-to-end runs of the real quorvane binary, driven through its automation interface.

    quorvane-e2e.py headless APP   runs APP headless with scripts: the graded rows, the bars, a row's
                                   alert, the tips, the verdict, the other-apps sheet and Refresh
    quorvane-e2e.py window APP     runs APP in a real SDL window (run this under xvfb-run), clicks a
                                   row with xdotool and checks that its grade's alert came up

The rows' timings are the machine's own, so their grades are not known beforehand: every check
follows from what the app's own view dumps say (a row's image names its grade).
"""

import os
import json
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import Failure, LogReader, Run, TIMEOUT, centre, check, drive, find, read_png, views  # noqa: E402

ROW_FORMATS = [
    "100000 Multiplications %s Secs",
    "100000 Random Numbers In %s Secs",
    "100000 2D Collision Tests %s Secs",
    "100000 String Compares %s Secs",
    "100000 Complex Math Calculations %s Secs",
    "100000 Object Allocations + Releases %s Secs",
]
GRADES = {
    "greenOne.png": ("Green", "Your device preformed very well in this area", (51, 191, 64)),
    "yellowOne.png": ("Yellow", "Your device preformed decently in this area, but you may want to reboot, or try one "
                      "of our tips.", (242, 217, 38)),
    "orangeOne.png": ("Orange", "Your device preformed pretty badly in this area. You should try one of our tips to "
                      "get faster performance.", (247, 140, 26)),
    "redOne.png": ("Red", "Your device preformed very BADLY in this area. This could also mean the system or this app "
                   "was performing another action, like checking your email or loading an ad, refresh the stats and "
                   "if its still red, your device is either slow or and older generation.", (217, 38, 38)),
}
VERDICTS = {"Your device is performing perfectly", "Your device is performing pretty well",
            "Your device is performing pretty badly", "Your device is performing very badly"}
# The first run has ended by one of these seconds after launch, even in the sanitizer builds.
SETTLED = (1, 2, 4)


def rows(dump):
    """The table's cells, top to bottom: (text, image, cell view)."""
    table = find(dump, "ShadowedTableView")
    out = []
    for cell in sorted((v for v in table["subviews"] if v["class"] == "UITableViewCell"), key=lambda v: v["windowFrame"][1]):
        labels = [v.get("text") for v in cell["subviews"] if v["class"] == "UILabel" and v.get("text")]
        images = [v.get("image") for v in cell["subviews"] if v["class"] == "UIImageView"]
        out.append((labels[0] if labels else None, images[0] if images else None, cell))
    return out


def check_rows(shown, what):
    check(len(shown) == 6, "%s: %d rows, not 6" % (what, len(shown)))
    for row, (text, image, _) in enumerate(shown):
        pattern = re.escape(ROW_FORMATS[row]).replace("%s", r"-?\d+\.\d{6}")
        check(text is not None and re.fullmatch(pattern, text), "%s: row %d says %r" % (what, row, text))
        check(image in GRADES, "%s: row %d shows the image %r" % (what, row, image))


def nearest_grade(pixel):
    return min(GRADES, key=lambda name: sum((a - b) ** 2 for a, b in zip(pixel[:3], GRADES[name][2])))


def settled_run(app, directory, name, actions, settle=SETTLED):
    """A run that dumps at each second of settle and plays the actions, then quits; answers the run,
    the first dump that shows the six rows and its second."""
    lines = ["%g dump DIR/%s-%g.json" % (t, name, t) for t in settle] + actions
    lines.append("%g quit" % (max(float(line.split()[0]) for line in lines) + 0.2))
    run = Run(app, directory, name, lines)
    check(run.status == 0, "%s run: exit status %d\n%s" % (name, run.status, run.log))
    for t in settle:
        dump = run.dump("%s-%g.json" % (name, t))
        if len(rows(dump)) == 6:
            return run, dump, t
    raise Failure("%s run: no rows by %gs\n%s" % (name, settle[-1], run.log))


def alert_in(dump):
    for view in views(dump):
        if view["class"] == "UIAlertView":
            return view
    return None


def buttons_of(view):
    return [b.get("text") for b in views(view) if b["class"] == "UIModalButton"]


def headless(app):
    with tempfile.TemporaryDirectory(prefix="quorvane-e2e-") as directory:
        # The screen once the first run has ended: six graded rows, the bars and their items.
        last = SETTLED[-1]
        launch, dump, at = settled_run(app, directory, "launch", ["%g screenshot DIR/launch.png" % last])
        shown = rows(dump)
        check_rows(shown, "launch")
        check(find(dump, "UINavigationBar")["windowFrame"] == [0, 0, 320, 44], "the navigation bar's frame")
        find(dump, "UILabel", "Quorvane")
        refresh, tips = find(dump, "UIBarButtonItemView", "Refresh"), find(dump, "UIBarButtonItemView", "Tips")
        check(refresh["enabled"] is True and refresh["windowFrame"][0] < tips["windowFrame"][0], "Refresh left of Tips")
        toolbar = find(dump, "UIToolbar")
        items = [v for v in toolbar["subviews"] if v["class"] == "UIBarButtonItemView"]
        check([v.get("text") for v in items] == ["Overall Evaluation", "Other Apps"], "the toolbar's items: %r" % items)
        check(items[0]["windowFrame"][0] + items[0]["windowFrame"][2] <= items[1]["windowFrame"][0],
              "Overall Evaluation lies left of Other Apps")
        # Each row's image, on the screen, has its grade's colour.
        width, height, pixel = read_png(os.path.join(directory, "launch.png"))
        check((width, height) == (640, 960), "the screenshot is %dx%d" % (width, height))
        for row, (_, image, cell) in enumerate(shown):
            picture = next(v for v in cell["subviews"] if v["class"] == "UIImageView")
            x, y = centre(picture)
            colour = pixel(int(x * 2), int(y * 2 + 6))
            check(nearest_grade(colour) == image, "row %d shows %s but its pixel %r is not that colour" % (row, image, colour))

        # The later runs act well after this machine's first run had its rows, and check they are there.
        act = 2 * at + 1
        settle = [act - 0.2]

        def tap(view, t=act):
            return "%g tap %g %g" % ((t,) + centre(view))

        # A tap on the first row shows its grade's alert.
        tapped, before, _ = settled_run(app, directory, "row", [tap(shown[0][2]), "%g dump DIR/row-alert.json" % (act + 0.2)],
                                        settle)
        alert = alert_in(tapped.dump("row-alert.json"))
        check(alert is not None, "no alert after the tap on row 0")
        title, message, _ = GRADES[rows(before)[0][1]]
        check(alert.get("text") == title and alert.get("message") == message, "the row alert: %r" % alert)
        check(buttons_of(alert) == ["Okay"], "the row alert's buttons: %r" % buttons_of(alert))

        # Tips and the verdict.
        for item, expected in (("Tips", "Tips"), ("Overall Evaluation", "Overall Performance")):
            run, _, _ = settled_run(app, directory, "item", [tap(find(dump, "UIBarButtonItemView", item)),
                                                             "%g dump DIR/item-alert.json" % (act + 0.2)], settle)
            alert = alert_in(run.dump("item-alert.json"))
            check(alert is not None and alert.get("text") == expected, "%s: the alert %r" % (item, alert))
            check(buttons_of(alert) == ["Okay"], "%s: the buttons %r" % (item, buttons_of(alert)))
            if expected == "Overall Performance":
                check(alert.get("message") in VERDICTS, "a full run's verdict: %r" % alert.get("message"))

        # The other-apps sheet: Cancel opens nothing, the first app's button opens its link.
        other = tap(find(dump, "UIBarButtonItemView", "Other Apps"))
        sheet_run, _, _ = settled_run(app, directory, "sheet", [other, "%g dump DIR/sheet.json" % (act + 0.5)], settle)
        sheet_dump = sheet_run.dump("sheet.json")
        sheet = find(sheet_dump, "UIActionSheet")
        check(sheet.get("text") == "Support an indie dev:", "the sheet's title: %r" % sheet)
        buttons = buttons_of(sheet)
        check(len(buttons) == 5 and buttons[4] == "Cancel", "the sheet's buttons: %r" % buttons)
        for button, opened in (("Cancel", None), (buttons[0], "https://quorvane.example/apps/bench-pro")):
            press = tap(find(sheet_dump, "UIModalButton", button), act + 0.5)
            chosen, _, _ = settled_run(app, directory, "choose", [other, press, "%g dump DIR/chosen.json" % (act + 1.5)], settle)
            links = [line.split("openURL: ", 1)[1] for line in chosen.log.splitlines() if "openURL: " in line]
            check(links == ([opened] if opened else []), "%s opened %r" % (button, links))

        # Refresh: disabled at once, the earlier rows kept until the new run's rows replace them.
        again, before, _ = settled_run(app, directory, "refresh", [
            tap(refresh), "%g dump DIR/during.json" % act, "%g dump DIR/after.json" % (act + at + 1)], settle)
        during = again.dump("during.json")
        check(find(during, "UIBarButtonItemView", "Refresh")["enabled"] is False, "Refresh is disabled during the run")
        check(len(rows(during)) == 6, "the earlier rows stay during the run")
        refreshed = again.dump("after.json")
        check(find(refreshed, "UIBarButtonItemView", "Refresh")["enabled"] is True, "Refresh is enabled again")
        check_rows(rows(refreshed), "after Refresh")
        check([r[0] for r in rows(refreshed)] != [r[0] for r in rows(before)], "Refresh ran the workloads again")


def wait_for_file(path, log):
    deadline = time.monotonic() + TIMEOUT
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for %s\n%s" % (path, log.text()))
        time.sleep(0.1)


def window(app):
    check(os.environ.get("DISPLAY"), "no DISPLAY: run this under xvfb-run")
    with tempfile.TemporaryDirectory(prefix="quorvane-e2e-") as directory:
        rows_dump, alert_dump = os.path.join(directory, "rows.json"), os.path.join(directory, "alert.json")
        script = os.path.join(directory, "window.txt")
        # The row is clicked after the first dump; the second dump comes well after the click.
        with open(script, "w") as f:
            f.write("%g dump %s\n%g dump %s\n%g screenshot %s\n%g quit\n" % (
                SETTLED[-1], rows_dump, SETTLED[-1] + 8, alert_dump, SETTLED[-1] + 8,
                os.path.join(directory, "alert.png"), SETTLED[-1] + 9))
        process = subprocess.Popen([app, "--defaults", os.path.join(directory, "defaults.plist"), "--script", script],
                                   stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
        log = LogReader(process.stderr)
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid)],
                                   capture_output=True, text=True, timeout=TIMEOUT)
            check(found.returncode == 0 and found.stdout.split(), "no window of the application\n" + log.text())
            window_id = found.stdout.split()[0]
            wait_for_file(rows_dump, log)
            # The dump is written to a temporary file and renamed: once there, it is whole.
            with open(rows_dump) as f:
                shown = rows(json.load(f))
            check_rows(shown, "the window")
            x, y = (int(round(c * 2)) for c in centre(shown[0][2]))
            subprocess.run(["xdotool", "mousemove", "--window", window_id, str(x), str(y), "click", "1"],
                           check=True, timeout=TIMEOUT)
            status = process.wait(timeout=TIMEOUT + 20)
            log.thread.join(timeout=TIMEOUT)
            check(status == 0, "exit status %d\n%s" % (status, log.text()))
            check("running headless" not in log.text(), "the application found no display\n" + log.text())
            with open(alert_dump) as f:
                alert = alert_in(json.load(f))
            title = GRADES[shown[0][1]][0]
            check(alert is not None and alert.get("text") == title, "the click on row 0 (%s) showed %r" % (title, alert))
            _, _, pixel = read_png(os.path.join(directory, "alert.png"))
            # The table's pale background (722 in all) below the rows, dimmed under the alert.
            check(sum(pixel(600, 850)[:3]) < 550, "the screen is dimmed under the alert: %r" % (pixel(600, 850),))
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


if __name__ == "__main__":
    sys.exit(drive("quorvane e2e", __doc__, {"headless": headless, "window": window}))
