"""Measures `musurvey history` as a whole process on a folder of 10,000 survey files of 11 runs
by 48 readings (about 52 KB each): the table, --csv and --trend in one command, on one processor
(`taskset`, so on one thread) and on all, against the floors of reading the same files in the
same run (bench/survey_floor.cpp: each file read into one buffer and its readings summed, and
the same with every record split into fields by the program's field reader; whole processes
like the program's runs); its peak memory
at 1,000 and at 10,000 files; and the same rules in plain Python (bench/history_model.py) on the
same files, whose --csv and --trend bytes must be those of the program.

The files are made here, in a scratch folder: 20 runways of 4 airports, 500 surveys each over 20
years, readings that wear down in the touchdown zones and come back after rubber removals,
flags set by a simple rule (the history reads the flags, it does not evaluate again), and every
500th file a second copy of the one before (a report saved twice).

Usage: history_bench.py <path to musurvey> [--files N] [--runs N] [--model-runs N]
                        [--floor <path to musurvey_survey_floor>]
"""

import argparse
import datetime
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
AS_OF = "2026-12-01"  # the day both judge the history on, so that any day measures the same
RUNS, POINTS, INTERVAL = 11, 48, 500
AIRPORTS = ["KENNEDY", "LAKESIDE", "O'HARE, N", "MOUNTAIN"]
RUNWAYS = ["04L", "22R", "09", "27", "13/31"]
LOCATIONS = ["25'L", "20'L", "15'L", "10'L", "5'L", "C/L", "5'R", "10'R", "15'R", "20'R", "25'R"]
HEADER = ("airport,device,device_number,speed,interval_ft,maintenance_planning_level,"
          "minimum_level,date,runway,note,test_type,run,location,point,from_ft,to_ft,reading,"
          "average,flag\r\n")
DEVICES = {2: ("ML AVIATION MU-METER", {"FORTY": (52, 42), "SIXTY": (38, 26)}),
           5: ("FINDLAY, IRVINE, LTD. GRIPTESTER", {"FORTY": (53, 43), "SIXTY": (36, 24)})}


def field(text):
    return '"' + text.replace('"', '""') + '"' if any(c in text for c in ',"\r\n') else text


def flag(reading, planning, minimum):
    if reading == 0 or reading >= planning:
        return ""
    if reading < minimum - 5:
        return "!!"
    return "**" if reading < minimum else "*"


def survey_file(number, rng):
    """The bytes of survey `number`: its runway, date, device and readings."""
    group = number % (len(AIRPORTS) * len(RUNWAYS))
    airport, runway = AIRPORTS[group // len(RUNWAYS)], RUNWAYS[group % len(RUNWAYS)]
    nth = number // (len(AIRPORTS) * len(RUNWAYS))  # the runway's nth survey, about every 2 weeks
    date = datetime.date(2005, 1, 3) + datetime.timedelta(days=nth * 14 + group % 7)
    device = 2 if group % 3 else 5
    speed = "SIXTY" if nth % 10 == 9 else "FORTY"
    name, levels = DEVICES[device]
    planning, minimum = levels[speed]
    wear = (nth % 26) / 26.0  # rubber builds up for a year, then it is removed
    same = ",".join([field(airport), field(name), str(device), speed, str(INTERVAL),
                     str(planning), str(minimum), date.isoformat(), field(runway),
                     "", "M"])
    lines = [HEADER]
    for run in range(1, RUNS + 1):
        for point in range(1, POINTS + 1):
            touchdown = point <= 12 or point > 36
            base = planning + 12 - (14 * wear if touchdown else 4 * wear)
            reading = max(0, round(base + rng.gauss(0, 3)))
            if rng.random() < 0.01:
                reading = 0
            from_ft = (point - 1) * INTERVAL
            average = str(reading)
            lines.append("%s,%d,%s,%d,%d,%d,%d,%s,%s\r\n" % (
                same, run, LOCATIONS[run - 1], point, from_ft, from_ft + INTERVAL, reading,
                average, flag(reading, planning, minimum)))
    return "".join(lines)


def make_folder(folder, count):
    rng = random.Random(20261226)
    previous = None
    for number in range(count):
        text = previous if number % 500 == 499 and previous else survey_file(number, rng)
        with open(os.path.join(folder, "%05d.csv" % number), "w", encoding="utf-8",
                  newline="") as out:
            out.write(text)
        previous = text


def measured(arguments):
    """Wall seconds and peak memory (max RSS, MB) of one run of the command."""
    start = time.perf_counter()
    child = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    errors = child.stderr.read()
    child.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s ended with %d: %s" % (arguments[:2], os.waitstatus_to_exitcode(status),
                                           errors.decode()))
    return seconds, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--files", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--model-runs", type=int, default=1)
    parser.add_argument("--floor")
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    floor = os.path.abspath(arguments.floor or os.path.join(os.path.dirname(program),
                                                            "musurvey_survey_floor"))
    scratch = tempfile.mkdtemp(prefix="musurvey-history-bench-")
    try:
        small, large = os.path.join(scratch, "small"), os.path.join(scratch, "large")
        os.mkdir(small)
        os.mkdir(large)
        made = time.perf_counter()
        make_folder(small, min(1000, arguments.files))
        make_folder(large, arguments.files)
        size = sum(os.path.getsize(os.path.join(large, n)) for n in os.listdir(large))
        print("%d survey files, %.1f MB (%.1f KB each), made in %.1f s"
              % (arguments.files, size / 1e6, size / arguments.files / 1e3,
                 time.perf_counter() - made))

        def command(folder, tag):
            return [program, "history", folder, "--as-of", AS_OF, "-o",
                    os.path.join(scratch, tag + ".txt"),
                    "--csv", os.path.join(scratch, tag + ".csv"),
                    "--trend", os.path.join(scratch, tag + "-trend.csv")]

        measured(command(large, "program"))  # the files into the page cache
        # One processor for the floors and the one-thread runs: the one this process may use
        # first. The runs take turns, so that a busy stretch of the machine falls on all.
        one = [str(min(os.sched_getaffinity(0)))]
        names = [os.path.join(large, name) for name in sorted(os.listdir(large))]

        def floor_seconds(mode):
            return measured(["taskset", "-c", one[0], floor, mode] + names)[0]

        runs, single, floors = [], [], {"read": [], "split": []}
        for _ in range(arguments.runs):
            for mode in floors:
                floors[mode].append(floor_seconds(mode))
            single.append(measured(["taskset", "-c", one[0]] + command(large, "one"))[0])
            runs.append(measured(command(large, "program")))
        seconds = [s for s, _ in runs]
        split = statistics.median(floors["split"])
        print("floors on one thread: read and sum %.3f s, split into fields %.3f s (medians)"
              % (statistics.median(floors["read"]), split))
        print("musurvey history, table, --csv and --trend, one processor: median %.3f s, min "
              "%.3f s: %.2f times the split floor"
              % (statistics.median(single), min(single), statistics.median(single) / split))
        print("musurvey history, table, --csv and --trend, %d processors: median %.3f s, min "
              "%.3f s: %.2f times the split floor (%d runs)"
              % (len(os.sched_getaffinity(0)), statistics.median(seconds), min(seconds),
                 statistics.median(seconds) / split, len(seconds)))
        for suffix in (".txt", ".csv", "-trend.csv"):
            with open(os.path.join(scratch, "one" + suffix), "rb") as a, \
                    open(os.path.join(scratch, "program" + suffix), "rb") as b:
                if a.read() != b.read():
                    sys.exit("one processor and all give other bytes for " + suffix)
        print("one processor and all: the same table, --csv and --trend bytes")
        # The max RSS of a child started from Python also counts what the child held before it
        # started the program: `musurvey --version`, measured the same way, is the base.
        base_memory = max(measured([program, "--version"])[1] for _ in range(3))
        small_memory = max(measured(command(small, "small"))[1] for _ in range(3))
        large_memory = max(m for _, m in runs)
        print("peak memory (max RSS): %.1f MB for --version, %.1f MB at %d files, %.1f MB at %d "
              "files" % (base_memory, small_memory, min(1000, arguments.files), large_memory,
                         arguments.files))

        model = [sys.executable, os.path.join(HERE, "history_model.py"), large, "--as-of", AS_OF,
                 "--csv", os.path.join(scratch, "model.csv"),
                 "--trend", os.path.join(scratch, "model-trend.csv")]
        model_seconds = min(measured(model)[0] for _ in range(arguments.model_runs))
        print("the same rules in plain Python: %.2f s, %.1f times the program's median"
              % (model_seconds, model_seconds / statistics.median(seconds)))
        for label, ours, theirs in (("--csv", "program.csv", "model.csv"),
                                    ("--trend", "program-trend.csv", "model-trend.csv")):
            with open(os.path.join(scratch, ours), "rb") as a, \
                    open(os.path.join(scratch, theirs), "rb") as b:
                first, second = a.read(), b.read()
            if first != second:
                sys.exit("%s: the program and the model differ" % label)
            print("%s: the same %d bytes from the program and the model" % (label, len(first)))
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
