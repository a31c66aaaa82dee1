#!/usr/bin/env python3
"""The floor check finds each kind of fault in a small tree: an include up a floor, written from
the root or relative to the file, one across a floor, and a folder on no floor; and it passes the
includes that go down or stay in their folder."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
checker = os.path.join(here, "..", "..", "scripts", "check_floors.py")
run = subprocess.run([sys.executable, checker, os.path.join(here, "fixture")], capture_output=True, text=True)

expected = [
    "game/extra/ is on no floor: add it to FLOORS in scripts/check_floors.py",
    "game/combat/hit.h:2: includes game/common/odds.h, on its own floor (combat may include no other game folder)",
    "game/enemies/steps.h:4: includes game/tower/shot.h, on a higher floor "
    "(enemies may include only progression combat common)",
    "game/tower/shot.h:3: includes game/scenes/builder.h, on a higher floor "
    "(tower may include only progression combat common enemies)",
]
got = run.stdout.splitlines()
failed = False
if run.returncode != 1:
    print(f"exit status {run.returncode}, expected 1")
    failed = True
if got != expected:
    print("expected:\n  " + "\n  ".join(expected) + "\ngot:\n  " + "\n  ".join(got))
    failed = True
sys.exit(1 if failed else 0)
