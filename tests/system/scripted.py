"""The program in scripted mode, for the system tests: its path from the command line, a run on
given answers, optionally under strace, and the files a run leaves."""

import concurrent.futures
import os
import shutil
import subprocess
import sys
import threading
import time
import unittest

# ctest counts a test that ends with this status as skipped (SKIP_RETURN_CODE).
SKIPPED = 77

# The examples in the checkout's doc/: a survey file, and the survey files of a runway's history
# with two of its surveys to compare, the first two of 2025.
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc")
EXAMPLE_SURVEY = os.path.join(EXAMPLES, "example-survey.csv")
EXAMPLE_HISTORY = os.path.join(EXAMPLES, "examples", "runway-history")
EXAMPLE_BEFORE = os.path.join(EXAMPLE_HISTORY, "01152501.09.csv")
EXAMPLE_AFTER = os.path.join(EXAMPLE_HISTORY, "04142501.09.csv")


def program_argument():
    """The absolute path of the program under test: the one argument that ctest gives every
    system test script. Any other command line ends the script with its usage."""
    if len(sys.argv) != 2:
        sys.exit("usage: %s <path to musurvey>" % os.path.basename(sys.argv[0]))
    return os.path.abspath(sys.argv[1])


def run_tests():
    """Runs the tests of the script, as unittest.main does, and ends it: 1 if a test failed, 77
    if none failed but one was skipped (each skipped test is named with its reason), 0 if every
    test ran and passed."""
    result = unittest.main(module="__main__", argv=sys.argv[:1], verbosity=2, exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    for test, reason in result.skipped:
        print("skipped test: %s: %s" % (test.id(), reason), flush=True)
    sys.exit(SKIPPED if result.skipped else 0)


def require_tool(test, name):
    """Skips the test when the program `name` is not on PATH. CI installs every tool the tests
    use (scripts/dev.sh) and sets MUSURVEY_REQUIRE_TOOLS=1: there a missing one fails the test."""
    if shutil.which(name):
        return
    if os.environ.get("MUSURVEY_REQUIRE_TOOLS") == "1":
        test.fail("%s is not installed, and this run requires every tool the tests use" % name)
    test.skipTest("needs %s" % name)


def lines(answers):
    """The answers as they are typed: each one ended by a line feed."""
    return "".join(answer + "\n" for answer in answers)


def run(program, directory, answers, strace=None, timeout=60):
    """Runs the program in `directory` on the answers; returns (status, screens output, standard
    error). `strace` is [log file, strace options...] to run it under strace."""
    command = [program]
    environment = None
    if strace:
        command = ["strace", "-qq", "-o", strace[0]] + strace[1:] + ["--", program]
        # LeakSanitizer cannot run under ptrace: an asan build would end with status 1 at its
        # exit, however the session went.
        environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    result = subprocess.run(command, cwd=directory, input=answers.encode(), capture_output=True,
                            timeout=timeout, env=environment)
    return (result.returncode, result.stdout.decode("utf-8", "replace"),
            result.stderr.decode("utf-8", "replace"))


def killed_at(call, number):
    """The strace options that trace only `call` and kill the program at its `number`th one."""
    return ["-e", "trace=" + call, "-e", "inject=%s:signal=KILL:when=%d" % (call, number)]


def snapshot(directory):
    """Every file under the directory, by its path relative to it, with its bytes."""
    files = {}
    for root, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, directory)] = f.read()
    return files


def pool_size():
    """How many runs of the program go at once on a pool: one a core, at most 8, since ctest
    runs other tests beside them."""
    return max(2, min(8, os.cpu_count() or 2))


def on_pool(task, items):
    """task(item) for every item, on a pool of threads that each wait on program runs of their
    own; returns the results in the order of the items. A task only runs and collects: the
    caller checks the results one after another, so that a failure names its item as before."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=pool_size()) as pool:
        return list(pool.map(task, items))


def today():
    """The local date, as the program dates its files."""
    return time.strftime("%Y-%m-%d")


class DailyReference:
    """The outcome of an uninterrupted session, to compare other runs with. The program puts the
    day of the save into its files' names and bytes, so the outcome is made once for each day a
    run is made on (from any thread; the first to ask makes it)."""

    def __init__(self, make):
        self._make = make
        self._by_day = {}
        self._lock = threading.Lock()

    def of(self, day):
        """The outcome of `day`, or None when it is too late to make it (the day is over)."""
        with self._lock:
            if day not in self._by_day:
                made_on = today()
                outcome = self._make()
                if today() == made_on:
                    self._by_day[made_on] = outcome
            return self._by_day.get(day)


def on_one_day(run, references):
    """Runs run() until it begins and ends on one day for which `references` has an outcome;
    returns (that outcome, the run's result). A run across midnight, whose files carry two
    days, is made again."""
    while True:
        day = today()
        result = run()
        if today() == day:
            reference = references.of(day)
            if reference is not None:
                return reference, result


def configured_directory(root, name, header):
    """A new, empty directory `name` under `root` (an old one of that name removed) that holds
    only the given HEADER."""
    path = os.path.join(root, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    with open(os.path.join(path, "HEADER"), "wb") as f:
        f.write(header)
    return path
