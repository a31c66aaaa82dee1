"""The balance report in a real browser: a small simulation's page loads with no console error and
every plot draws the points it declares, one per play on each median line."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import devtools  # noqa: E402

SKIP = 77


def main():
    spirehold = sys.argv[1]
    if not devtools.find_chromium():
        print("chromium is not installed: skipped")
        return SKIP
    careers, plays = 3, 4
    with tempfile.TemporaryDirectory() as tmp:
        # Short plays whatever the tuning: in play the bot buys only health, which the waves outgrow.
        data = os.path.join(tmp, "data")
        shutil.copytree(sys.argv[2], data)
        with open(os.path.join(data, "autoplay_plan.json")) as f:
            plan = json.load(f)
        plan["play"]["upgrades"] = ["Health"]
        with open(os.path.join(data, "autoplay_plan.json"), "w") as f:
            json.dump(plan, f)
        report = os.path.join(tmp, "report.html")
        run = subprocess.run([spirehold, "simulate", "--careers", str(careers), "--plays", str(plays), "--jobs", "2",
                              "--seed", "9", "--game-data", data, "--report", report],
                             capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            print("simulate failed (%d): %s" % (run.returncode, run.stderr[-2000:]))
            return 1
        if not os.path.exists(os.path.splitext(report)[0] + ".csv"):
            print("no CSV beside the report")
            return 1
        browser = devtools.Browser(devtools.find_chromium(), 1280, 900)
        try:
            browser.attach_to_page()
            browser.navigate("file://" + report)
            plots = browser.evaluate("""[...document.querySelectorAll('svg.plot')].map(s => ({
                title: s.dataset.title, declared: +s.dataset.points, drawn: s.querySelectorAll('.pt').length,
                width: s.getBoundingClientRect().width}))""")
            errors = browser.errors()
        finally:
            browser.close()
    failures = []
    if errors:
        failures.append("console errors: %s" % errors)
    # One point a play on each median line; coins spent start at the second play.
    expected = {"Median best wave per play, by profile": plays, "Game minutes per play": plays,
                "Coins earned in each play": 2 * plays - 1}
    seen = set()
    for plot in plots:
        if plot["drawn"] != plot["declared"]:
            failures.append("%s: drew %d points, declares %d" % (plot["title"], plot["drawn"], plot["declared"]))
        if plot["width"] <= 0:
            failures.append("%s: not laid out" % plot["title"])
        for start, count in expected.items():
            if plot["title"].startswith(start):
                seen.add(start)
                if plot["drawn"] != count:
                    failures.append("%s: %d points, expected %d" % (plot["title"], plot["drawn"], count))
    for start in expected:
        if start not in seen:
            failures.append("no plot '%s...'" % start)
    if len(plots) < 10:
        failures.append("%d plots, expected at least 10" % len(plots))
    for f in failures:
        print("FAIL:", f)
    print("report page: %d plots checked, %s" % (len(plots), "ok" if not failures else "%d problems" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
