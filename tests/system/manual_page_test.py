"""Holds the manual page to the program: the signals that end it, the exit statuses it gives and
the device names its screen shows, each observed on the real executable and looked up in
doc/musurvey.1 (and the exit statuses also in the operator's reference).

Usage: manual_page_test.py <path to musurvey>
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

import pexpect

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import doc_text  # noqa: E402
import scripted  # noqa: E402

PROGRAM = None
MANUAL = os.path.join("doc", "musurvey.1")
# Signals that no one can catch or that only stop a program; and the two that glibc keeps for its
# threads below SIGRTMIN, which have no name to document.
NOT_SWEPT = {signal.SIGKILL, signal.SIGSTOP, 32, 33}


def manual_section(title):
    text = doc_text.read(MANUAL)
    start = text.index("\n.SH " + title + "\n")
    end = text.find("\n.SH ", start + 1)
    return text[start:end]


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return None


def ending_in_a_terminal(number):
    """How the program, waiting for its first answer in a pty, takes the signal: ("status", N)
    when it ends with status N, ("killed", signal) when the signal kills it, None when it goes on
    (or stops) for 2 seconds."""
    with tempfile.TemporaryDirectory() as directory:
        child = pexpect.spawn(PROGRAM, [], cwd=directory, dimensions=(25, 80),
                              env=dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8",
                                       ASAN_OPTIONS="handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"))
        try:
            child.expect("ENTER THE AIRPORT NAME", timeout=20)
            os.kill(child.pid, number)
            deadline = time.monotonic() + 2
            while child.isalive() and time.monotonic() < deadline:
                try:
                    child.read_nonblocking(65536, timeout=0.1)
                except (pexpect.TIMEOUT, pexpect.EOF):
                    pass
            if child.isalive():
                return None
            child.close()
            if child.signalstatus is not None:
                return ("killed", child.signalstatus)
            return ("status", child.exitstatus)
        finally:
            if child.isalive():
                child.kill(signal.SIGKILL)
                child.close()


class SignalsTest(unittest.TestCase):
    def test_the_signals_section_names_every_signal_that_ends_the_program(self):
        section = manual_section("SIGNALS")
        table = re.search(r"\n\.TS\n.*?\.\n(.*?)\n\.TE", section, re.S).group(1)
        cells = [cell for row in table.splitlines() for cell in row.split("\t")]
        documented = {}
        for name, status in zip(cells[0::2], cells[1::2]):
            if name == "SIGRTMIN to SIGRTMAX":
                first, last = (int(n) for n in status.split(" to "))
                for offset, number in enumerate(range(signal.SIGRTMIN, signal.SIGRTMAX + 1)):
                    documented[number] = first + offset
                self.assertEqual(first + signal.SIGRTMAX - signal.SIGRTMIN, last)
            else:
                documented[signal.Signals[name].value] = int(status)
        prose = re.sub(r"\n\.TS\n.*?\n\.TE", "", section, flags=re.S)
        named_in_prose = set(re.findall(r"\bSIG[A-Z]+\b", prose))

        swept = [n for n in range(1, signal.SIGRTMAX + 1) if n not in NOT_SWEPT]
        with ThreadPoolExecutor(6) as pool:
            seen = dict(zip(swept, pool.map(ending_in_a_terminal, swept)))
        for number, ending in seen.items():
            name = signal_name(number) or "signal %d" % number
            with self.subTest(name, ending=ending):
                if ending is not None and ending[0] == "status":
                    self.assertEqual(documented.get(number), ending[1],
                                     "the table of caught signals")
                    self.assertEqual(ending[1], 128 + number)
                else:
                    self.assertNotIn(number, documented)
                    self.assertIn(name, named_in_prose)
        for name in ("SIGKILL", "SIGSTOP"):
            self.assertIn(name, named_in_prose)


class ExitStatusTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.path = scratch.name
        with open(os.path.join(doc_text.CHECKOUT, "doc", "example-survey.csv"), "rb") as f:
            survey = f.read()
        with open(os.path.join(self.path, "survey.csv"), "wb") as f:
            f.write(survey)
        with open(os.path.join(self.path, "bad.csv"), "wb") as f:
            f.write(survey.replace(b",60,60,\r\n", b",6O,60,\r\n", 1))
        os.mkdir(os.path.join(self.path, "devices"))
        with open(os.path.join(self.path, "devices", "DEVICES"), "w") as f:
            f.write("LPT4: /dev/lp3\n")
        os.mkdir(os.path.join(self.path, "home"))

    def status(self, arguments, answers="", cwd=None, env=None):
        run = subprocess.run([PROGRAM] + arguments, cwd=cwd or self.path, input=answers.encode(),
                             capture_output=True, timeout=60, env=dict(os.environ, **(env or {})))
        return run.returncode

    def status_beside_a_running_program(self):
        first = subprocess.Popen([PROGRAM], cwd=self.path, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            first.stdout.read(1)  # the form feed of its first screen: it holds the directory
            return self.status([])
        finally:
            first.stdin.close()
            first.stdout.close()
            first.wait(timeout=30)

    def observed(self):
        no_fonts = {"HOME": os.path.join(self.path, "home"), "XDG_DATA_HOME": "/nonexistent",
                    "XDG_DATA_DIRS": "/nonexistent"}
        return [
            ("--version", 0, lambda: self.status(["--version"])),
            ("an unknown option", 2, lambda: self.status(["--no-such-option"])),
            ("a malformed DEVICES", 2,
             lambda: self.status([], cwd=os.path.join(self.path, "devices"))),
            ("an output that is the survey file read", 2,
             lambda: self.status(["evaluate", "--csv", "survey.csv", "survey.csv"])),
            ("input ending at the second question", 3, lambda: self.status([], "N\n")),
            ("a reading that is no number", 65, lambda: self.status(["evaluate", "bad.csv"])),
            ("a survey file that is not there", 66,
             lambda: self.status(["evaluate", "missing.csv"])),
            ("no fonts, history", 69,
             lambda: self.status(["history", ".", "-o", "h.pdf"], env=no_fonts)),
            ("no fonts, plot", 69,
             lambda: self.status(["plot", "survey.csv", "-o", "p.pdf"], env=no_fonts)),
            ("an output in a folder that is not there", 73,
             lambda: self.status(["evaluate", "--report", "no/such/folder.txt", "survey.csv"])),
            ("another program in the directory", 75, self.status_beside_a_running_program),
        ]

    @staticmethod
    def manual_statuses():
        section = manual_section("EXIT STATUS")
        statuses = set()
        for tag in re.findall(r"\n\.TP\n\.BR? (.*)", section):
            numbers = [int(n) for n in re.findall(r"\d+", tag)]
            if " to " in tag:
                statuses.update(range(numbers[0], numbers[1] + 1))
            else:
                statuses.update(numbers)
        return statuses

    def test_every_status_seen_is_in_the_manual(self):
        documented = self.manual_statuses()
        for case, expected, run in self.observed():
            with self.subTest(case):
                self.assertEqual(run(), expected)
                self.assertIn(expected, documented)

    def test_the_operators_reference_lists_the_statuses_of_the_manual(self):
        reference = doc_text.read(os.path.join("doc", "operator.md"))
        table = reference[reference.index("\n## Exit statuses\n"):]
        table = table[:table.index("\n\n", table.index("| Status |"))]
        listed = set()
        for first_cell in re.findall(r"\n\| ([^|]+) \|", table):
            if first_cell == "128 + N":
                listed.update(range(129, 128 + signal.SIGRTMAX + 1))
            elif first_cell.isdigit():
                listed.add(int(first_cell))
        self.assertEqual(listed, self.manual_statuses())


class DeviceNamesTest(unittest.TestCase):
    def test_the_device_table_shows_the_names_of_the_device_screen(self):
        with tempfile.TemporaryDirectory() as directory:
            _, screens, _ = scripted.run(PROGRAM, directory, scripted.lines(["KENNEDY"]))
        device_screen = screens.split("\f")[-1]
        on_screen = [line.strip() for line in device_screen.splitlines()
                     if re.match(r"\s+\d - ", line)]
        self.assertEqual(len(on_screen), 8, device_screen)
        table = manual_section("FLAGS AND HOW THEY ARE DECIDED")
        table = table[table.index(".TS"):table.index(".TE")].replace("T{\n", "")
        in_manual = [re.split(r"\n?T}|\t", line)[0].replace("\\-", "-")
                     for line in table.splitlines() if re.match(r"\d \\- ", line)]
        self.assertEqual(in_manual, on_screen)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
