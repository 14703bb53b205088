"""Measures `musurvey history -o x.pdf` of 500 surveys of one runway against the text output of
the same command (`-o x.txt`), as whole processes on the same folder: the drawing should cost at
most as much again as the table. Also gives the PDF's size and the peak memory of each.

The files are those of bench/history_bench.py (11 runs by 48 readings, one every two weeks,
worn down and restored once a year), all of one runway. Given more programs (`--before`), each
is measured in turn, run for run, in the same minutes.

Usage: history_drawing_bench.py <path to musurvey> [--before <path to musurvey>]... [--runs N]
"""

import argparse
import os
import random
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from history_bench import AIRPORTS, RUNWAYS, measured, survey_file  # noqa: E402

SURVEYS = 500


def make_folder(folder):
    """The runway's 500 surveys: every survey of history_bench's first runway."""
    rng = random.Random(20270105)
    groups = len(AIRPORTS) * len(RUNWAYS)
    for nth in range(SURVEYS):
        with open(os.path.join(folder, "%03d.csv" % nth), "w", encoding="utf-8",
                  newline="") as out:
            out.write(survey_file(nth * groups, rng))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--before", action="append", default=[])
    parser.add_argument("--runs", type=int, default=15)
    arguments = parser.parse_args()
    programs = [os.path.abspath(p) for p in arguments.before + [arguments.program]]
    scratch = tempfile.mkdtemp(prefix="musurvey-history-drawing-bench-")
    try:
        folder = os.path.join(scratch, "surveys")
        os.mkdir(folder)
        make_folder(folder)

        def command(program, extension):
            return [program, "history", folder, "-o", os.path.join(scratch, "out." + extension)]

        seconds = {(p, e): [] for p in programs for e in ("txt", "pdf")}
        memory = dict.fromkeys(seconds, 0.0)
        for key in seconds:
            measured(command(*key))  # the files into the page cache, the module loaded once
        for _ in range(arguments.runs):
            for key in seconds:
                took, peak = measured(command(*key))
                seconds[key].append(took)
                memory[key] = max(memory[key], peak)
        for program in programs:
            text = statistics.median(seconds[(program, "txt")])
            pdf = statistics.median(seconds[(program, "pdf")])
            measured(command(program, "pdf"))
            size = os.path.getsize(os.path.join(scratch, "out.pdf"))
            print("%s:" % program)
            print("  history of %d surveys of one runway, -o x.txt: median %.1f ms, min %.1f ms, "
                  "max RSS %.1f MB" % (SURVEYS, text * 1000,
                                       min(seconds[(program, "txt")]) * 1000,
                                       memory[(program, "txt")]))
            print("  the same, -o x.pdf: median %.1f ms, min %.1f ms, max RSS %.1f MB, "
                  "%.1f times the text; the PDF %.1f KB"
                  % (pdf * 1000, min(seconds[(program, "pdf")]) * 1000,
                     memory[(program, "pdf")], pdf / text, size / 1e3))
        print("(%d runs each, taken in turn)" % arguments.runs)
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
