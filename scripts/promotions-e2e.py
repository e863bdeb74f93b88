#!/usr/bin/env python3
"""End-to-end run of the promotions in the real program, headless, against a loopback server.

    promotions-e2e.py APP   APP is the quorvane binary

A small list is served on 127.0.0.1: two promotions with images (one image slow to come) and one
urgent. A first launch shows the urgent alert at once and then the two banners, fading in at the
lower right above the ad strip's place; a tap on a banner logs its openURL request. A second
launch with the same user defaults shows nothing and fetches no image.
"""

import http.server
import json
import os
import plistlib
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import Failure, check, centre, find, read_png, views  # noqa: E402

TIMEOUT = 30
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The first banner's image arrives this late: the alert does not wait for it, and its banner's
# fade-in can be caught half way.
SLOW_IMAGE_SECONDS = 1.5
# Screenshots 0.3 seconds apart while that banner fades in (1.2 seconds).
FADE_SHOTS = 3


class PromotionServer:
    """The maker's web host on loopback: the list, two images, and what was asked of it."""

    def __init__(self):
        with open(os.path.join(ROOT, "Resources", "house-bench.png"), "rb") as f:
            image = f.read()
        self.requests = []
        self.lock = threading.Lock()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                with server.lock:
                    server.requests.append(self.path)
                if self.path == "/WJPromo.plist":
                    body, kind = server.list, "application/x-plist"
                elif self.path in ("/bench.png", "/boost.png", "/update.png"):
                    if self.path == "/bench.png":
                        threading.Event().wait(SLOW_IMAGE_SECONDS)
                    body, kind = image, "image/png"
                else:
                    self.send_error(404)
                    return
                try:
                    self.send_response(200)
                    self.send_header("Content-Type", kind)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                except ConnectionError:
                    pass  # a launch that quit before its slow image came

            def log_message(self, *arguments):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        base = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        self.address = base + "/WJPromo.plist"
        self.list = plistlib.dumps({
            "0 update": {"title": "Update", "description": "A new Quorvane is out", "urgent": True,
                         "image": base + "/update.png", "link": "https://quorvane.example/update"},
            "1 bench": {"title": "Bench Pro", "description": "The full benchmark", "image": base + "/bench.png",
                        "link": "https://quorvane.example/apps/bench-pro"},
            "2 boost": {"title": "Boost", "description": "Twice as fast", "urgent": False, "image": base + "/boost.png",
                        "link": "https://quorvane.example/apps/boost"},
        })
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def count(self, path):
        with self.lock:
            return self.requests.count(path)

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Launch:
    """One launch of the program with a script, on the given user-defaults file."""

    def __init__(self, app, server, directory, name, defaults, script_lines):
        script = os.path.join(directory, name + ".txt")
        with open(script, "w") as f:
            f.write("\n".join(line.replace("DIR", directory) for line in script_lines) + "\n")
        environment = dict(os.environ)
        environment["QUORVANE_PROMOTION_LIST_URL"] = server.address
        result = subprocess.run([app, "--headless", "--defaults", defaults, "--script", script], env=environment,
                                capture_output=True, text=True, timeout=TIMEOUT)
        self.name = name
        self.directory = directory
        self.log = result.stderr
        check(result.returncode == 0, "%s: exit status %d\n%s" % (name, result.returncode, self.log))

    def dump(self, name):
        with open(os.path.join(self.directory, name)) as f:
            return json.load(f)

    def screenshot(self, name):
        return read_png(os.path.join(self.directory, name))


def banners(dump):
    """The banners on screen: title -> window frame."""
    found = {}
    for view in views(dump):
        if view["class"] == "HXGrowlNotificationButton":
            title = [v.get("text") for v in views(view["subviews"]) if v["class"] == "UILabel" and v["tag"] == 1]
            found[title[0] if title else None] = view["windowFrame"]
    return found


def alerts(dump):
    return [view for view in views(dump) if view["class"] == "UIAlertView"]


def brightness(pixel, point):
    """The sum of the red, green and blue of a screenshot's pixel at a window point."""
    return sum(pixel(int(point[0] * 2), int(point[1] * 2))[:3])


def run(app):
    server = PromotionServer()
    try:
        with tempfile.TemporaryDirectory(prefix="quorvane-promotions-") as directory:
            # Where the alert's buttons are, from a launch of its own (on defaults of its own). It
            # quits while the worker still waits for the slow image.
            probe = Launch(app, server, directory, "probe", os.path.join(directory, "probe.plist"),
                           ["0.5 dump DIR/probe.json", "1 quit"])
            shown = alerts(probe.dump("probe.json"))
            check(len(shown) == 1 and shown[0].get("text") == "Update", "the urgent alert: %r" % shown)
            check(shown[0].get("message") == "A new Quorvane is out", "the alert's message: %r" % shown[0])
            buttons = [b for b in views(shown[0]) if b["class"] == "UIModalButton"]
            check([b.get("text") for b in buttons] == ["Cancel", "Download"], "the alert's buttons")
            check(banners(probe.dump("probe.json")) == {}, "the banners wait for the slow image")
            cancel = "0.5 tap %g %g" % centre(buttons[0])
            # Where the banners go on a 320 x 480 window: 5 points inside its right edge, stacked
            # upward from 96 points above its bottom, clear of the ad strip below.
            bench, boost = [71, 309, 244, 75], [71, 229, 244, 75]

            defaults = os.path.join(directory, "defaults.plist")
            first = Launch(app, server, directory, "first", defaults, [
                cancel,
                "1.2 screenshot DIR/before.png",
                *["%g screenshot DIR/fading-%d.png" % (SLOW_IMAGE_SECONDS + 0.3 * (1 + i), i) for i in range(FADE_SHOTS)],
                "3.5 screenshot DIR/shown.png",
                "3.5 dump DIR/shown.json",
                "4 tap %g %g" % centre({"windowFrame": boost}),
                "4.5 quit",
            ])
            dump = first.dump("shown.json")
            check(alerts(dump) == [], "Cancel took the alert away")
            check(banners(dump) == {"Bench Pro": bench, "Boost": boost}, "the banners: %r" % banners(dump))
            strip = find(dump, "AdViewController")["windowFrame"]
            check(strip == [0, 386, 320, 50], "the ad strip's place: %r" % strip)
            check(all(frame[1] + frame[3] <= strip[1] for frame in (bench, boost)), "the banners stand above the strip")
            # The slow banner fades in: on its way it lies between the screen without it and itself
            # shown. Several shots, so a late image still has one of them catch it on the way.
            middle = centre({"windowFrame": bench})
            shots = ["before.png"] + ["fading-%d.png" % i for i in range(FADE_SHOTS)] + ["shown.png"]
            levels = [brightness(first.screenshot(shot)[2], middle) for shot in shots]
            low, high = sorted((levels[0], levels[-1]))
            check(high - low > 60 and any(low < level < high for level in levels[1:-1]),
                  "the banner fades in: brightness %r before, on the way and shown" % levels)
            check("openURL: https://quorvane.example/apps/boost\n" in first.log, "the tap's openURL line\n" + first.log)
            check("openURL: https://quorvane.example/update" not in first.log, "Cancel opened nothing")
            with open(defaults, "rb") as f:
                flags = plistlib.load(f)
            check(flags == {"Update": True, "Bench Pro": True, "Boost": True}, "the flags: %r" % flags)
            check(server.count("/update.png") == 0, "the urgent promotion fetched no image")
            images = server.count("/bench.png"), server.count("/boost.png")

            second = Launch(app, server, directory, "second", defaults, ["3.5 dump DIR/again.json", "4 quit"])
            again = second.dump("again.json")
            check(banners(again) == {} and alerts(again) == [], "the second launch shows nothing")
            check(server.count("/WJPromo.plist") == 3, "every launch reads the list once")
            check((server.count("/bench.png"), server.count("/boost.png")) == images, "the second launch fetched no image")
            check("openURL:" not in second.log, "the second launch opened nothing")
    finally:
        server.stop()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Failure as failure:
        print("promotions e2e: FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("promotions e2e: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
