"""Measures the survey document and the friction profile of the largest data set (11 runs of 48
readings) as whole processes, and what the document beside a disk report adds to the save: the
time from the destination answer "D" to the credits screen.

Usage: document_bench.py <path to musurvey> [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_bench import SETUP_ANSWERS, data_set_answers, percentile  # noqa: E402


def largest_survey_file(program, directory):
    """The survey file the interactive program writes beside the report of the largest data set."""
    script = ("\n".join(SETUP_ANSWERS + data_set_answers(0, True)) + "\n").encode()
    subprocess.run([program], cwd=directory, input=script, capture_output=True, check=True)
    data = os.path.join(directory, "MUDATA")
    (name,) = [n for n in os.listdir(data) if n.endswith(".csv")]
    return os.path.join(data, name)


def read_screens(stream, count, received):
    """Reads until `count` whole screens (a form feed line and 25 rows each) have arrived."""
    while received.count(b"\f") < count or received.rsplit(b"\f", 1)[1].count(b"\n") < 26:
        chunk = os.read(stream.fileno(), 1 << 16)
        if not chunk:
            sys.exit("musurvey ended early")
        received += chunk
    return received


def destination_to_credits(program):
    """Milliseconds from the answer "D" to the credits screen, in a fresh data directory."""
    answers = SETUP_ANSWERS + data_set_answers(0, True)
    before = answers.index("D")
    with tempfile.TemporaryDirectory() as directory:
        child = subprocess.Popen([program], cwd=directory, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        child.stdin.write(("\n".join(answers[:before]) + "\n").encode())
        child.stdin.flush()
        # One screen before each answer: the destination screen is the one before "D".
        received = read_screens(child.stdout, before + 1, b"")
        start = time.perf_counter()
        child.stdin.write(b"D\n")
        child.stdin.flush()
        received = read_screens(child.stdout, before + 2, received)
        elapsed = (time.perf_counter() - start) * 1000
        if b"DO YOU WANT TO EVALUATE ANOTHER DATA SET?" not in received.rsplit(b"\f", 1)[1]:
            sys.exit("the screen after the save is not the closing question")
        child.stdin.write(b"N\n")
        child.stdin.close()
        child.stdout.read()
        child.wait()
        return elapsed


def whole_process(arguments, directory):
    start = time.perf_counter()
    result = subprocess.run(arguments, cwd=directory, capture_output=True)
    elapsed = (time.perf_counter() - start) * 1000
    if result.returncode != 0:
        sys.exit("%s ended with %d: %s" % (arguments, result.returncode, result.stderr))
    return elapsed


def summary(times):
    return "median %.1f ms, p90 %.1f ms, min %.1f ms" % (
        statistics.median(times), percentile(times, 0.9), min(times))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=30)
    options = parser.parse_args()
    program = os.path.abspath(options.program)

    with tempfile.TemporaryDirectory() as directory:
        survey = largest_survey_file(program, directory)
        commands = [
            ("start-up alone (--version)", [program, "--version"]),
            ("evaluate, report only", [program, "evaluate", survey, "--report", "r.txt"]),
            ("evaluate with the document (--pdf)",
             [program, "evaluate", survey, "--report", "r.txt", "--pdf", "d.pdf"]),
            ("plot to PDF", [program, "plot", survey, "-o", "p.pdf"]),
            ("plot to SVG", [program, "plot", survey, "-o", "p.svg"]),
            ("plot to PNG", [program, "plot", survey, "-o", "p.png"]),
        ]
        for label, arguments in commands:
            for _ in range(3):  # page cache and loader warmed up
                whole_process(arguments, directory)
            times = [whole_process(arguments, directory) for _ in range(options.runs)]
            print("%s, largest data set: %s (%d runs)" % (label, summary(times), options.runs))
        sizes = {name: os.path.getsize(os.path.join(directory, name))
                 for name in ("d.pdf", "p.pdf", "p.svg", "p.png")}
        print("sizes: " + ", ".join("%s %d bytes" % item for item in sizes.items()))

    times = [destination_to_credits(program) for _ in range(options.runs)]
    print("answer D to the closing question, largest data set (report, survey file and "
          "document written and synced): %s (%d runs)" % (summary(times), options.runs))


if __name__ == "__main__":
    main()
