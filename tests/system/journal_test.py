"""The data set journal, the lock and the leftover temporary files, seen through the real
program in scripted mode: a data set cut short is offered at the next start (also after a
fatal-error report), "N" and an unreadable journal set it aside, a second program in the same
directory is refused while the first runs, and what killed saves left behind is removed.

Usage: journal_test.py <path to musurvey>
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from journal_lines import answers_of  # noqa: E402
from scripted import lines, snapshot  # noqa: E402

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n%s\r\n"
SURVEY = ["09L", "DRY", "F", "", "S", "60", "50", "60", "X", "Y", "N"]
ALREADY_RUNNING = 75
RESUME_QUESTION = "RESUME IT?  (Y or N)"


def reports(files):
    """The report files of the data path (runway 09L), without the files beside them."""
    return {name: data for name, data in files.items()
            if name.startswith("MUDATA/") and name.endswith(".09L")}


class JournalTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.directory = self.root.name
        self.write("HEADER", HEADER % b"1")

    def tearDown(self):
        self.root.cleanup()

    def write(self, name, data):
        path = os.path.join(self.directory, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def run_program(self, answers, directory=None):
        return scripted.run(PROGRAM, directory or self.directory, answers)

    def reference_report(self):
        """The report of the survey typed without a break."""
        with tempfile.TemporaryDirectory() as other:
            with open(os.path.join(other, "HEADER"), "wb") as f:
                f.write(HEADER % b"1")
            status, _, _ = self.run_program("\n" + lines(SURVEY) + "D\nN\n", other)
            self.assertEqual(status, 0)
            found = reports(snapshot(other))
        self.assertEqual(len(found), 1)
        return next(iter(found.values()))

    def test_input_that_ends_keeps_the_journal_and_the_next_start_resumes_it(self):
        status, _, error = self.run_program("\n" + lines(SURVEY[:6]))
        self.assertEqual(status, 3)
        self.assertIn("input ended", error)
        self.assertEqual(answers_of(snapshot(self.directory)["DATASET.JNL"]), SURVEY[:6])
        status, screens, _ = self.run_program("\nY\n" + lines(SURVEY[6:]) + "D\nN\n")
        self.assertEqual(status, 0, screens[-2000:])
        self.assertIn("AN UNFINISHED DATA SET WAS FOUND.", screens)
        files = snapshot(self.directory)
        self.assertEqual(list(reports(files).values()), [self.reference_report()])
        self.assertNotIn("DATASET.JNL", files)

    def test_after_a_fatal_error_report_yes_offers_the_data_set_and_d_reports_it(self):
        # Printer port 9 is no printer: the printer report ends in the fatal-error report.
        self.write("HEADER", HEADER % b"9")
        status, screens, _ = self.run_program(
            "\n" + lines(SURVEY) + "P\n" + "Y\n" + "Y\n" + "D\n" + "N\n")
        self.assertEqual(status, 0, screens[-2000:])
        fatal = screens.index("FATAL ERROR - PROGRAM STOPPED")
        self.assertIn("ERROR NUMBER =  52", screens[fatal:])
        resumed = screens.index("AN UNFINISHED DATA SET WAS FOUND.", fatal)
        # The resumed data set goes on at the destination screen.
        self.assertIn("SEND DATA TO:", screens.split("\f")[-3])
        self.assertGreater(resumed, fatal)
        files = snapshot(self.directory)
        self.assertEqual(list(reports(files).values()), [self.reference_report()])
        self.assertNotIn("DATASET.JNL", files)

    def test_no_sets_the_journal_aside_and_starts_a_fresh_data_set(self):
        self.run_program("\n" + lines(SURVEY[:4]))
        kept = snapshot(self.directory)["DATASET.JNL"]
        status, screens, _ = self.run_program("\nN\n")
        self.assertEqual(status, 3)
        self.assertIn("ENTER THE NUMBER OF THE RUNWAY TESTED.", screens.split("\f")[-1])
        files = snapshot(self.directory)
        self.assertEqual(files["DATASET.BAK"], kept)
        self.assertNotIn("DATASET.JNL", files)

    def test_a_damaged_journal_is_set_aside_with_a_notice(self):
        self.run_program("\n" + lines(SURVEY[:8]))
        damaged = bytearray(snapshot(self.directory)["DATASET.JNL"])
        damaged[damaged.index(b" DRY\r\n") + 1] = ord("X")
        self.write("DATASET.JNL", bytes(damaged))
        status, screens, _ = self.run_program("\n\n" + lines(SURVEY) + "D\nN\n")
        self.assertEqual(status, 0)
        notice = screens.split("\f")[2]
        self.assertIn("AN UNREADABLE UNFINISHED DATA SET WAS SET ASIDE AS DATASET.BAK.", notice)
        self.assertNotIn(RESUME_QUESTION, screens)
        files = snapshot(self.directory)
        self.assertEqual(files["DATASET.BAK"], bytes(damaged))
        self.assertEqual(list(reports(files).values()), [self.reference_report()])

    def test_a_second_program_is_refused_while_the_first_runs_and_allowed_after(self):
        first = subprocess.Popen([PROGRAM], cwd=self.directory, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            first.stdin.write(b"\n09L\n")
            first.stdin.flush()
            deadline = time.monotonic() + 15
            while "DATASET.JNL" not in snapshot(self.directory):
                self.assertLess(time.monotonic(), deadline, "the first program never journaled")
                time.sleep(0.02)
            before = snapshot(self.directory)
            status, screens, error = self.run_program("\n")
            self.assertEqual(status, ALREADY_RUNNING)
            self.assertEqual(error, "musurvey: musurvey is already running in this directory\n")
            self.assertEqual(screens, "")
            self.assertEqual(snapshot(self.directory), before)  # touched nothing
        finally:
            first.stdin.close()
            first.wait(timeout=15)
            first.stdout.close()
            first.stderr.close()
        self.assertEqual(first.returncode, 3)
        status, screens, _ = self.run_program("\n")
        self.assertEqual(status, 3)
        self.assertIn(RESUME_QUESTION, screens)

    def test_leftovers_of_killed_saves_go_and_nothing_else(self):
        two_days_ago = time.time() - 2 * 24 * 3600
        gone = ["HEADER.tmp-a1B2c3", "DATASET.BAK.tmp-Zz9900", "MUDATA/12219300..tmp-Old001",
                "MUDATA/12219301.09L.tmp-Old002"]
        kept = ["MUDATA/12219302.09L.tmp-Fresh1",  # a save under way on another machine
                "NOTES.tmp-a1B2c3", "12219301.09L.tmp-a1B2c3",  # not the program's own here
                "HEADER.tmp-a1B2c", "HEADER.tmp-a1B2c3x", "MUDATA/OLD.TXT", "HEADER.bak"]
        for name in gone + kept:
            self.write(name, b"x")
            if name != "MUDATA/12219302.09L.tmp-Fresh1":
                os.utime(os.path.join(self.directory, name), (two_days_ago, two_days_ago))
        status, _, _ = self.run_program("\n")
        self.assertEqual(status, 3)
        files = snapshot(self.directory)
        for name in gone:
            self.assertNotIn(name, files)
        for name in kept:
            self.assertIn(name, files)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
