#!/usr/bin/env python3
"""The page in a real browser: headless Chromium (software WebGL2), driven over the DevTools
pipe with nothing but the standard library.

  browser_test.py BUILD_WEB_DIR            the checks (exit status 1 on a failure)
  browser_test.py BUILD_WEB_DIR --measure  frame rates and the time to the first frame

Checks: the page loads with no console error, the main menu draws (not a blank canvas), a tap
on Start starts a play, a few hundred frames later the HUD shows coins and the wave label, the
coins of a play left through the pause menu are in the record, and after a reload the record
(coins) is still there and on the main menu; in a fresh browser, the first tap starts the page's
sound and the game's samples reach it.
"""
import functools
import http.server
import json
import os
import re
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "browser"))
from devtools import Browser, decode_png, find_chromium  # noqa: E402

RECORD_KEY = "spirehold:globalUpgradesData"


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def colour_census(shot, step=4):
    """Distinct colours and the share of near-white pixels, sampled on a grid."""
    width, height, channels, rows = shot
    colours, light, total = set(), 0, 0
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            r, g, b = row[x * channels:x * channels + 3]
            colours.add((r >> 3, g >> 3, b >> 3))
            light += r > 220 and g > 220 and b > 220
            total += 1
    return len(colours), light / total


def serve(directory):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def ui(browser):
    """The interface on screen, rectangles in page coordinates (the game gives them from the
    canvas's top left)."""
    left, top = browser.evaluate("(r => [r.left, r.top])(document.getElementById('canvas').getBoundingClientRect())")
    elements = json.loads(browser.evaluate("Module.ccall('spirehold_ui', 'string', [], [])"))
    for e in elements:
        e["x"] += left
        e["y"] += top
    return elements


def element(elements, name):
    found = [e for e in elements if e["name"] == name]
    assert found, f"no element named {name} on screen: {sorted({e['name'] for e in elements})}"
    return found[0]


def open_page(browser, url, width, height, ratio):
    browser.call("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    browser.call("Page.navigate", {"url": url})
    return browser.wait_for("typeof Module === 'object' && Module.firstFrameMs", 120, "the first frame")


def frames_after(browser, count, timeout):
    start = browser.evaluate("Module.framesShown")
    browser.wait_for(f"Module.framesShown >= {start + count}", timeout, f"{count} more frames")


def record_money(browser):
    text = browser.evaluate(f"localStorage.getItem('{RECORD_KEY}')")
    if not text:
        return None
    assert text.startswith("s"), f"the record is not stored as text: {text[:40]}"
    return json.loads(text[1:])["money"]


class Checks:
    def __init__(self):
        self.failures = []

    def check(self, ok, what):
        print(("ok    " if ok else "FAIL  ") + what)
        if not ok:
            self.failures.append(what)
        return ok


def coins_shown(elements):
    """The coin counter's number, or None when there is none on screen."""
    found = [e for e in elements if e["name"] == "Value" and e["parent"] == "CoinsPlate"]
    return int(found[0]["text"]) if found and re.fullmatch(r"\d+", found[0]["text"]) else None


def tap_element(browser, name, timeout=30, mouse=False):
    deadline = time.time() + timeout
    while True:
        found = [e for e in ui(browser) if e["name"] == name and e["width"] > 0 and e["height"] > 0]
        if found:
            e = found[0]
            (browser.click if mouse else browser.tap)(e["x"] + e["width"] / 2, e["y"] + e["height"] / 2)
            return
        if time.time() > deadline:
            raise AssertionError(f"no {name} on screen within {timeout} s")
        time.sleep(0.1)


def run_checks(browser, url):
    c = Checks()
    first = open_page(browser, url + "index.html?seed=1", 540, 960, 1)
    print(f"first frame after {first:.0f} ms")
    frames_after(browser, 3, 30)
    colours, light = colour_census(browser.screenshot())
    c.check(colours >= 3 and 0.002 < light < 0.5, f"the main menu draws ({colours} colours, {light:.1%} light text)")
    start = element(ui(browser), "StartButton")
    c.check(start["width"] > 20 and start["height"] > 20, f"the Start button is on screen at {start}")
    browser.tap(start["x"] + start["width"] / 2, start["y"] + start["height"] / 2)
    browser.wait_for("JSON.parse(Module.ccall('spirehold_ui','string',[],[])).some(e => e.name === 'Hud')", 30,
                     "the play after the tap on Start")
    c.check(True, "a tap on Start starts a play")
    frames_after(browser, 300, 180)
    hud = ui(browser)
    c.check(coins_shown(hud) is not None, f"the HUD shows coins after 300 frames ({coins_shown(hud)})")
    waves = [e["text"] for e in hud if e["name"] == "WaveLabel"]
    c.check(bool(waves) and re.fullmatch(r"WAVE \d+|BOSS", waves[0]) is not None, f"the HUD shows the wave label {waves}")
    # Coins earned, then the play is left through the pause menu; the record keeps them.
    browser.wait_for("(() => { const v = JSON.parse(Module.ccall('spirehold_ui','string',[],[]))"
                     ".find(e => e.name === 'Value' && e.parent === 'CoinsPlate'); return v && +v.text > 0; })()",
                     180, "a coin earned")
    tap_element(browser, "PauseButton")
    frames_after(browser, 2, 30)
    earned = coins_shown(ui(browser))
    # The mouse works as well as a touch.
    tap_element(browser, "LeaveButton", mouse=True)
    tap_element(browser, "LeaveYesButton", mouse=True)
    browser.wait_for("JSON.parse(Module.ccall('spirehold_ui','string',[],[])).some(e => e.name === 'StartButton')",
                     30, "the main menu after leaving the play")
    c.check(record_money(browser) == earned, f"leaving the play keeps its {earned} coins in the record "
                                             f"({record_money(browser)})")
    browser.call("Page.reload")
    browser.wait_for("typeof Module === 'object' && Module.firstFrameMs", 120, "the first frame after the reload")
    frames_after(browser, 3, 30)
    c.check(record_money(browser) == earned, f"after a reload the record still holds {earned} coins")
    c.check(coins_shown(ui(browser)) == earned, f"and the main menu shows them ({coins_shown(ui(browser))})")
    errors = browser.errors()
    c.check(not errors, f"no console errors ({errors[:5]})")
    # A bad option in the address is said on the page, not just in the console.
    browser.call("Page.navigate", {"url": url + "index.html?seed=many"})
    note = browser.wait_for("(n => n && getComputedStyle(n).display !== 'none' && /seed/.test(n.textContent) && n.textContent)"
                            "(document.getElementById('note'))", 60, "the message about the bad seed")
    c.check(True, f"a bad option shows on the page: {note!r}")
    return c.failures


AUDIO = "Module.spireholdAudio"


def check_sound(browser, url, c):
    """The page is heard: its AudioContext waits for the first tap (browsers start sound only
    from a gesture), runs after it, and the game's samples reach it, not all silent."""
    open_page(browser, url + "index.html?seed=2", 540, 960, 1)
    frames_after(browser, 3, 30)
    c.check(browser.evaluate(f"!!{AUDIO}"), "the page opens Web Audio")
    before = browser.evaluate(f"{AUDIO}.context.state")
    if before != "running":
        c.check(browser.evaluate(f"{AUDIO}.samples") == 0,
                f"before any tap the AudioContext is {before} and nothing is scheduled on it")
    else:
        print(f"note  this browser lets the page's sound start before a gesture")
    tap_element(browser, "StartButton")
    state = browser.wait_for(f"{AUDIO}.context.state === 'running' && {AUDIO}.context.state", 30,
                             "a running AudioContext after the first tap")
    c.check(state == "running", "after the first tap the AudioContext is running")
    s0, t0 = browser.evaluate(f"{AUDIO}.samples"), time.time()
    frames_after(browser, 240, 180)
    s1, t1 = browser.evaluate(f"{AUDIO}.samples"), time.time()
    rate = (s1 - s0) / (t1 - t0)
    # Samples follow the frames' real time: about 44100 a second, less when the schedule is full.
    c.check(rate > 20000, f"the game's samples reach the page ({s1 - s0} in {t1 - t0:.1f} s, {rate:.0f} a second)")
    peak = browser.evaluate(f"{AUDIO}.peak")
    c.check(0.01 < peak < 1.0, f"and they are heard, never clipped (peak {peak:.3f})")


def measure(binary, url):
    for ratio in (1, 2):
        browser = Browser(binary, 540, 960)
        try:
            browser.attach_to_page()
            first = open_page(browser, url + "index.html?seed=1", 540, 960, ratio)
            start = element(ui(browser), "StartButton")
            browser.tap(start["x"] + start["width"] / 2, start["y"] + start["height"] / 2)
            frames_after(browser, 60, 120)
            rates = []
            for _ in range(3):
                n0, t0 = browser.evaluate("Module.framesShown"), time.time()
                time.sleep(5)
                rates.append((browser.evaluate("Module.framesShown") - n0) / (time.time() - t0))
            size = browser.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
            scales = [line for line in browser.console() if "render scale" in line]
            print(f"devicePixelRatio {ratio}: canvas {size[0]}x{size[1]}, first frame {first:.0f} ms, "
                  f"game frames/s {', '.join(f'{r:.1f}' for r in rates)}"
                  f"{'; last ' + scales[-1] if scales else ''}")
        finally:
            browser.close()


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    binary = find_chromium()
    if not binary:
        print("chromium is not installed (scripts/setup.sh installs it)")
        return 1
    for name in ("index.html", "spirehold.js", "spirehold.wasm", "spirehold.data"):
        if not os.path.exists(os.path.join(directory, name)):
            print(f"{directory}/{name} is missing: run make web")
            return 1
    server, url = serve(directory)
    try:
        if "--measure" in sys.argv:
            measure(binary, url)
            return 0
        browser = Browser(binary, 540, 960)
        try:
            browser.attach_to_page()
            failures = run_checks(browser, url)
        finally:
            browser.close()
        # A fresh browser: its page has had no gesture yet.
        browser = Browser(binary, 540, 960)
        try:
            browser.attach_to_page()
            sound = Checks()
            check_sound(browser, url, sound)
            failures += sound.failures
        finally:
            browser.close()
    finally:
        server.shutdown()
    print("all checks passed" if not failures else f"{len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
