#!/usr/bin/env python3
"""The page in a real browser: headless Chromium (software WebGL2), driven over the DevTools
pipe with nothing but the standard library.

  browser_test.py BUILD_WEB_DIR            the checks (exit status 1 on a failure)
  browser_test.py BUILD_WEB_DIR --measure  frame rates and the time to the first frame

Checks: the page loads with no console error, the main menu draws (not a blank canvas), a tap
on Start starts a play, a few hundred frames later the HUD shows coins and the wave label, the
coins of a play left through the pause menu are in the record, and after a reload the record
(coins) is still there and on the main menu. Then the page's lifecycle: hidden mid-play (paused,
coins kept), left mid-play (coins on the next main menu, from the back-forward cache and anew),
a second tab (waits, saves nothing, starts when the first goes), and a storage full or blocked
(the main menu says progress cannot be kept, and the game plays). In a fresh browser, the first
tap starts the page's sound and the game's samples reach it. On a phone: a drag on the skills
list scrolls it and buys nothing, a tap buys, a swipe from a button presses nothing; the page
goes full screen after the first tap and stands still behind the turn-upright cover; it keeps out
of the safe-area insets, is installable, and plays after an offline reload.
"""
import functools
import http.server
import json
import os
import re
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "browser"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from devtools import Browser, decode_png, find_chromium  # noqa: E402
from serve_web import Handler  # noqa: E402

RECORD_KEY = "spirehold:globalUpgradesData"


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


class Counted(Handler):
    """Counts the bytes of the bodies it sends, over all requests."""
    sent = 0

    def copyfile(self, source, outputfile):
        data = source.read()
        Counted.sent += len(data)
        outputfile.write(data)


def serve(directory):
    """The page as `make serve` sends it: compressed where the browser takes it."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Counted, directory=directory))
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


ON_SCREEN = "JSON.parse(Module.ccall('spirehold_ui','string',[],[])).some(e => e.name === '{}' && e.text.includes('{}'))"
COINS_JS = ("(JSON.parse(Module.ccall('spirehold_ui','string',[],[]))"
            ".find(e => e.name === 'Value' && e.parent === 'CoinsPlate') || {text: ''}).text")
STORAGE_NOTICE = "Progress cannot be kept in this browser mode"


def start_play(browser, earn=True):
    """From the main menu into a play that has earned a coin (or only run a few frames)."""
    tap_element(browser, "StartButton")
    browser.wait_for(ON_SCREEN.format("Hud", ""), 30, "the play after the tap on Start")
    frames_after(browser, 2 if earn else 30, 30)
    if not earn:
        return
    start = coins_shown(ui(browser))
    browser.wait_for(f"+{COINS_JS} > {start}", 180, "a coin earned")


def minimise(browser, minimised):
    target = [t for t in browser.call("Target.getTargets", session=False)["targetInfos"]
              if t.get("attached") and t["type"] == "page"][0]["targetId"]
    window = browser.call("Browser.getWindowForTarget", {"targetId": target}, session=False)["windowId"]
    # A window the page made full screen (a tap asks for it) is first brought back to normal.
    if minimised and browser.call("Browser.getWindowBounds", {"windowId": window},
                                  session=False)["bounds"].get("windowState") == "fullscreen":
        browser.call("Browser.setWindowBounds", {"windowId": window, "bounds": {"windowState": "normal"}},
                     session=False)
    browser.call("Browser.setWindowBounds", {"windowId": window, "bounds": {"windowState":
                                             "minimized" if minimised else "normal"}}, session=False)
    state = "hidden" if minimised else "visible"
    browser.wait_for(f"document.visibilityState === '{state}'", 10, f"the page {state}")


def check_hidden_mid_play(browser, url, c):
    """A page hidden mid-play (another app, the lock screen) may never come back: it pauses and
    keeps the coins so far; shown again and left, it pays them once."""
    open_page(browser, url + "index.html?seed=2&speed=4", 540, 960, 1)
    start_play(browser)
    speed = [e["text"] for e in ui(browser) if e["name"] == "SpeedLabel"]
    c.check(speed == ["x4.0"], f"the address's speed holds in a play started from the menu ({speed})")
    minimise(browser, True)
    shown, stored = coins_shown(ui(browser)), record_money(browser)
    c.check(any(e["name"] == "PausePanel" for e in ui(browser)), "a page hidden mid-play opens the pause menu")
    c.check(stored == shown, f"and the record holds the {shown} coins shown ({stored})")
    minimise(browser, False)
    frames_after(browser, 20, 30)
    shown = coins_shown(ui(browser))
    tap_element(browser, "LeaveButton")
    tap_element(browser, "LeaveYesButton")
    browser.wait_for(ON_SCREEN.format("StartButton", ""), 30, "the main menu after leaving the play")
    c.check(record_money(browser) == shown, f"shown again and left, the play keeps its {shown} coins once "
                                            f"({record_money(browser)})")


def check_page_left_mid_play(browser, url, c):
    """Navigating away (or closing, or reloading) mid-play leaves the play: the next visit's main
    menu shows the coins of that moment."""
    open_page(browser, url + "index.html?seed=3&speed=4", 540, 960, 1)
    start_play(browser)
    # Runs after the game's own handler, with no frame between them.
    browser.evaluate(f"addEventListener('pagehide', () => localStorage.setItem('test:coinsAtHide', {COINS_JS}))")
    browser.evaluate("window.leftFrom = true")
    browser.navigate("about:blank")
    # Back: from the back-forward cache, the same page goes on at the main menu.
    history = browser.call("Page.getNavigationHistory")
    browser.call("Page.navigateToHistoryEntry", {"entryId": history["entries"][history["currentIndex"] - 1]["id"]})
    browser.wait_for("typeof Module === 'object' && Module.framesShown > 0", 60, "the page back")
    cached = browser.evaluate("window.leftFrom === true")
    browser.wait_for(ON_SCREEN.format("StartButton", ""), 30, "the main menu back")
    frames_after(browser, 3, 30)
    at_hide = int(browser.evaluate("localStorage.getItem('test:coinsAtHide')") or -1)
    c.check(at_hide > 0 and coins_shown(ui(browser)) == at_hide == record_money(browser),
            f"a page left mid-play with {at_hide} coins shows them on the main menu when back "
            f"{'from the back-forward cache' if cached else 'reloaded'} ({coins_shown(ui(browser))}, "
            f"record {record_money(browser)})")
    open_page(browser, url + "index.html?seed=3", 540, 960, 1)
    frames_after(browser, 3, 30)
    c.check(coins_shown(ui(browser)) == at_hide, f"and when opened anew ({coins_shown(ui(browser))})")
    browser.evaluate("localStorage.removeItem('test:coinsAtHide')")


NO_WEB_LOCKS = "Object.defineProperty(Navigator.prototype, 'locks', {get() { return undefined; }});"


def check_second_tab(browser, url, c, init_script=None, how="a second tab"):
    """A second tab of the game neither plays nor saves; it starts once the first one closes."""
    script = init_script and browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": init_script})["identifier"]
    open_page(browser, url + "index.html?seed=4", 540, 960, 1)
    record = browser.evaluate(f"localStorage.getItem('{RECORD_KEY}')")
    target, second = browser.open_tab(url + "index.html?seed=4", init_script)
    try:
        said = browser.wait_for("(n => n && /another tab/.test(n.textContent) && getComputedStyle(n).display !== 'none'"
                                " && n.textContent)(document.getElementById('note'))", 30, "the second tab's word",
                                session=second)
        time.sleep(1)
        if init_script:
            c.check(browser.evaluate("navigator.locks === undefined", second), "the second tab has no Web Locks")
        c.check(browser.evaluate("typeof Module.framesShown", second) == "undefined",
                f"{how} says {said!r} and does not start the game")
        c.check(browser.evaluate(f"localStorage.getItem('{RECORD_KEY}')", second) == record,
                "and the record is as the first tab left it")
        browser.navigate("about:blank")
        browser.wait_for("typeof Module === 'object' && Module.firstFrameMs", 60, "the second tab's game",
                         session=second)
        c.check(True, f"{how} starts its game once the first one is gone")
    finally:
        browser.call("Target.closeTarget", {"targetId": target}, session=False)
        if script:
            browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})
    browser.navigate(url + "index.html?seed=4")


def check_second_tab_without_web_locks(browser, url, c):
    """The same where the browser has no Web Locks: the playing tab's heartbeat in localStorage."""
    check_second_tab(browser, url, c, NO_WEB_LOCKS, "without Web Locks, a second tab")


def check_storage_refused(browser, url, c, how, prepare, undo):
    """With a browser that stores nothing, the main menu says that progress cannot be kept, and
    the game still plays."""
    prepare()
    open_page(browser, url + "index.html?seed=5&speed=4", 540, 960, 1)
    frames_after(browser, 3, 30)
    notice = [e["text"] for e in ui(browser) if e["name"] == "Text" and e["parent"] == "SaveNotice"]
    c.check(bool(notice) and notice[0].startswith(STORAGE_NOTICE) and "globalUpgrades" not in notice[0],
            f"storage {how}: the main menu says so ({notice})")
    menu_coins = coins_shown(ui(browser))
    start_play(browser, earn=False)
    c.check(True, f"storage {how}: the game still plays (main menu {menu_coins} coins, "
                  f"{coins_shown(ui(browser))} in the play after 30 frames)")
    undo()
    return menu_coins


def check_storage_full_and_blocked(browser, url, c):
    browser.navigate(url + "none.html")  # the same origin, no game
    stored = record_money(browser)

    def fill():
        browser.evaluate("(() => { let n = 0, chunk = 'x'.repeat(1 << 20); while (chunk.length) {"
                         " try { localStorage.setItem('test:fill' + n++, chunk); }"
                         " catch (e) { chunk = chunk.substring(0, chunk.length >> 1); } } })()")

    def unfill():
        browser.navigate(url + "none.html")
        browser.evaluate("Object.keys(localStorage).filter(k => k.startsWith('test:fill')).forEach(k => localStorage.removeItem(k))")

    menu_coins = check_storage_refused(browser, url, c, "full", fill, unfill)
    c.check(menu_coins == stored, f"storage full: the main menu still shows the stored {stored} coins ({menu_coins})")
    blocker = {}

    def block():
        blocker["id"] = browser.call("Page.addScriptToEvaluateOnNewDocument", {"source":
            "Object.defineProperty(window, 'localStorage', {get() {"
            " throw new DOMException('The operation is insecure.', 'SecurityError'); }});"})["identifier"]

    def unblock():
        browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": blocker["id"]})
        browser.navigate("about:blank")

    check_storage_refused(browser, url, c, "blocked", block, unblock)


AUDIO = "Module.spireholdAudio"


def check_sound(browser, url, c):
    """The page is heard: its AudioContext waits for the first tap (browsers start sound only
    from a gesture), runs after it, and the game's samples reach it, not all silent."""
    open_page(browser, url + "index.html?seed=2", 540, 960, 1)
    frames_after(browser, 3, 30)
    c.check(browser.evaluate(f"!!{AUDIO}"), "the page opens Web Audio")
    before = browser.evaluate(f"{AUDIO}.context ? {AUDIO}.context.state : 'not made yet'")
    if before != "running":
        c.check(browser.evaluate(f"{AUDIO}.samples") == 0,
                f"before any tap the AudioContext is {before} and nothing is scheduled on it")
    else:
        print(f"note  this browser lets the page's sound start before a gesture")
    tap_element(browser, "StartButton")
    state = browser.wait_for(f"{AUDIO}.context && {AUDIO}.context.state === 'running' && {AUDIO}.context.state", 30,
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


# On a phone: touch, full screen, the cover, safe areas, installing, offline.

PHONE = (390, 844, 2)


def centre(e):
    return e["x"] + e["width"] / 2, e["y"] + e["height"] / 2


def swipe(browser, start, end, steps=4):
    """A finger landing at `start`, moving to `end` over a few frames, and lifting there."""
    (x0, y0), (x1, y1) = start, end
    browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x0, "y": y0, "id": 1}]})
    for i in range(1, steps + 1):
        x, y = x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps
        browser.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        frames_after(browser, 1, 30)
    browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    frames_after(browser, 2, 30)


def with_record(browser, url, **fields):
    """The player's record with these fields changed, written before the page starts the game. A
    page without a record first plays one short play to get one."""
    browser.navigate(url + "manifest.webmanifest")
    if not browser.evaluate(f"localStorage.getItem('{RECORD_KEY}')"):
        open_page(browser, url + "index.html?seed=2&scene=game", *PHONE)
        for name in ("PauseButton", "LeaveButton", "LeaveYesButton"):
            tap_element(browser, name)
        browser.wait_for(f"localStorage.getItem('{RECORD_KEY}')", 30, "a record from a short play")
    record = json.loads(browser.evaluate(f"localStorage.getItem('{RECORD_KEY}')")[1:])
    record.update(fields)
    browser.evaluate(f"localStorage.setItem('{RECORD_KEY}', {json.dumps('s' + json.dumps(record))})")


def touch_checks(browser, url, c):
    with_record(browser, url, money=2000, isFirstTime=False)
    open_page(browser, url + "index.html?seed=1", *PHONE)
    frames_after(browser, 3, 30)
    c.check(not browser.evaluate("!!document.fullscreenElement"), "not full screen before any tap")
    tap_element(browser, "SkillsTab")
    browser.wait_for("!!document.fullscreenElement", 10, "full screen after the first tap")
    c.check(True, "full screen after the first tap")
    frames_after(browser, 30, 30)  # the panel slides in
    elements = ui(browser)
    content = [e for e in elements if e["name"] == "Content" and e["parent"] == "SkillsList"][0]
    overflow = content["height"] - element(elements, "SkillsList")["height"]
    shield = element(elements, "BuySkillButton Shield")
    # A swipe up that lands on Shield's Buy button scrolls the list and buys nothing.
    x, y = centre(shield)
    swipe(browser, (x, y), (x, y - 120))
    frames_after(browser, 20, 30)  # the list glides to a stop
    after = ui(browser)
    moved = content["y"] - [e for e in after if e["name"] == "Content" and e["parent"] == "SkillsList"][0]["y"]
    # It follows the finger (120 px, or to the end of the list), and may glide on to the end.
    c.check(min(120, overflow) - 10 <= moved <= overflow + 1,
            f"a drag on the skills list scrolls it ({moved:.0f} CSS px of the {overflow:.0f} it can)")
    c.check(coins_shown(after) == 2000 and any(e["name"] == "BuySkillButton Shield" for e in after),
            f"and buys nothing (coins {coins_shown(after)})")
    # A tap on a Buy button buys.
    tap_element(browser, "BuySkillButton Luckiness")
    frames_after(browser, 3, 30)
    after = ui(browser)
    c.check(coins_shown(after) == 1500 and not any(e["name"] == "BuySkillButton Luckiness" for e in after),
            f"a tap on Buy buys (coins {coins_shown(after)})")
    # A swipe that starts on a button outside any list presses nothing.
    tap_element(browser, "PlayTab")
    frames_after(browser, 3, 30)
    x, y = centre(element(ui(browser), "StartButton"))
    swipe(browser, (x, y), (x + 60, y + 20))
    frames_after(browser, 5, 30)
    c.check(not any(e["name"] == "Hud" for e in ui(browser)), "a swipe from the Start button starts no play")


def cover_checks(browser, url, c):
    open_page(browser, url + "index.html?seed=1&scene=game", *PHONE)
    frames_after(browser, 10, 30)
    # The pause button is drawn smaller than a fingertip; a tap just below its drawing reaches it.
    pause = element(ui(browser), "PauseButton")
    x, y = centre(pause)
    below = pause["height"] / 2 + 3
    if c.check(pause["hitHeight"] >= 44 and below < pause["hitHeight"] / 2,
               f"the pause button's hit area ({pause['hitWidth']:.0f}x{pause['hitHeight']:.0f} CSS px) "
               f"is larger than its drawing ({pause['width']:.0f}x{pause['height']:.0f})"):
        browser.tap(x, y + below)
        browser.wait_for("JSON.parse(Module.ccall('spirehold_ui','string',[],[])).some(e => e.name === 'ResumeButton')",
                         10, "the pause menu after a tap beside the pause button")
        c.check(True, f"a tap {below:.0f} CSS px below the pause button's centre pauses")
        tap_element(browser, "ResumeButton")
    browser.call("Emulation.setDeviceMetricsOverride", {"width": 844, "height": 390, "deviceScaleFactor": 2,
                                                        "mobile": True, "screenOrientation":
                                                            {"type": "landscapePrimary", "angle": 90}})
    browser.wait_for("Module.pageCovered", 10, "the turn-upright cover")
    time.sleep(0.3)
    shown = browser.evaluate("Module.framesShown")
    time.sleep(1.5)
    c.check(browser.evaluate("Module.framesShown") == shown, "the play stands still behind the turn-upright cover")
    browser.call("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 2,
                                                        "mobile": True})
    frames_after(browser, 5, 30)
    c.check(True, "and goes on once the phone is upright")


def safe_area_checks(browser, url, c):
    insets = {"top": 47, "bottom": 34, "left": 0, "right": 0}
    browser.call("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
    try:
        open_page(browser, url + "index.html?seed=1&scene=game", *PHONE)
        frames_after(browser, 3, 30)
        width, height = PHONE[0], PHONE[1]
        top, bottom = browser.evaluate("(r => [r.top, r.bottom])(document.getElementById('canvas').getBoundingClientRect())")
        # What is slid away off the canvas (the closed shop panel) is not on screen.
        shown = [e for e in ui(browser) if e["width"] > 0 and e["height"] > 0 and e["y"] < bottom and e["y"] + e["height"] > top]
        outside = [(e["name"], round(e["y"]), round(e["y"] + e["height"])) for e in shown
                   if e["y"] < insets["top"] - 0.5 or e["y"] + e["height"] > height - insets["bottom"] + 0.5 or
                   e["x"] < -0.5 or e["x"] + e["width"] > width + 0.5]
        c.check(not outside, f"the HUD and the bottom bars keep out of the safe-area insets ({outside[:6]})")
    finally:
        browser.call("Emulation.setSafeAreaInsetsOverride", {"insets": {}})


def install_and_offline_checks(browser, url, c):
    open_page(browser, url + "index.html?seed=1", *PHONE)
    browser.wait_for("navigator.serviceWorker && navigator.serviceWorker.controller !== null || "
                     "(navigator.serviceWorker.ready.then(() => location.reload()), false)", 60,
                     "the service worker in control")
    browser.wait_for("typeof Module === 'object' && Module.firstFrameMs", 120, "the first frame")
    errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    c.check(not errors, f"installable (errors: {errors})")
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                       "uploadThroughput": -1})
    try:
        browser.call("Page.reload")
        browser.wait_for("typeof Module === 'object' && Module.firstFrameMs", 60, "the first frame offline")
        frames_after(browser, 3, 30)
        c.check(any(e["name"] == "StartButton" for e in ui(browser)), "an offline reload plays")
    finally:
        browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                           "uploadThroughput": -1})
        browser.call("Network.disable")


def on_canvas(browser, elements):
    top, bottom = browser.evaluate("(r => [r.top, r.bottom])(document.getElementById('canvas').getBoundingClientRect())")
    return [e for e in elements if e["width"] > 0 and e["height"] > 0 and e["y"] < bottom and e["y"] + e["height"] > top]


def small_targets(elements):
    """Widgets whose hit area is under 44 × 44 CSS px."""
    return [f"{e['name']} {e['hitWidth']:.0f}x{e['hitHeight']:.0f}" for e in elements
            if e["widget"] and min(e["hitWidth"], e["hitHeight"]) < 43.5]


def small_letters(elements, smallest):
    return [f"{e['name']} '{e['text'][:14]}' {e['fontSize']:.1f}" for e in elements
            if e["text"].strip() and e["fontSize"] < smallest - 0.05]


def size_checks(browser, url, c):
    """Targets and letters measured from the layout on the screens a player meets, at a small
    phone, a common phone and a tablet."""
    with_record(browser, url, money=2000, isFirstTime=False)
    for width, height in ((320, 568), (390, 844), (820, 1180)):
        targets, letters = {}, {}

        def look(where):
            shown = on_canvas(browser, ui(browser))
            for problem in small_targets(shown):
                targets.setdefault(problem, where)
            for problem in small_letters(shown, 12):
                letters.setdefault(problem, where)

        open_page(browser, url + "index.html?seed=1", width, height, 1)
        for tab in ("PlayTab", "StoreTab", "SkillsTab", "SettingsButton"):
            tap_element(browser, tab)
            frames_after(browser, 30, 30)  # the panels slide in
            look(tab)
        open_page(browser, url + "index.html?seed=1&scene=game", width, height, 1)
        for step in ("PauseButton", "ResumeButton", "ShopDamageTab"):
            frames_after(browser, 30, 30)
            look("play")
            tap_element(browser, step)
        frames_after(browser, 30, 30)
        look("play's shop")
        c.check(not targets, f"at {width}x{height} every target is 44 CSS px or more ({sorted(targets.items())})")
        c.check(not letters, f"at {width}x{height} every label is in letters of 12 CSS px or more "
                             f"({'; '.join(f'{k} ({v})' for k, v in sorted(letters.items()))})")


def phone_checks(browser, url):
    c = Checks()
    touch_checks(browser, url, c)
    size_checks(browser, url, c)
    cover_checks(browser, url, c)
    safe_area_checks(browser, url, c)
    install_and_offline_checks(browser, url, c)
    return c.failures


def measure_first_visit(binary, url, throttled):
    """Bytes sent and the time to the first frame of a first visit (an empty profile), the service
    worker's filling of its cache included."""
    browser = Browser(binary, 390, 844)
    try:
        browser.attach_to_page()
        browser.call("Network.enable")
        Counted.sent = 0
        if throttled:
            browser.call("Emulation.setCPUThrottlingRate", {"rate": 4})
            browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 150,
                                                               "downloadThroughput": 9e6 / 8, "uploadThroughput": 9e6 / 8})
        first = open_page(browser, url + "index.html?seed=1", 390, 844, 2)
        browser.wait_for("navigator.serviceWorker.controller !== null", 60, "the service worker")
        time.sleep(0.5)  # the worker's last files
        print(f"first visit{' at CPU/4, 9 Mbit/s, 150 ms' if throttled else ''}: first frame {first:.0f} ms, "
              f"{Counted.sent / 1024:.0f} KB of bodies sent (the service worker's copies included)")
    finally:
        browser.close()


def measure(binary, url):
    for throttled in (False, True):
        measure_first_visit(binary, url, throttled)
    for ratio in (1, 3):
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
            failures += phone_checks(browser, url)
            for lifecycle_check in (check_hidden_mid_play, check_page_left_mid_play, check_second_tab,
                                    check_second_tab_without_web_locks, check_storage_full_and_blocked):
                c = Checks()
                try:
                    lifecycle_check(browser, url, c)
                except AssertionError as e:
                    c.check(False, f"{lifecycle_check.__name__}: {e}")
                failures += c.failures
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
