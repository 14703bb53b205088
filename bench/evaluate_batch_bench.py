"""Measures `musurvey evaluate` of a batch of survey files in one command against the floor of
parsing the same files in the same run (bench/survey_floor.cpp: each file read into one buffer
and every record split into its fields by the program's field reader, on one thread; both
timed as whole processes) and
against the plain Python model of the same rules (evaluate_model.py), and checks that the
program and the model give the same report bytes. The program runs on all the processors it may
use (one thread for each) and on one (`taskset -c`, so one thread), in turns with the floor, and
both give the same bytes; with --before, another build of the program (the one before a change)
runs in the same turns and gives the same bytes too.

The files are 200 surveys of the largest size, 11 runs of 48 readings, with readings around the
levels (an occasional one not obtained), at both averaging intervals and both speeds, written
with a fixed seed so that every run measures the same files.

Usage: evaluate_batch_bench.py <path to musurvey> [--files N] [--runs N]
                               [--floor <path to musurvey_survey_floor>]
                               [--before <path to another musurvey>]
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
COLUMNS = ("airport,device,device_number,speed,interval_ft,maintenance_planning_level,"
           "minimum_level,date,runway,note,test_type,run,location,point,from_ft,to_ft,reading,"
           "average,flag")
LOCATIONS = ["25'L", "20'L", "15'L", "10'L", "5'L", "C/L", "5'R", "10'R", "15'R", "20'R", "25'R"]


def survey_text(number, rng):
    """One survey file of 11 runs of 48 readings, as the program writes it (averages and flags
    left empty: they are worked out again)."""
    interval = 250 if number % 2 else 500
    speed = "SIXTY" if number % 3 == 0 else "FORTY"
    identity = 'KENNEDY INTERNATIONAL,ML AVIATION MU-METER,2,%s,%d,52,42,2026-12-%02d,%02dL,' \
        '"WET, AFTER RAIN",M' % (speed, interval, 1 + number % 28, 1 + number % 36)
    lines = [COLUMNS]
    for run in range(1, 12):
        for point in range(1, 49):
            reading = 0 if rng.random() < 0.05 else rng.randint(20, 70)
            start = 500 + (point - 1) * interval
            lines.append("%s,%d,%s,%d,%d,%d,%d,," % (identity, run, LOCATIONS[run - 1], point,
                                                    start, start + interval, reading))
    return "\r\n".join(lines) + "\r\n"


def timed(arguments, output):
    """Wall seconds of the command, standard output into the file `output`."""
    with open(output, "wb") as out:
        start = time.perf_counter()
        done = subprocess.run(arguments, stdout=out, stderr=subprocess.PIPE)
        seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("%s ended with %d: %s" % (arguments[0], done.returncode, done.stderr.decode()))
    return seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--files", type=int, default=200)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--floor")
    parser.add_argument("--before")
    options = parser.parse_args()
    floor = options.floor or os.path.join(os.path.dirname(os.path.abspath(options.program)),
                                          "musurvey_survey_floor")
    rng = random.Random(1)
    with tempfile.TemporaryDirectory() as directory:
        names = []
        for number in range(options.files):
            name = os.path.join(directory, "survey%03d.csv" % number)
            with open(name, "w", newline="") as file:
                file.write(survey_text(number, rng))
            names.append(name)
        one = ["taskset", "-c", str(min(os.sched_getaffinity(0)))]
        runs = {"all": [options.program], "one": one + [options.program]}
        if options.before:
            runs["before, all"] = [options.before]
            runs["before, one"] = one + [options.before]
        outputs = {tag: os.path.join(directory, "%d.txt" % i) for i, tag in enumerate(runs)}
        floor_out = os.path.join(directory, "floor.txt")
        model_out = os.path.join(directory, "model.txt")
        # In turns, so that a busy stretch of the machine falls on all of them.
        seconds = {tag: [] for tag in runs}
        floors, loops = [], []
        for _ in range(options.runs):
            for tag, command in runs.items():
                seconds[tag].append(timed(command + ["evaluate"] + names, outputs[tag]))
            floors.append(timed([floor, "split"] + names, floor_out))
            with open(floor_out) as printed:
                loops.append(float(printed.read().split()[1]))
        model = min(timed([sys.executable, os.path.join(HERE, "evaluate_model.py")] + names,
                          model_out) for _ in range(3))
        with open(model_out, "rb") as file:
            expected = file.read()
        same = True
        for tag in runs:
            with open(outputs[tag], "rb") as file:
                if file.read() != expected:
                    print("  the report of %s DIFFERS from the model's" % tag)
                    same = False
        size = len(expected)
    parse, loop = statistics.median(floors), statistics.median(loops)
    print("%d survey files of 11 x 48 readings, %d runs in turns (%d processors, load %.1f):"
          % (options.files, options.runs, len(os.sched_getaffinity(0)), os.getloadavg()[0]))
    print("  the parse floor (read and split, one thread): median %.1f ms, min %.1f ms"
          % (parse * 1000, min(floors) * 1000))
    print("  the floor's loop alone, without its process: median %.1f ms, min %.1f ms"
          % (loop * 1000, min(loops) * 1000))
    for tag in runs:
        median = statistics.median(seconds[tag])
        print("  musurvey evaluate, %-11s median %5.1f ms, min %5.1f ms: %.2f times the floor, "
              "%.2f times its loop" % (tag + ":", median * 1000, min(seconds[tag]) * 1000,
                                       median / parse, median / loop))
    print("  Python model of the same rules: %8.1f ms (%.1f us a file), %.0f times the program"
          % (model * 1000, model * 1e6 / options.files,
             model / statistics.median(seconds["all"])))
    print("  reports %s (%d bytes)" % ("all the same" if same else "DIFFER", size))
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
