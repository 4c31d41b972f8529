#!/usr/bin/env python3
"""Soak test: plays the first level (a death, then a clear, each reloaded by a load step: no button leads
back yet) and hops through the menus, round after round, for the given time, and checks that the
game's memory and its count of pending calls stay flat.

    tools/soak_test.py GAME [SECONDS]        (default: 60 seconds)

After each round the game dumps its data controller; the dump carries the pending-call count and the
script reads the process's resident memory at that moment. The first rounds warm up (caches, the
allocator); after them, memory may not grow by more than a small slack and the pending calls not at all.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

ROUND = [
    {"load": "StartMap1_1"}, {"frames": 20}, {"touches": [[2400, 700]]}, {"seconds": 1.6},
    {"touches": [[100, 700]]}, {"seconds": 5}, {"touches": []},  # into the kill zone
    {"load": "StartMap1_1"}, {"frames": 20}, {"touches": [[2400, 700]]}, {"seconds": 9.5},
    {"touches": []},  # to the flag
    {"load": "Main"}, {"seconds": 1}, {"click": "Canvas/Setting"}, {"seconds": 2},
    {"load": "LeafStore"}, {"seconds": 2},
    {"load": "Main"}, {"seconds": 1},
    {"dump": "DataController"},
]
WARM_UP_SHARE = 1 / 3  # caches, the allocator and the bounded histories fill up first
MEMORY_SLACK_KB = 2048  # allocator noise and the recent histories topping up; a long run shows a leak


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    game, seconds = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    with tempfile.TemporaryDirectory(prefix="pwh-soak-") as work:
        # More rounds than the time allows (a round takes about 10 ms); stopped when the time is up.
        script = [{"seconds": 2.5}] + ROUND * int(seconds * 200 + 20)
        path = os.path.join(work, "soak.json")
        with open(path, "w") as f:
            json.dump(script, f)
        data = os.path.join(work, "data")
        game_process = subprocess.Popen([game, "--headless", "--data-dir", data, "--script", path],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        samples = []  # (round, resident KB, pending calls)
        played, last_counters = 0, None
        start = time.monotonic()
        for line in game_process.stdout:
            dump = json.loads(line)
            samples.append((len(samples) + 1, resident_kb(game_process.pid), dump["pendingCalls"]))
            controller = dump["objects"][0]["components"][0]
            record = controller.get("gameData") or {}
            # The counters start again after an advert, so a round shows itself by changing them.
            counters = (record.get("DieData"), record.get("ClearData"))
            played += counters != last_counters
            last_counters = counters
            if time.monotonic() - start >= seconds:
                break
        game_process.kill()
        game_process.wait()
    elapsed = time.monotonic() - start
    if len(samples) < 20:
        sys.exit(f"soak: only {len(samples)} rounds in {elapsed:.0f} s; the game stopped early?")
    settled = samples[int(len(samples) * WARM_UP_SHARE):]
    half = len(settled) // 2
    first_kb = max(s[1] for s in settled[:half])  # the peak of the first settled half
    last_kb = max(s[1] for s in settled[half:])   # and of the second
    peak_kb = max(first_kb, last_kb)
    pending = sorted({s[2] for s in settled})
    print(f"soak: {len(samples)} rounds (each a death, a clear and 4 menu scenes; {played} changed the "
          f"death and clear counters) in "
          f"{elapsed:.0f} s; resident memory peaks {samples[0][1]} KB after the first round, {first_kb} KB "
          f"in the first settled half, {last_kb} KB in the second; pending calls {pending}")
    failed = False
    if last_kb - first_kb > MEMORY_SLACK_KB:
        print(f"soak: memory grew by {last_kb - first_kb} KB over {len(settled) - half} rounds", file=sys.stderr)
        failed = True
    if played < len(samples):
        print(f"soak: only {played} of {len(samples)} rounds reached a death and a clear", file=sys.stderr)
        failed = True
    if len(pending) > 1:
        print(f"soak: the pending-call count moved between rounds: {pending}", file=sys.stderr)
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
