"""Measures the musurvey executable in scripted mode: start-up to the first screen, the cost of
each large data set in a long session, the peak memory, and the resume of a full data set
journal.

Usage: program_bench.py <path to musurvey> [--runs N] [--data-sets N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SETUP_ANSWERS = ["KENNEDY", "2", "B", "1", "C:\\MUDATA", ""]
RUNS, READINGS = 11, 48


def data_set_answers(number, last):
    """One multiple-pass data set of 11 runs of 48 readings, sent to disk."""
    answers = ["28", "BENCH %d" % number, "F", "", "M", "5", "10", "15", "20", "25", "0"]
    for run in range(RUNS):
        answers += [str(25 + (run * 7 + point * 3 + number) % 41) for point in range(READINGS)]
        answers.append("Y")
    answers += ["N", "D", "N" if last else "Y"]
    return answers


def session_script(data_sets):
    answers = list(SETUP_ANSWERS)
    for number in range(data_sets):
        answers += data_set_answers(number, number == data_sets - 1)
    return ("\n".join(answers) + "\n").encode()


def run_measured(program, directory, script):
    """Runs one session; returns its wall seconds and the size of its screens."""
    start = time.perf_counter()
    child = subprocess.Popen([program], cwd=directory, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = child.communicate(script)
    wall = time.perf_counter() - start
    if child.returncode != 0:
        sys.exit("musurvey ended with %d: %s" % (child.returncode, err.decode(errors="replace")))
    return wall, len(out)


def children_usage():
    usage = os.times()
    return usage.children_user + usage.children_system


def peak_memory_of(program, directory, script):
    """The peak resident memory (VmHWM, KiB) of a session, read while the program waits for its
    last answer. The kernel's rusage of a child would count this interpreter's own memory, which
    a started process inherits as its high-water mark at exec."""
    answers = script.decode().splitlines(keepends=True)
    child = subprocess.Popen([program], cwd=directory, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    writer = threading.Thread(target=lambda: (child.stdin.write("".join(answers[:-1]).encode()),
                                              child.stdin.flush()))
    writer.start()
    # A screen goes out before every answer is read: the one after the last answer given means
    # that everything before the last answer has been done.
    screens = 0
    while screens < len(answers):
        chunk = os.read(child.stdout.fileno(), 1 << 16)
        if not chunk:
            sys.exit("musurvey ended before its last answer")
        screens += chunk.count(b"\f")
    writer.join()
    with open("/proc/%d/status" % child.pid) as status:
        peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
    child.stdin.write(answers[-1].encode())
    child.stdin.close()
    child.stdout.read()
    if child.wait() != 0:
        sys.exit("musurvey ended with status %d" % child.returncode)
    return peak


def time_to_first_screen(program, header=None):
    """Milliseconds from the start of the process until its first screen (26 lines) has arrived,
    in an empty directory, or beside a HEADER with the given bytes."""
    with tempfile.TemporaryDirectory() as directory:
        if header is not None:
            with open(os.path.join(directory, "HEADER"), "wb") as file:
                file.write(header)
        start = time.perf_counter()
        child = subprocess.Popen([program], cwd=directory, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        received = b""
        while received.count(b"\n") < 26:
            chunk = os.read(child.stdout.fileno(), 65536)
            if not chunk:
                sys.exit("musurvey ended before its first screen")
            received += chunk
        elapsed = time.perf_counter() - start
        child.stdin.close()
        child.wait()
        child.stdout.close()
        if b"ENTER THE AIRPORT NAME." not in received:
            sys.exit("the first screen is not the airport name screen")
        return elapsed * 1000


CONFIGURED = (b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1"
              b"\r\n")


def full_journal(program):
    """The journal that the largest data set leaves when the input ends at the destination."""
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "HEADER"), "wb") as file:
            file.write(CONFIGURED)
        answers = [""] + data_set_answers(0, True)[:-2]  # up to the re-entry question's "N"
        subprocess.run([program], cwd=directory, input=("\n".join(answers) + "\n").encode(),
                       capture_output=True)
        with open(os.path.join(directory, "DATASET.JNL"), "rb") as file:
            return file.read()


def time_to_screen(program, journal, answers, text):
    """Milliseconds from the start of the process, beside a confirmed HEADER (and the journal,
    if any), with the answers given at once, until the screen that shows `text` has arrived."""
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "HEADER"), "wb") as file:
            file.write(CONFIGURED)
        if journal:
            with open(os.path.join(directory, "DATASET.JNL"), "wb") as file:
                file.write(journal)
        start = time.perf_counter()
        child = subprocess.Popen([program], cwd=directory, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        child.stdin.write(answers)
        child.stdin.close()
        received = b""
        while text not in received.rsplit(b"\f", 1)[-1] or received.count(b"\n") % 26 != 0:
            chunk = os.read(child.stdout.fileno(), 65536)
            if not chunk:
                sys.exit("musurvey ended before the screen %r" % text)
            received += chunk
        elapsed = time.perf_counter() - start
        child.wait()
        child.stdout.close()
        return elapsed * 1000


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=200, help="start-ups to time")
    parser.add_argument("--data-sets", type=int, default=50, help="data sets in the long session")
    options = parser.parse_args()
    program = os.path.abspath(options.program)

    for _ in range(10):  # page cache and dynamic loader warmed up
        time_to_first_screen(program)
    # In an empty directory the program first creates HEADER (written, synced to the disk and
    # renamed into place); beside an unconfigured HEADER it only reads it.
    for label, header in (("empty directory", None), ("unconfigured HEADER", b"0\r\n")):
        times = [time_to_first_screen(program, header) for _ in range(options.runs)]
        print("start-up to the first screen, %s: median %.2f ms, p90 %.2f ms, min %.2f ms"
              " (%d runs)" % (label, statistics.median(times), percentile(times, 0.9), min(times),
                              options.runs))

    # The cost of a data set: a long session minus a one-data-set session, so that start-up and
    # setup drop out.
    sizes = {}
    for count in (1, options.data_sets):
        with tempfile.TemporaryDirectory() as directory:
            before = children_usage()
            wall, output = run_measured(program, directory, session_script(count))
            cpu = children_usage() - before
            reports = [n for n in os.listdir(os.path.join(directory, "MUDATA")) if n.endswith(".28")]
            if len(reports) != count:
                sys.exit("%d data sets gave %d report files" % (count, len(reports)))
            sizes[count] = (wall, cpu, output)
    extra = options.data_sets - 1
    wall_each = (sizes[options.data_sets][0] - sizes[1][0]) / extra * 1000
    cpu_each = (sizes[options.data_sets][1] - sizes[1][1]) / extra * 1000
    print("session of %d data sets of %dx%d readings: %.2f s wall, %.2f s CPU, %.1f MB of screens"
          % (options.data_sets, RUNS, READINGS, sizes[options.data_sets][0],
             sizes[options.data_sets][1], sizes[options.data_sets][2] / 1e6))
    print("per data set (%d answers): %.2f ms wall, %.2f ms CPU"
          % (len(data_set_answers(0, False)), wall_each, cpu_each))

    with tempfile.TemporaryDirectory() as directory:
        rss = peak_memory_of(program, directory, session_script(options.data_sets))
    print("peak memory (max RSS) of that session: %.2f MB" % (rss / 1024))

    # The resume of the largest data set: "Y" on the resume screen to the destination screen,
    # against the confirmation followed by the runway screen of a fresh data set.
    journal = full_journal(program)
    fresh = [time_to_screen(program, None, b"\n", b"ENTER THE NUMBER OF THE RUNWAY TESTED.")
             for _ in range(options.runs // 4)]
    resumed = [time_to_screen(program, journal, b"\nY\n", b"SEND DATA TO:")
               for _ in range(options.runs // 4)]
    print("start to the runway screen beside a confirmed HEADER: median %.2f ms, min %.2f ms"
          % (statistics.median(fresh), min(fresh)))
    print("start to the destination screen, resuming a full %dx%d journal (%d bytes): median %.2f"
          " ms, min %.2f ms" % (RUNS, READINGS, len(journal), statistics.median(resumed),
                                min(resumed)))


if __name__ == "__main__":
    main()
