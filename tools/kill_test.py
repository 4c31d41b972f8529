#!/usr/bin/env python3
"""Kill test: starts the game on one data folder again and again, has it save over and over, and kills
it (SIGKILL) at a random moment; after each kill every file in the folder must be absent, complete or
kept aside, and the next start must find nothing damaged.

    tools/kill_test.py GAME [KILLS]          (default: 300 kills)

Complete means: the save records and the preference store parse as JSON objects, the records with all
their fields. A temporary file of a save that was cut off may be left; the next start removes it.
"""
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

TEMPORARY = re.compile(r".+\.[A-Za-z0-9]{6}\.tmp$")
RECORDS = ("Purlwickhopper.json", "Purlwickhopper2.json")
PREFERENCES = "preferences.json"
LOCK = "instance.lock"
# To the main screen, then the app goes to the background and back again and again: each time both
# records and the preference store are written.
SCRIPT = [{"seconds": 2.5}] + [{"app": "pause"}, {"app": "resume"}, {"frames": 1}] * 20000


def check_folder(data, fields):
    """Problems found in the data folder, and how many temporary files were left."""
    problems, leftovers = [], 0
    for name in sorted(os.listdir(data)):
        path = os.path.join(data, name)
        if name == LOCK:
            continue
        if TEMPORARY.match(name):
            leftovers += 1
            continue
        if ".damaged-" in name:
            problems.append(f"{name}: a start found a damaged file")
            continue
        if name not in RECORDS and name != PREFERENCES:
            problems.append(f"{name}: a file nobody writes")
            continue
        try:
            with open(path, encoding="utf-8") as f:
                value = json.load(f)
        except (ValueError, UnicodeDecodeError) as e:
            problems.append(f"{name}: torn ({e})")
            continue
        if not isinstance(value, dict):
            problems.append(f"{name}: not an object")
        elif name in fields and len(value) != fields[name]:
            problems.append(f"{name}: {len(value)} fields instead of {fields[name]}")
    return problems, leftovers


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    game, kills = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 300
    random.seed(int(os.environ.get("PWH_KILL_SEED", "1")))
    with tempfile.TemporaryDirectory(prefix="pwh-kill-") as work:
        script = os.path.join(work, "saves.json")
        with open(script, "w") as f:
            json.dump(SCRIPT, f)
        data = os.path.join(work, "data")
        command = [game, "--headless", "--data-dir", data, "--script", script]

        # One run to its end gives the complete files to compare with.
        subprocess.run([game, "--headless", "--data-dir", data, "--seconds", "3"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        fields = {}
        for name in RECORDS:
            with open(os.path.join(data, name)) as f:
                fields[name] = len(json.load(f))

        left_temporary, started = 0, time.monotonic()
        for kill in range(1, kills + 1):
            process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(random.uniform(0.02, 0.5))
            process.send_signal(signal.SIGKILL)
            process.wait()
            problems, leftovers = check_folder(data, fields)
            left_temporary += leftovers > 0
            if problems:
                print(f"kill test: after kill {kill}: " + "; ".join(problems), file=sys.stderr)
                sys.exit(1)

        # A last start cleans up what the kills left, and finds nothing damaged.
        subprocess.run([game, "--headless", "--data-dir", data, "--seconds", "3"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        problems, leftovers = check_folder(data, fields)
        if leftovers:
            problems.append(f"{leftovers} temporary file(s) left after a clean start")
        if problems:
            print("kill test: after the last start: " + "; ".join(problems), file=sys.stderr)
            sys.exit(1)
    print(f"kill test: {kills} kills in {time.monotonic() - started:.0f} s, {left_temporary} of them cut a save "
          f"mid-way (a temporary file left); no file torn, none found damaged")


if __name__ == "__main__":
    main()
