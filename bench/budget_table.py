#!/usr/bin/env python3
"""Turns the report of bench/qemu_icount.c on a replay into the handheld's
budget table.

    budget_table.py REPORT TITLE

The replay ran with four marks, in this order: 0 the start of a frame
(runFrame), 1 the start of a zone's load (loadZone), 2 the decoding of a sound
(decodeSoundChunk), 3 a step of the walking hero's camera (stepCamera). The
counts are the program's first thread's (the player's own; the mixer's and the
decoding-ahead threads are summed apart). A frame is what that thread ran from
one frame's start to the next; the part before the first frame (start-up,
the first zone) is left out of the frame rows and shown as a zone entry.
"""
import statistics
import sys

FRAME, ZONE, DECODE, STEP = 0, 1, 2, 3


def percentile(values, p):
    """The p-th percentile of values, nearest rank."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * p // 100))
    return ordered[int(rank) - 1]


def mega(n):
    return f"{n / 1e6:.2f} M"


def read_frames(path):
    """The frames of the main thread: (instructions, set of marks seen), and the start-up's."""
    frames, other, total = [], {}, None
    current, marks, before = 0, set(), None
    for line in open(path):
        fields = line.split()
        if fields[0] == "thread":
            other[int(fields[1])] = other.get(int(fields[1]), 0) + int(fields[2])
        elif fields[0] == "all":
            total = int(fields[1])
        elif fields[0] == "mark" and fields[2] == "0":
            mark, count = int(fields[1]), int(fields[3])
            current += count
            if mark == FRAME:
                if before is None:
                    before = (current, marks)
                else:
                    frames.append((current, marks))
                current, marks = 0, set()
            else:
                marks.add(mark)
    return frames, before, other, total


def main():
    frames, before, threads, total = read_frames(sys.argv[1])
    if not frames:
        sys.exit("budget: no frame was counted (no mark reached)")
    walking = [n for n, m in frames if STEP in m and ZONE not in m and DECODE not in m]
    zones = [n for n, m in frames if ZONE in m]
    sounds = [n for n, m in frames if DECODE in m and ZONE not in m]
    start = before[0] if before and ZONE in before[1] else None
    print(f"| measure ({sys.argv[2]}) | measured | goal |")
    print("|---|---|---|")
    if walking:
        print(f"| ARM instructions per frame, walking ({len(walking)} frames), median / 99th percentile | "
              f"{mega(statistics.median(walking))} / {mega(percentile(walking, 99))} | ≤ 0.5 M / ≤ 2 M |")
    zone_text = f"{mega(min(zones))}–{mega(max(zones))}" if zones else "none entered"
    print(f"| entering a zone of the demo ({len(zones)} entries: the frame that loads it) | {zone_text} | ≤ 30 M |")
    if start is not None:
        print(f"| start-up to the first frame, the first zone included | {mega(start)} | |")
    if sounds:
        print(f"| first play of a sound ({len(sounds)} frames decoding one, not entering a zone): most / median | "
              f"{mega(max(sounds))} / {mega(statistics.median(sounds))} | ≤ 10 M, or decoded while nothing waits for it |")
    else:
        print("| first play of a sound | no frame decodes one | ≤ 10 M, or decoded while nothing waits for it |")
    main_thread = threads.get(0, 0)
    rest = (total or 0) - main_thread
    print(f"| all frames ({len(frames)}); the player's thread in all / the other threads (mixer, decoding ahead) | "
          f"{mega(sum(n for n, _ in frames))}; {mega(main_thread)} / {mega(rest)} | |")


main()
