"""The executable's own wiring: its arguments and the end of standard input.

Usage: host_wiring_test.py <path to musurvey>
"""

import os
import subprocess
import sys
import tempfile
import unittest

import scripted

PROGRAM = None


def run(arguments, directory, answers=b""):
    return subprocess.run([PROGRAM] + arguments, cwd=directory, input=answers,
                          capture_output=True, timeout=60)


class HostWiringTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name

    def tearDown(self):
        self.directory.cleanup()

    def test_help_and_version_print_a_short_text(self):
        for argument, expected in (("--help", b"usage: musurvey"), ("--version", b"musurvey ")):
            with self.subTest(argument):
                result = run([argument], self.path)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith(expected), result.stdout)
                lines = result.stdout.decode().splitlines()
                self.assertLess(len(lines), 25)  # one screen
                self.assertLessEqual(max(len(line) for line in lines), 80)
                self.assertEqual(result.stderr, b"")

    def test_help_names_the_devices_file_the_case_swap_the_statuses_and_the_manual(self):
        text = run(["--help"], self.path).stdout.decode()
        for words in ("file\nDEVICES", "case swapped", "Exit status: 0 normal end",
                      "3 the input ended", "74 this text not written",
                      "75 another musurvey", "man musurvey", "evaluate --help", "plot --help"):
            with self.subTest(words):
                self.assertIn(words.replace("\n", " "), text.replace("\n", " "))

    def test_any_other_argument_is_a_usage_error(self):
        for arguments in (["-h"], ["--help", "x"], ["--version", "--help"], ["HEADER"], [""],
                          ["--helpx"], ["evaluate"], ["evaluate", "--bogus", "x.csv"],
                          ["x.csv", "evaluate"]):
            with self.subTest(arguments):
                result = run(arguments, self.path)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                # One line that names the problem, then the usage lines.
                self.assertTrue(result.stderr.startswith(b"musurvey: "), result.stderr)
                self.assertEqual(result.stderr.split(b"\n")[1], b"usage: musurvey [--help | --version]")
                self.assertEqual(os.listdir(self.path), [])  # nothing was started

    def test_input_that_ends_while_an_answer_is_awaited(self):
        result = run([], self.path, answers=b"")
        self.assertEqual(result.returncode, 3)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertTrue(result.stdout.startswith(b"\f"), result.stdout[:40])


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
