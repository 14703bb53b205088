"""Measures `musurvey evaluate` as a whole process: one survey file of the largest data set
(11 runs of 48 readings) against the cost of starting the program at all (--version), and one
command over a directory of 1,000 such files.

The survey file is the one the interactive program writes beside its disk report, made first by
a scripted session.

Usage: evaluate_bench.py <path to musurvey> [--runs N] [--files N]
"""

import argparse
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS, READINGS = 11, 48


def largest_survey_file(program, directory):
    """Runs one scripted session with a data set of 11 x 48 readings to disk; returns the path of
    the survey file written beside its report."""
    answers = ["KENNEDY", "2", "B", "1", "C:\\MUDATA", "", "28", "BENCH", "F", "", "M",
               "5", "10", "15", "20", "25", "0"]
    for run in range(RUNS):
        answers += [str(25 + (run * 7 + point * 3) % 41) for point in range(READINGS)]
        answers.append("Y")
    answers += ["N", "D", "N"]
    script = ("\n".join(answers) + "\n").encode()
    done = subprocess.run([program], cwd=directory, input=script, capture_output=True)
    if done.returncode != 0:
        sys.exit("the scripted session ended with %d: %s" % (done.returncode, done.stderr))
    found = glob.glob(os.path.join(directory, "MUDATA", "*.csv"))
    if len(found) != 1:
        sys.exit("expected one survey file, found %s" % found)
    return found[0]


def timed(arguments, directory, runs):
    """Wall milliseconds of each of `runs` runs of the command, its output dropped."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(arguments, cwd=directory, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE)
        times.append((time.perf_counter() - start) * 1000)
        if done.returncode != 0:
            sys.exit("%s ended with %d: %s" % (arguments[:2], done.returncode, done.stderr))
    return times


def describe(label, times):
    print("%s: median %.2f ms, min %.2f ms (%d runs)"
          % (label, statistics.median(times), min(times), len(times)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--files", type=int, default=1000)
    options = parser.parse_args()
    program = os.path.abspath(options.program)

    with tempfile.TemporaryDirectory(prefix="musurvey-evaluate-bench-") as directory:
        survey = largest_survey_file(program, directory)
        print("survey file of %d x %d readings: %d bytes"
              % (RUNS, READINGS, os.path.getsize(survey)))
        started = timed([program, "--version"], directory, options.runs)
        evaluated = timed([program, "evaluate", survey], directory, options.runs)
        describe("start the program at all (--version)", started)
        describe("evaluate one survey file (report to standard output)", evaluated)
        print("evaluation beyond the start: %.2f ms (medians)"
              % (statistics.median(evaluated) - statistics.median(started)))

        many = os.path.join(directory, "many")
        os.mkdir(many)
        for number in range(options.files):
            shutil.copyfile(survey, os.path.join(many, "survey%04d.csv" % number))
        names = sorted(glob.glob(os.path.join(many, "*.csv")))
        whole = timed([program, "evaluate"] + names, directory, 5)
        describe("evaluate %d survey files in one command" % len(names), whole)
        print("per file: %.3f ms" % (statistics.median(whole) / len(names)))
        reports = os.path.join(directory, "reports.txt")
        to_file = timed([program, "evaluate", "--report", reports] + names, directory, 5)
        describe("the same into one report file (--report)", to_file)


if __name__ == "__main__":
    main()
