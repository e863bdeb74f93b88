#!/usr/bin/env python3
"""End-to-end runs of the ad strip in the real quorvane binary, headless.

    ads-e2e.py APP

Without an ad server the house ad slides in at (0, 386) and every banner request fails, the next
one 15 seconds after the last; with an ad server on 127.0.0.1 (served here) the network banner
replaces the house ad, and a tap on it opens the ad's link. Checked through the binary's view
dumps, screenshots and log lines.
"""

import http.server
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import Failure, check, read_png, views  # noqa: E402

TIMEOUT = 60
PUBLISHER = "a1b2c3d4e5f60718"
LINK = "https://ads.quorvane.example/landing"
AD_COLOUR = (255, 128, 0)


def solid_png(width, height, colour):
    raw = b"".join(b"\x00" + bytes(colour) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class AdServer:
    """A loopback ad server: "/ad" answers one ad whose image is its own "/ad.png"."""

    def __init__(self):
        self.queries = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                path, _, query = self.path.partition("?")
                if path == "/ad":
                    server.queries.append(query)
                    body = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                            "<key>image</key><string>%s/ad.png</string><key>link</key><string>%s</string>"
                            "</dict></plist>\n" % (server.address, LINK)).encode()
                elif path == "/ad.png":
                    body = solid_png(320, 50, AD_COLOUR)
                else:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.address = "http://127.0.0.1:%d" % self.http.server_address[1]
        threading.Thread(target=self.http.serve_forever, daemon=True).start()

    def close(self):
        self.http.shutdown()
        self.http.server_close()


def run(app, directory, name, script_lines, options=()):
    script = os.path.join(directory, name + ".txt")
    with open(script, "w") as f:
        f.write("\n".join(line.replace("DIR", directory) for line in script_lines) + "\n")
    environment = dict(os.environ)
    environment.pop("QUORVANE_PROMOTION_LIST_URL", None)
    result = subprocess.run([app, "--headless", "--defaults", os.path.join(directory, "defaults.plist"), *options,
                             "--script", script], capture_output=True, text=True, timeout=TIMEOUT, env=environment)
    check(result.returncode == 0, "%s run: exit status %d\n%s" % (name, result.returncode, result.stderr))
    return result.stderr


def load(directory, name):
    with open(os.path.join(directory, name)) as f:
        return json.load(f)


def strip_of(dump):
    for view in views(dump):
        if view["class"] == "AdViewController":
            return view
    raise Failure("no ad strip in the dump")


def log_seconds(log, text):
    """The time of day, in seconds, of every log line that ends with the text."""
    stamps = []
    for line in log.splitlines():
        match = re.match(r"\d{4}-\d\d-\d\d (\d\d):(\d\d):(\d\d\.\d+) ", line)
        if match and line.endswith(text):
            hours, minutes, seconds = match.groups()
            stamps.append(int(hours) * 3600 + int(minutes) * 60 + float(seconds))
    return stamps


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel[:3], colour))


def without_server(app, directory):
    log = run(app, directory, "house", ["0.5 dump DIR/house.json", "2 screenshot DIR/house.png",
                                        "16.5 dump DIR/retried.json", "17 quit"])
    strip = strip_of(load(directory, "house.json"))
    check(strip["windowFrame"] == [0, 386, 320, 50], "the strip's frame: %r" % strip["windowFrame"])
    shown = [view["class"] for view in strip["subviews"]]
    check(shown == ["WJHouse"], "the strip shows %r, not the house ad" % shown)
    check(strip["subviews"][0]["windowFrame"] == [0, 386, 320, 50], "the house ad has slid in")
    texts = [view.get("text") for view in views(strip) if view["class"] == "UITextView"]
    check(len(texts) == 1 and texts[0], "the house ad's text: %r" % texts)

    failures = log_seconds(log, "AdMob: Did fail to receive ad")
    check(len(failures) == 2, "two failed requests in 17 seconds, not %d:\n%s" % (len(failures), log))
    check(14.5 <= failures[1] - failures[0] <= 16.0, "the retry came %.2f s after the failure" % (failures[1] - failures[0]))
    check("AdKit: no ad server is configured" in log, "the client says why it has no ads")
    retried = strip_of(load(directory, "retried.json"))
    check([view["class"] for view in retried["subviews"]] == ["WJHouse"], "the house ad still shows after the retry")

    # The house ad's blue-grey background at the strip's bottom right, below the text, once the flip is over.
    _, _, pixel = read_png(os.path.join(directory, "house.png"))
    check(near(pixel(636, 868), (117, 133, 163), 12), "the house ad's background: %r" % (pixel(636, 868),))


def with_server(app, directory):
    server = AdServer()
    try:
        log = run(app, directory, "banner", ["3 dump DIR/banner.json", "3 screenshot DIR/banner.png",
                                             "3.5 tap 160 411", "4 quit"], ["--ad-server", server.address + "/ad"])
    finally:
        server.close()
    check(server.queries[:1] == ["publisher=%s&size=320x50" % PUBLISHER], "the request: %r" % server.queries)
    check("AdMob: Did receive ad" in log, "the strip heard of the ad:\n" + log)
    strip = strip_of(load(directory, "banner.json"))
    shown = [(view["class"], view["windowFrame"]) for view in strip["subviews"]]
    check(shown == [("GADBannerView", [0, 386, 320, 50])], "the strip shows %r, not the network banner" % shown)
    _, _, pixel = read_png(os.path.join(directory, "banner.png"))
    check(near(pixel(320, 822), AD_COLOUR, 2), "the banner's image on screen: %r" % (pixel(320, 822),))
    check("openURL: " + LINK in log, "the tap opened the ad's link:\n" + log)


def on_a_tablet(app, directory):
    run(app, directory, "tablet", ["0.5 dump DIR/tablet.json", "1 quit"], ["--device", "pad"])
    strip = strip_of(load(directory, "tablet.json"))
    check(strip["windowFrame"] == [0, 366, 728, 90], "the strip's frame on a tablet: %r" % strip["windowFrame"])


def main():
    app = sys.argv[1]
    failures = 0
    for check_run in (without_server, with_server, on_a_tablet):
        with tempfile.TemporaryDirectory(prefix="quorvane-ads-") as directory:
            try:
                check_run(app, directory)
                print("ok   " + check_run.__name__)
            except (Failure, subprocess.TimeoutExpired) as failure:
                failures += 1
                print("FAIL %s: %s" % (check_run.__name__, failure))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
