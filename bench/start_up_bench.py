"""Measures what a start of musurvey costs: the time from the start of the process to its first
screen beside a confirmed HEADER, next to the time a start of /bin/true takes measured the same
way, and the shared libraries mapped and the memory resident while it waits at that screen.

Usage: start_up_bench.py <path to musurvey> [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"


def started(command, directory, until_screen):
    """Seconds from the start of the process until its first screen (or, for a command that
    writes none, its end), and the process, still waiting when it has a screen."""
    start = time.perf_counter()
    child = subprocess.Popen(command, cwd=directory, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if until_screen:
        seen = b""
        while b"\f" not in seen[1:] and b"?" not in seen:
            chunk = os.read(child.stdout.fileno(), 1 << 16)
            if not chunk:
                sys.exit("%s ended before its first screen" % command[0])
            seen += chunk
    else:
        child.wait()
    return time.perf_counter() - start, child


def status_field(pid, name):
    with open("/proc/%d/status" % pid) as status:
        return next(int(line.split()[1]) for line in status if line.startswith(name + ":"))


def shared_libraries(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return {line.split()[-1] for line in maps if ".so" in line.split()[-1]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=200)
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "HEADER"), "wb") as header:
            header.write(HEADER)
        true_times, program_times = [], []
        for _ in range(arguments.runs):
            true_times.append(started(["/bin/true"], directory, False)[0])
            elapsed, child = started([program], directory, True)
            program_times.append(elapsed)
            child.stdin.close()  # the input ends at the confirmation: the program ends
            child.stdout.read()
            child.wait()
        _, child = started([program], directory, True)
        libraries = shared_libraries(child.pid)
        resident = status_field(child.pid, "VmRSS")
        peak = status_field(child.pid, "VmHWM")
        child.stdin.close()
        child.stdout.read()
        child.wait()
    true_median = statistics.median(true_times) * 1000
    program_median = statistics.median(program_times) * 1000
    print("/bin/true: median %.2f ms; musurvey to its first screen: median %.2f ms (%.1f times)"
          % (true_median, program_median, program_median / true_median))
    print("at the first screen: %d shared libraries mapped, %.2f MB resident (peak %.2f MB)"
          % (len(libraries), resident / 1024, peak / 1024))


if __name__ == "__main__":
    main()
