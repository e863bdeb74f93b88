#!/usr/bin/env python3
"""End-to-end runs of a Quorvane program as a real binary, driven through its automation interface.

    e2e.py headless APP   runs APP headless with scripts and checks its screenshots, view dumps,
                          log lines and exit statuses
    e2e.py window APP     runs APP in a real SDL window (run this under xvfb-run), clicks it with
                          xdotool and checks what the clicks did

APP is the test application (tests/e2e): the places to tap come from its own view dumps, so the
driver never hard-codes a layout.
"""

import json
import os
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

TIMEOUT = 30


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Run:
    """One run of the application: its exit status, its log and the files its script wrote."""

    def __init__(self, app, directory, name, script_lines, options=("--headless",)):
        self.directory = directory
        self.name = name
        script = os.path.join(directory, name + ".txt")
        with open(script, "w") as f:
            f.write("\n".join(line.replace("DIR", directory) for line in script_lines) + "\n")
        defaults = os.path.join(directory, "defaults.plist")
        result = subprocess.run([app, *options, "--defaults", defaults, "--script", script],
                                capture_output=True, text=True, timeout=TIMEOUT)
        self.status = result.returncode
        self.log = result.stderr

    def logged(self, entry):
        return ("TestApp: " + entry + "\n") in self.log

    def app_log(self):
        return [line.split("TestApp: ", 1)[1] for line in self.log.splitlines() if "TestApp: " in line]

    def dump(self, name):
        with open(os.path.join(self.directory, name)) as f:
            return json.load(f)


def views(tree):
    """Every view of a dump, depth first."""
    for view in tree if isinstance(tree, list) else [tree]:
        yield view
        yield from views(view["subviews"])


def find(dump, cls, text=None):
    for view in views(dump):
        if view["class"] == cls and (text is None or view.get("text") == text):
            return view
    raise Failure("no %s%s in the dump" % (cls, "" if text is None else " saying %r" % text))


def centre(view):
    x, y, w, h = view["windowFrame"]
    return x + w / 2, y + h / 2


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGB or RGBA PNG, non-interlaced (what cairo writes)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    check(depth == 8 and colour in (2, 6) and interlace == 0, path + ": an unexpected PNG form")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    def pixel(x, y):
        p = rows[y][x * channels:(x + 1) * channels]
        return tuple(p) if channels == 4 else tuple(p) + (255,)
    return width, height, pixel


def headless(app):
    with tempfile.TemporaryDirectory(prefix="quorvane-e2e-") as directory:
        # Launch: the screen and the view tree as the test application starts.
        launch = Run(app, directory, "launch", ["0.5 screenshot DIR/launch.png", "0.5 dump DIR/launch.json", "1 quit"])
        check(launch.status == 0, "launch run: exit status %d\n%s" % (launch.status, launch.log))
        check(launch.app_log() == ["applicationDidFinishLaunchingWithOptions", "viewDidLoad", "applicationDidBecomeActive",
                                   "applicationWillTerminate"], "launch run: lifecycle %r" % launch.app_log())
        dump = launch.dump("launch.json")
        check(find(dump, "UINavigationBar")["windowFrame"] == [0, 0, 320, 44], "the navigation bar's frame")
        check(find(dump, "UIToolbar")["windowFrame"] == [0, 436, 320, 44], "the toolbar's frame")
        find(dump, "UILabel", "Test App")
        for title in ("Refresh", "Tips", "Alerts", "Sheet", "Open"):
            check(find(dump, "UIBarButtonItemView", title)["enabled"] is True, title + " is enabled")
        width, height, pixel = read_png(os.path.join(directory, "launch.png"))
        check((width, height) == (640, 960), "the screenshot is %dx%d, not 640x960" % (width, height))
        # The black navigation bar between its items, the content's pale blue, the black toolbar.
        check(sum(pixel(200, 80)[:3]) < 120, "the navigation bar is dark: %r" % (pixel(200, 80),))
        check(pixel(320, 480)[:3] == (230, 235, 245), "the content's colour: %r" % (pixel(320, 480),))
        check(sum(pixel(600, 950)[:3]) < 60, "the toolbar is dark: %r" % (pixel(600, 950),))

        # Alerts: the first shows, the second waits; Again dismisses the first and the second follows.
        alerts = centre(find(dump, "UIBarButtonItemView", "Alerts"))
        tap_alerts = "0.5 tap %g %g" % alerts
        first = Run(app, directory, "first", [tap_alerts, "1 dump DIR/first.json", "1 screenshot DIR/first.png", "2 quit"])
        check(first.status == 0, "alert run: exit status %d" % first.status)
        first_dump = first.dump("first.json")
        alert = find(first_dump, "UIAlertView", "First")
        check(alert.get("message") == "One of two", "the first alert's message: %r" % alert)
        check([b.get("text") for b in views(alert) if b["class"] == "UIModalButton"] == ["OK", "Again"], "the first alert's buttons")
        check(not any(v.get("text") == "Second" for v in views(first_dump)), "the second alert waits")
        _, _, dimmed = read_png(os.path.join(directory, "first.png"))
        check(sum(dimmed(320, 200)[:3]) < sum(pixel(320, 200)[:3]) - 100, "the screen is dimmed under the alert")

        again = "1.5 tap %g %g" % centre(find(first_dump, "UIModalButton", "Again"))
        second = Run(app, directory, "second", [tap_alerts, again, "2 dump DIR/second.json", "2.5 quit"])
        check(second.logged("alert 'First' dismissed with button 1"), "the first alert's delegate call\n" + second.log)
        second_alert = find(second.dump("second.json"), "UIAlertView", "Second")
        check([b.get("text") for b in views(second_alert) if b["class"] == "UIModalButton"] == ["Cancel", "Download"],
              "the second alert's buttons")

        # The sheet: its last button is the destructive one and reports index 4.
        sheet = "0.5 tap %g %g" % centre(find(dump, "UIBarButtonItemView", "Sheet"))
        shown = Run(app, directory, "sheet", [sheet, "1 dump DIR/sheet.json", "1.5 quit"])
        cancel = "1 tap %g %g" % centre(find(shown.dump("sheet.json"), "UIModalButton", "Cancel"))
        chosen = Run(app, directory, "sheet-cancel", [sheet, cancel, "2 quit"])
        check(chosen.logged("sheet dismissed with button 4"), "the sheet's delegate call\n" + chosen.log)

        # Open: the web link is recorded, the mail link refused.
        opened = Run(app, directory, "open", ["0.5 tap %g %g" % centre(find(dump, "UIBarButtonItemView", "Open")), "1 quit"])
        check("openURL: http://127.0.0.1:9/quorvane-test-app\n" in opened.log, "the web link's log line\n" + opened.log)
        check("openURL: refused: only http and https links are opened" in opened.log, "the mail link's refusal")

        # The system's calls, from the script.
        system = Run(app, directory, "system", ["0.5 memory-warning", "1 background", "1.5 foreground", "2 quit"])
        check(system.app_log()[3:] == ["applicationDidReceiveMemoryWarning", "didReceiveMemoryWarning", "applicationWillResignActive",
                                       "applicationDidEnterBackground", "applicationWillEnterForeground", "applicationDidBecomeActive",
                                       "applicationWillTerminate"], "the system's calls: %r" % system.app_log())

        # Refusals: a bad script line, an unknown option; and the help.
        bad = Run(app, directory, "bad", ["0.5 tap 1 1", "1 jump 2 2"])
        check(bad.status == 2 and "bad.txt:2: unknown action 'jump'" in bad.log, "a bad line: %d\n%s" % (bad.status, bad.log))
        unknown = subprocess.run([app, "--headless", "--colour"], capture_output=True, text=True, timeout=TIMEOUT)
        check(unknown.returncode == 2 and "unknown option '--colour'" in unknown.stderr, "an unknown option")
        usage = subprocess.run([app, "--help"], capture_output=True, text=True, timeout=TIMEOUT)
        check(usage.returncode == 0 and all(o in usage.stdout for o in ("--headless", "--script FILE", "--device", "--defaults PATH")),
              "the help:\n" + usage.stdout)
        failing = Run(app, directory, "failing", ["0.5 screenshot /nonexistent/dir/shot.png", "1 quit"])
        check(failing.status == 1, "a failed screenshot makes the exit status 1, not %d" % failing.status)


class LogReader:
    """Collects a process's log lines on a thread, so the driver can wait for one without polling."""

    def __init__(self, stream):
        self.lines = []
        self.arrived = threading.Condition()
        self.thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self.thread.start()

    def _read(self, stream):
        for line in stream:
            with self.arrived:
                self.lines.append(line)
                self.arrived.notify_all()

    def text(self):
        with self.arrived:
            return "".join(self.lines)

    def wait_for(self, text, what):
        with self.arrived:
            if not self.arrived.wait_for(lambda: any(text in line for line in self.lines), timeout=TIMEOUT):
                raise Failure("timed out waiting for %s\n%s" % (what, "".join(self.lines)))


def window(app):
    check(os.environ.get("DISPLAY"), "no DISPLAY: run this under xvfb-run")
    with tempfile.TemporaryDirectory(prefix="quorvane-e2e-") as directory:
        # Where Tips is, and where the Tips alert's Okay button will be, from headless runs.
        layout = Run(app, directory, "layout", ["0.5 dump DIR/bars.json", "1 quit"])
        tips = centre(find(layout.dump("bars.json"), "UIBarButtonItemView", "Tips"))
        shown = Run(app, directory, "tips", ["0.5 tap %g %g" % tips, "1 dump DIR/tips.json", "1.5 quit"])
        okay = centre(find(shown.dump("tips.json"), "UIModalButton", "Okay"))

        script = os.path.join(directory, "window.txt")
        with open(script, "w") as f:
            f.write("60 quit\n")
        process = subprocess.Popen([app, "--defaults", os.path.join(directory, "defaults.plist"), "--script", script],
                                   stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
        log = LogReader(process.stderr)
        try:
            log.wait_for("TestApp: applicationDidBecomeActive", "the launch")
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid)],
                                   capture_output=True, text=True, timeout=TIMEOUT)
            check(found.returncode == 0 and found.stdout.split(), "no window of the application\n" + log.text())
            check("running headless" not in log.text(), "the application found no display\n" + log.text())
            window_id = found.stdout.split()[0]

            def click(point):
                x, y = (int(round(c * 2)) for c in point)
                subprocess.run(["xdotool", "mousemove", "--window", window_id, str(x), str(y), "click", "1"],
                               check=True, timeout=TIMEOUT)

            click(tips)
            log.wait_for("TestApp: tips", "the click on Tips")
            click(okay)
            log.wait_for("TestApp: alert 'Tips' dismissed with button 0", "the click on Okay")
            process.send_signal(signal.SIGTERM)
            status = process.wait(timeout=TIMEOUT)
            log.thread.join(timeout=TIMEOUT)
            check(status == 0, "exit status %d after SIGTERM\n%s" % (status, log.text()))
            check("TestApp: applicationWillTerminate" in log.text(), "the delegate heard of the quit\n" + log.text())
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


def drive(name, usage, modes):
    """A driver's command line, `MODE APP`: runs the mode's function on APP and answers the exit status."""
    if len(sys.argv) != 3 or sys.argv[1] not in modes:
        print(usage, file=sys.stderr)
        return 2
    try:
        modes[sys.argv[1]](sys.argv[2])
    except Failure as failure:
        print("%s %s: FAILED: %s" % (name, sys.argv[1], failure), file=sys.stderr)
        return 1
    print("%s %s: passed" % (name, sys.argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(drive("e2e", __doc__, {"headless": headless, "window": window}))
