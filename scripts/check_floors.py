#!/usr/bin/env python3
"""Holds the game's folders to their floors: a file under game/ may include its own folder and
the folders of lower floors, nothing on its own floor or above. Prints every include that breaks
the rule, with its file and line, and exits 1.

    scripts/check_floors.py [ROOT]    ROOT holds game/ (default: the repository)
"""
import os
import re
import sys

# Bottom first. Folders on one line share a floor and include none of each other.
FLOORS = [
    ["progression", "combat", "common"],
    ["enemies"],
    ["tower"],
    ["abilities"],
    ["session"],
    ["shops"],
    ["ui"],
    ["startup"],
    ["scenes"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".inl")


def floor_of():
    table = {}
    for level, folders in enumerate(FLOORS):
        for folder in folders:
            table[folder] = level
    return table


def included_folder(root, source, name):
    """The game folder an include names, whether written from the root or relative to the file."""
    if name.startswith("game/"):
        path = name
    else:
        path = os.path.relpath(os.path.normpath(os.path.join(os.path.dirname(source), name)), root)
    parts = path.replace(os.sep, "/").split("/")
    if len(parts) >= 3 and parts[0] == "game":
        return parts[1], "/".join(parts)
    return None, None


def check(root):
    floors = floor_of()
    game = os.path.join(root, "game")
    faults = []
    for folder in sorted(os.listdir(game)):
        if os.path.isdir(os.path.join(game, folder)) and folder not in floors:
            faults.append(f"game/{folder}/ is on no floor: add it to FLOORS in scripts/check_floors.py")
    for directory, _, files in sorted(os.walk(game)):
        for file in sorted(files):
            if not file.endswith(SOURCE_ENDINGS):
                continue
            source = os.path.join(directory, file)
            shown = os.path.relpath(source, root).replace(os.sep, "/")
            own = shown.split("/")[1]
            with open(source, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target, target_path = included_folder(root, source, match.group(1))
                    if target is None or target == own or own not in floors or target not in floors:
                        continue
                    if floors[target] >= floors[own]:
                        where = "its own floor" if floors[target] == floors[own] else "a higher floor"
                        faults.append(f"{shown}:{number}: includes {target_path}, on {where} "
                                      f"({own} may include {below(own, floors)})")
    return faults


def below(folder, floors):
    lower = [f for level in FLOORS[: floors[folder]] for f in level]
    return "only " + " ".join(lower) if lower else "no other game folder"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    if not os.path.isdir(os.path.join(root, "game")):
        print(f"check_floors: no game/ folder under {root}", file=sys.stderr)
        return 2
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_floors: {len(faults)} fault(s) in the game's floors", file=sys.stderr)
        return 1
    print("check_floors: every game folder includes only the floors below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
