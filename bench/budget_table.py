#!/usr/bin/env python3
"""Turns the report of bench/qemu_icount.c on a replay into the handheld's
budget table.

    budget_table.py REPORT TITLE

The replay ran with these marks, in this order: 0 the start of a frame
(runFrame), 1 the start of a zone's load (loadZone), 2 the decoding of a sound
(decodeSoundChunk), 3 a step of the walking hero's camera (stepCamera), 4 the
end of the frame's own work (sittingEndFrame: what follows until the next
frame is the replay's check of every 30th frame, which a sitting that is not
replayed or recorded does not do), and, when the player has it, 5 a wait for
the sound the decoding-ahead thread is decoding.

A frame's count is what the player's thread (the program's first) ran from the
frame's start to the end of its own work; in a frame that waits for the
decoding-ahead thread, what every thread ran meanwhile, so a wait counts as
the work it waited for. The part before the first frame (start-up, the first
zone) is shown on its own row.
"""
import statistics
import sys

FRAME, ZONE, DECODE, STEP, END, WAIT = range(6)


def percentile(values, p):
    """The p-th percentile of values, nearest rank."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * p // 100))
    return ordered[int(rank) - 1]


def mega(n):
    return f"{n / 1e6:.2f} M"


class Frame:
    def __init__(self):
        self.own = 0      # the player's thread, up to the end of the frame's work
        self.every = 0    # every thread, over the same span
        self.check = 0    # the player's thread after it: the replay's check
        self.marks = set()
        self.ended = False

    def cost(self):
        return self.every if WAIT in self.marks else self.own


def read_frames(path):
    """The frames of the player's thread, the part before the first one, and the threads' totals."""
    frames, threads, total = [], {}, 0
    current = Frame()
    for line in open(path):
        fields = line.split()
        if fields[0] == "thread":
            threads[int(fields[1])] = threads.get(int(fields[1]), 0) + int(fields[2])
        elif fields[0] == "all":
            total = int(fields[1])
        elif fields[0] == "mark" and fields[2] == "0":
            mark, own, every = int(fields[1]), int(fields[3]), int(fields[4])
            if current.ended:
                current.check += own
            else:
                current.own += own
                current.every += every
            if mark == FRAME:
                frames.append(current)
                current = Frame()
            elif mark == END:
                current.ended = True
            else:
                current.marks.add(mark)
    return frames[0], frames[1:], threads, total


def main():
    start, frames, threads, total = read_frames(sys.argv[1])
    if not frames:
        sys.exit("budget: no frame was counted (no mark reached)")
    walking = [f.cost() for f in frames if STEP in f.marks and ZONE not in f.marks and DECODE not in f.marks]
    zones = [f.cost() for f in frames if ZONE in f.marks]
    sounds = [f.cost() for f in frames if (DECODE in f.marks or WAIT in f.marks) and ZONE not in f.marks]
    waits = sum(1 for f in frames if WAIT in f.marks)
    checks = [f.check for f in frames if f.check > 1e6]
    print(f"| measure ({sys.argv[2]}) | measured | goal |")
    print("|---|---|---|")
    if walking:
        print(f"| ARM instructions per frame, walking ({len(walking)} frames), median / 99th percentile | "
              f"{mega(statistics.median(walking))} / {mega(percentile(walking, 99))} | ≤ 0.5 M / ≤ 2 M |")
    zone_text = f"{mega(min(zones))}–{mega(max(zones))}" if zones else "none entered"
    print(f"| entering a zone of the demo ({len(zones)} entries: the frame that loads it) | {zone_text} | ≤ 30 M |")
    if sounds:
        print(f"| first play of a sound ({len(sounds)} frames decoding one or waiting for it, {waits} waiting, "
              f"none entering a zone): most / median | {mega(max(sounds))} / {mega(statistics.median(sounds))} | "
              "≤ 10 M, or decoded while nothing waits for it |")
    else:
        print("| first play of a sound | no frame decodes one or waits for it | "
              "≤ 10 M, or decoded while nothing waits for it |")
    if ZONE in start.marks or start.own:
        print(f"| start-up to the first frame, the first zone included | {mega(start.own)} | |")
    if checks:
        print(f"| the replay's own check of a frame ({len(checks)} checked; not part of a frame above) | "
              f"{mega(statistics.median(checks))} median | |")
    player = threads.get(0, 0)
    print(f"| all {len(frames)} frames; the player's thread in all / the other threads (mixer, decoding ahead) | "
          f"{mega(sum(f.own for f in frames))}; {mega(player)} / {mega(total - player)} | |")


main()
