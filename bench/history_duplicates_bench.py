"""Measures `musurvey history` on a folder of 1,000 identical copies of one survey file against a
folder of 1,000 distinct files of the same size (11 runs by 48 readings, made as
bench/history_bench.py makes them), in the same run: set aside as duplicates, the copies should
cost no more than distinct files do.

Usage: history_duplicates_bench.py <path to musurvey> [--files N] [--runs N]
"""

import argparse
import os
import random
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from history_bench import measured, survey_file  # noqa: E402


def write(folder, number, text):
    with open(os.path.join(folder, "%05d.csv" % number), "w", encoding="utf-8",
              newline="") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--files", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=7)
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    scratch = tempfile.mkdtemp(prefix="musurvey-duplicates-bench-")
    try:
        copies, distinct = os.path.join(scratch, "copies"), os.path.join(scratch, "distinct")
        os.mkdir(copies)
        os.mkdir(distinct)
        rng = random.Random(20270105)
        # Every file of one runway, so that the distinct files are compared as the copies are.
        one = survey_file(0, rng)
        for number in range(arguments.files):
            write(copies, number, one)
            write(distinct, number, survey_file(number * 20, rng))

        def median(folder):
            command = [program, "history", folder, "-o", os.path.join(scratch, "table.txt")]
            measured(command)  # the files into the page cache
            return statistics.median(measured(command)[0] for _ in range(arguments.runs))

        # Alternated, so that a busy stretch of the machine falls on both.
        distinct_seconds, copies_seconds = [], []
        for _ in range(3):
            distinct_seconds.append(median(distinct))
            copies_seconds.append(median(copies))
        d, c = min(distinct_seconds), min(copies_seconds)
        print("musurvey history of %d distinct files: %.3f s; of %d identical copies: %.3f s "
              "(%.2f times)" % (arguments.files, d, arguments.files, c, c / d))
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
